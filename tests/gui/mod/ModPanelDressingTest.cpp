/*
 * Checks that modulation slots and a handful of power icons carry the intended look once a real
 * editor has built them. The rack receives units of nine kinds; a walk gathers the slot outlines
 * under a component, and a second helper reads a property of an icon button. Both return text, so
 * one table can hold colour rows and scale rows and compare them the same way.
 */
#include "gui/filter/Filter_FormantPanel.h"
#include "gui/filter/Filter_ResonatorPanel.h"
#include "gui/mod/ModRackTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** The outline colours that the depth knobs of every modulation slot under root draw with,
    distinct and in the order found; the look reads them from the depth knob itself. */
juce::String slotOutlines (juce::Component& root)
{
    // A root whose slots agree yields a single colour, which can equal the expected string; one
    // odd slot adds a second colour and the comparison fails with both shown.
    juce::StringArray colours;
    // A std::function rather than an auto lambda, because the walk calls itself by name to reach
    // children at any depth.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (auto* slot = dynamic_cast<FxModKnob*> (&c))
            colours.addIfNotAlreadyThere (slot->depthKnob.findColour (juce::Slider::rotarySliderOutlineColourId).toString());
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    // The text for an empty result matches no colour, so a panel without slots fails its row
    // instead of passing unnoticed.
    return colours.isEmpty() ? "no slots" : colours.joinIntoString (" ");
}

/** The "scale" an icon button hands its look, to two places; "unset" draws at full size. */
juce::String iconScale (juce::Button& button)
{
    const auto& props = button.getProperties();
    // Rounding lets a stored 0.85f, which widens to about 0.85000002, still read as 0.85.
    return props.contains ("scale") ? juce::String ((double) props["scale"], 2) : juce::String ("unset");
}
} // namespace

TEST (ModPanelDressing, SlotOutlinesAndPowerIconScalesAsBuilt)
{
    qoguitest::RecalledModRack rack;
    rack.add ({ 0, 8, 12, 16, 24, 28, 32, 40, 48 });
    auto unit = [&] (int modId) -> juce::Component& { return *rack.content.findUnit (modId); };
    auto& section = rack.open.editor->getMainPanel()->getFilterPanel();
    auto& dual = section.getDualPanel();
    // A cast to a reference throws std::bad_cast if the page is of another type, so the test stops
    // here and no row reads the wrong panel.
    auto& resonator = dynamic_cast<Filter_ResonatorPanel&> (section.getPage (5));
    auto& formant = dynamic_cast<Filter_FormantPanel&> (section.getPage (4));

    const juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const auto slotColour = theme->colour[13].toString();
    struct Row
    {
        const char* panel;
        const char* control;
        juce::String read;
        juce::String expected;
    };
    // The reads run while the array is being filled, so the units and pages must exist by now.
    const Row rows[] {
        { "LFO1", "every slot, rate control's included", slotOutlines (unit (0)), slotColour },
        { "RND1", "every slot, rate control's included", slotOutlines (unit (8)), slotColour },
        { "ENV1", "every slot", slotOutlines (unit (12)), slotColour },
        { "XY1", "every slot", slotOutlines (unit (16)), slotColour },
        { "STPSQ1", "every slot, rate control's and expansion's included", slotOutlines (unit (24)), slotColour },
        { "SHAPER1", "every slot, rate control's included", slotOutlines (unit (28)), slotColour },
        { "2DLFO1", "every slot, rate control's included", slotOutlines (unit (32)), slotColour },
        { "MACRO", "every slot of the four macros", slotOutlines (unit (40)), slotColour },
        { "GATESEQ1", "every slot, rate control's included", slotOutlines (unit (48)), slotColour },
        { "3BP", "the LFO rate control's slots, its own colour over the rate control's",
          slotOutlines (section.getResoPanel().getLfoPanel().rateCtrl), theme->colour[4].darker (0.3f).toString() },
        { "filter section", "power icon scale", iconScale (section.getPowerButton()), "0.85" },
        { "dual", "F1 power icon scale", iconScale (dual.getButton (Filter_DualPanel::power1)), "0.85" },
        { "dual", "F2 power icon scale", iconScale (dual.getButton (Filter_DualPanel::power2)), "0.85" },
        { "resonator", "input-filter power icon scale", iconScale (resonator.getInputPowerButton()), "unset" },
        { "formant", "rotary-motion power icon scale", iconScale (formant.getCenter().getRotMotion().getPowerButton()), "unset" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (r.read, r.expected) << r.panel << ": " << r.control;
}
