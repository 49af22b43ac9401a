#include "EditorModFxScenario.h"

#include "EditorFxSteps.h"

#include <iostream>

namespace
{
using namespace EditorFxSteps;

// The add menu's MOD column (the second), from the menu content's top-left: CHORUS first.
const juce::Point<int> chorusInMenu { 126, 61 };
// CHORUS, 175 pixels wide right of M-FILTER: the value box of its Mix knob.
const juce::Point<int> chorusMixBox { 321, 685 };

bool report (const char* what, bool ok, const juce::String& detail) { return EditorFxSteps::report ("mod fx", what, ok, detail); }

/** The level of the difference of the two channels against the left one's, in dB. */
double sideDb (const juce::AudioBuffer<float>& output, double from)
{
    const auto start = (int) (from * rate), n = output.getNumSamples() - start;
    double side = 0.0, left = 0.0;
    for (int i = start; i < start + n; ++i)
    {
        const double l = output.getSample (0, i), r = output.getSample (1, i);
        side += (l - r) * (l - r);
        left += l * l;
    }
    return juce::Decibels::gainToDecibels (std::sqrt (side / juce::jmax (left, 1.0e-30)), -200.0);
}

bool chorusMix (juce::Component& editor, SineThrough& renderSine)
{
    const auto wet = sideDb (renderSine (1.0), 0.5);
    const auto apart = report ("CHORUS at Mix 100 % parts the channels", wet > -30.0, dB (wet) + " side against left");

    drag (editor.getScreenPosition() + chorusMixBox, { -140, 140 });
    const auto dry = sideDb (renderSine (1.0), 0.5);
    const auto together = report ("Mix dragged to 0 % brings them together", dry < wet - 30.0,
                                  dB (dry) + " side against left, " + dB (wet) + " before");
    return apart && together;
}
} // namespace

namespace EditorModFxScenario
{
int run (const juce::StringArray& args)
{
    // Nothing is rendered before the add menu is found by what changes on the screen, so no level
    // display moves meanwhile.
    return runInEditor (args, [] (juce::Component& editor, SineThrough& renderSine, double)
    { return insertThroughAddMenu ("mod fx", editor, chorusInMenu, "CHORUS inserted") && chorusMix (editor, renderSine); });
}
} // namespace EditorModFxScenario
