#include "gui/mod/ModRackTestSupport.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/ctrlseq/TrigSeqPanel.h"
#include "gui/mod/Mod_ShaperPanel.h"
#include "gui/mod/Mod_StepSeqPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
enum class Owner { steps, shaper, grid };

const char* nameOf (Owner owner)
{
    return owner == Owner::steps ? "step sequencer" : owner == Owner::shaper ? "shaper" : "grid";
}

/** A rack of step sequencer 1 and shaper 1 in a real editor, beside the sequencer strip. */
struct ThreeOwners : qoguitest::RecalledModRack
{
    ThreeOwners()
    {
        add ({ 24, 28 });
        // The units' start-up calls apply their window states once: past them, only clicks act.
        qoguitest::runTimersDueWithin (Mod_ShaperPanel::startUpDelayMs + 10);
        strip.getPowerButton().triggerClick();
        waitUntil ([this] { return strip.getPreview().isVisible(); });
    }

    Mod_StepSeqPanel& steps() const { return *dynamic_cast<Mod_StepSeqPanel*> (content.findUnit (24)); }
    Mod_ShaperPanel& shaper() const { return *dynamic_cast<Mod_ShaperPanel*> (content.findUnit (28)); }

    juce::Button& openButton (Owner owner) const
    {
        return owner == Owner::steps ? steps().openButton : owner == Owner::shaper ? shaper().openButton
                                                                                      : strip.getPreview().getOpenButton();
    }

    /** The controls the owner hides while its window is open. */
    std::vector<juce::Component*> hidden (Owner owner) const
    {
        if (owner == Owner::steps)
            return { &steps().multiSlider, &steps().rangeSlider, &steps().diceButton };
        if (owner == Owner::shaper)
            return { &shaper().display, &shaper().positionStrip, &shaper().diceButton };
        return {};
    }

    juce::Component* window (Owner owner) const
    {
        auto& main = *open.editor->getMainPanel();
        if (owner == Owner::steps)
            return dynamic_cast<StepSeq_AdvancedPanel*> (main.getEditorWindow (Plugin_MainPanel::stepSeqWindow));
        if (owner == Owner::shaper)
            return dynamic_cast<Shaper_AdvancedPanel*> (main.getEditorWindow (Plugin_MainPanel::shaperWindow));
        return dynamic_cast<TrigSeqAdvPanel*> (main.getEditorWindow (Plugin_MainPanel::trigSeqWindow));
    }

    /** The owner's open flag as the saved state holds it ("" when missing). */
    juce::String savedFlag (Owner owner)
    {
        const juce::String name = owner == Owner::steps ? "M_E0_w0" : owner == Owner::shaper ? "M_F0_w0" : "A6_a0";
        juce::XmlElement root ("saved");
        open.processor.saveStateToXML (root, {});
        // The grid window's flag shares its name with a resonator setting of the filter tree, so
        // it is looked up in the sequencer's own tree only.
        const juce::String inTree = owner == Owner::grid ? "trigseq" : "";
        std::function<juce::String (const juce::XmlElement&)> find = [&] (const juce::XmlElement& e)
        {
            if (e.hasAttribute (name) && (inTree.isEmpty() || e.hasTagName (inTree)))
                return e.getStringAttribute (name);
            for (auto* child : e.getChildIterator())
                if (const auto found = find (*child); found.isNotEmpty())
                    return found;
            return juce::String();
        };
        return find (root);
    }

    /** The owner's window open, its flag and Open on, its hidden controls hidden. */
    bool isShown (Owner owner)
    {
        const auto controls = hidden (owner);
        return window (owner) != nullptr && openButton (owner).getToggleState() && savedFlag (owner) == "1"
               && std::none_of (controls.begin(), controls.end(), [] (auto* c) { return c->isVisible(); });
    }

    /** The owner's window gone, its flag and Open off, its hidden controls back. */
    bool isClosed (Owner owner)
    {
        const auto controls = hidden (owner);
        return window (owner) == nullptr && ! openButton (owner).getToggleState() && savedFlag (owner) == "0"
               && std::all_of (controls.begin(), controls.end(), [] (auto* c) { return c->isVisible(); });
    }

    /** Turns the message loop until condition holds; a generous bound stops a fault's wait. */
    static bool waitUntil (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1000 && ! condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return condition();
    }

    TrigSeqPanel& strip = open.editor->getMainPanel()->getCtrlSeqPanel();
};
} // namespace

TEST (EditorWindowSlots, AWindowOpeningClosesTheOpenOneThroughItsOwnersToggle)
{
    struct Case { Owner first, second; };
    for (const auto c : { Case { Owner::grid, Owner::shaper }, Case { Owner::shaper, Owner::grid },
                          Case { Owner::grid, Owner::steps }, Case { Owner::steps, Owner::grid },
                          Case { Owner::steps, Owner::shaper }, Case { Owner::shaper, Owner::steps } })
    {
        SCOPED_TRACE (juce::String (nameOf (c.first)) + " then " + nameOf (c.second));
        ThreeOwners editor;
        ASSERT_TRUE (editor.isClosed (c.first));

        editor.openButton (c.first).triggerClick();
        ASSERT_TRUE (ThreeOwners::waitUntil ([&] { return editor.isShown (c.first); }));

        editor.openButton (c.second).triggerClick();
        ThreeOwners::waitUntil ([&] { return editor.isShown (c.second) && editor.isClosed (c.first); });
        EXPECT_TRUE (editor.isShown (c.second));
        EXPECT_EQ (editor.window (c.first), nullptr);
        EXPECT_EQ (editor.savedFlag (c.first), "0");
        EXPECT_FALSE (editor.openButton (c.first).getToggleState());
        for (auto* control : editor.hidden (c.first))
            EXPECT_TRUE (control->isVisible()) << control->getComponentID();
    }
}
