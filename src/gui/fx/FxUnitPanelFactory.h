#pragma once

#include "gui/fx/FX_UnitPanelBase.h"

#include <array>
#include <memory>

class QoEditorContext;

/** The one table of FX unit panels: one row per FxId 0 .. 42 with the unit's rack title, its
    width factor and the function that builds its panel (the scope's row hands it the editor's
    scope queue). [message thread] */
namespace FxUnitPanelFactory
{
/** What a panel is built from. */
struct Args
{
    int fxId;
    FxDataHandler& fxData;
    /** The editor above the rack content, or nullptr. */
    QoEditorContext* editor;
};

using Maker = std::unique_ptr<FX_UnitPanelBase> (*) (const Args&);

struct Row
{
    const char* title;
    float widthFactor;
    Maker make;
};

/** The rows by FxId. */
const std::array<Row, 43>& rows();

/** The panel of fxId, or nullptr for an fxId outside 0 .. 42 and for the scope outside an
    editor. */
std::unique_ptr<FX_UnitPanelBase> create (int fxId, FxDataHandler&, QoEditorContext* editor);
} // namespace FxUnitPanelFactory
