#include "EditorUtilityScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"

namespace
{
using namespace EditorFxSteps;

// The add menu's UTIL column (the ninth), from the menu content's top-left.
const juce::Point<int> utilityInMenu { 644, 61 };
// UTILITY, 76 pixels wide right of M-FILTER: the value part of its Gain box.
const juce::Point<int> gainBox { 224, 582 };

bool report (const char* what, bool ok, const juce::String& detail)
{
    return EditorFxSteps::report ("utility", what, ok, detail);
}

bool dragGain (juce::Component& editor, SineThrough& renderSine, double reference)
{
    const auto level = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto passes = report ("UTILITY at 0 dB passes the input", std::abs (level - reference) < 0.5,
                                dB (level) + " against " + dB (reference));

    drag (editor.getScreenPosition() + gainBox, { 0, -60 });
    ScreenProbe::settle (300);
    const auto raised = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto louder = report ("Gain dragged up raises the output by up to 12 dB",
                                raised > reference + 2.0 && raised < reference + 12.5,
                                dB (raised) + " against " + dB (reference));
    return passes && louder;
}
} // namespace

namespace EditorUtilityScenario
{
int run (const juce::StringArray& args)
{
    return runInEditor (args, [] (juce::Component& editor, SineThrough& renderSine, double reference)
    {
        return insertThroughAddMenu ("utility", editor, utilityInMenu, "UTILITY inserted") && dragGain (editor, renderSine, reference);
    });
}
} // namespace EditorUtilityScenario
