#pragma once

// What the gallery pages of FX unit panels share: a rack tree, an attacher and a host, panels made
// and bound as the rack makes them, and their pictures at twice the editor's size.

#include "GallerySheet.h"

#include "gui/fx/FX_UnitPanelBase.h"
#include "model/fx/FxDataHandler.h"

#include <memory>
#include <vector>

namespace GalleryFxUnits
{
/** The rack's content height in the editor: a unit is its width factor times this wide. */
inline constexpr int rackHeight = 200;
inline constexpr int unitHeight = 188;

inline void settle (int ms = 150)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

struct Page
{
    explicit Page (GallerySheet& sheetToFill) : sheet (sheetToFill) {}

    GallerySheet& sheet;
    FxDataHandler fxData;
    juce::ValueTree rackTree { "fxmain" };
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::Component host;

    /** A panel of fxId built from the page's data model and any further arguments it takes. */
    template <typename Panel, typename... Extra>
    Panel& add (int fxId, Extra&... extra)
    {
        auto panel = std::make_unique<Panel> (fxId, fxData, extra...);
        auto& ref = *panel;
        host.addAndMakeVisible (ref);
        ref.prepareParams (rackTree, attacher);
        ref.setBounds (0, 0, (int) (ref.getWidthFactor() * (float) rackHeight), unitHeight);
        panels.push_back (std::move (panel));
        return ref;
    }

    void show (const juce::String& caption, juce::Component& panel, int waitMs = 150)
    {
        settle (waitMs);
        // Twice the editor's size where the cell allows.
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 2.0f);
        sheet.addDrawing (caption, [image] (juce::Graphics& g, juce::Rectangle<int> area)
        { g.drawImageWithin (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::RectanglePlacement::centred); });
    }

    /** On (after refreshMs), then off; the unit is on again afterwards. */
    void showStates (const juce::String& name, FX_UnitPanelBase& panel, int refreshMs = 350)
    {
        show (name + " on", panel, refreshMs);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        show (name + " off", panel);
        panel.powerButton.setToggleState (true, juce::sendNotification);
        settle();
    }

    /** Minimised, at the rack's minimised width. */
    void showMinimised (FX_UnitPanelBase& panel)
    {
        panel.minimizeButton.setToggleState (true, juce::sendNotification);
        panel.setBounds (0, 0, (int) (0.132f * (float) rackHeight), unitHeight);
        show (panel.titleLabel.getText() + " minimised", panel);
    }

    std::vector<std::unique_ptr<FX_UnitPanelBase>> panels;
};
} // namespace GalleryFxUnits
