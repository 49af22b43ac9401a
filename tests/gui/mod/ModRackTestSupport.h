#pragma once

#include "gui/GuiFakes.h"
#include "gui/GuiTestSupport.h"
#include "gui/editor/EditorTestSupport.h"
#include "gui/mod/Mod_CenterContent.h"
#include "gui/mod/Mod_MainPanel.h"

#include <vector>

namespace qoguitest
{
/** The modulation rack of a real editor over a real processor (trees, data model, undo). */
struct ModRack
{
    OpenEditor open;
    Mod_MainPanel& frame = open.editor->getMainPanel()->getModRack();
    Mod_CenterContent& content = frame.getContent();
    juce::ValueTree modTree = open.processor.modmain;
    juce::UndoManager& undo = open.processor.undoManager;

    juce::String text() const { return content.getRackText(); }
    void setText (const juce::String& s) { modTree.setProperty (Mod_CenterContent::rackOrderId, s, nullptr); }

    std::vector<int> ids() const
    {
        std::vector<int> result;
        for (auto* unit : content.getUnits())
            result.push_back (unit->modId);
        return result;
    }

    /** Adds units at the end, each as its own gesture, and saves at once. */
    void add (std::initializer_list<int> modIds)
    {
        for (int id : modIds)
        {
            content.addModule (id, content.getUnits().size());
            content.saveRackState();
        }
    }
};

/** A rack past its first recall, which rebuilds every unit: units added and pointers taken from
    now on stay. */
struct RecalledModRack : ModRack
{
    RecalledModRack() { runTimersDueWithin (Mod_CenterContent::firstRecallDelayMs + 10); }
};

/** A rack holding one new unit of Panel's type, added after the rack's first recall. */
template <typename Panel>
struct OneUnitRack : RecalledModRack
{
    explicit OneUnitRack (int modId)
    {
        add ({ modId });
        panel = dynamic_cast<Panel*> (content.findUnit (modId));
        runTimersDueWithin (20);
    }

    Panel* panel = nullptr;
};
} // namespace qoguitest
