#include "EditorUtilityScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"
#include "XScreen.h"

namespace
{
using namespace EditorFxSteps;

// The add menu's UTIL column (the ninth), from the menu content's top-left.
const juce::Point<int> utilityInMenu { 644, 61 };
const juce::Point<int> scopeInMenu { 644, 157 };
// UTILITY, 76 pixels wide right of M-FILTER: the value part of its Gain box.
const juce::Point<int> gainBox { 224, 582 };
// SCOPE, 202 pixels wide right of M-FILTER: inside its screen.
const juce::Rectangle<int> scopeScreen { 205, 570, 160, 110 };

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
/** The rows of area in which the scope's trace colour shows. */
juce::Range<int> traceRows (juce::Rectangle<int> area)
{
    const auto image = XScreen::grab (area);
    juce::Range<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The trace's yellow, also where its edges blend into the dark screen.
            if (c.getRed() > 110 && c.getGreen() > 80 && c.getRed() > c.getBlue() + 60)
                rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (juce::Range<int> (y, y + 1));
        }
    return rows;
}

bool scopeFollowsTheSine (juce::Component& editor, SineThrough& renderSine)
{
    const auto screen = scopeScreen + editor.getScreenPosition();
    ScreenProbe::settle (300);
    const auto idle = traceRows (screen);

    // The queue holds one block: each render leaves its first block for the display's timer. The
    // sine at −12 dBFS spans half the screen's height at zoom 1.
    for (int k = 0; k < 12; ++k)
    {
        renderSine (0.02);
        ScreenProbe::settle (60);
    }
    const auto playing = traceRows (screen);
    return report ("SCOPE draws a flat trace, then the playing sine", ! idle.isEmpty() && idle.getLength() <= 4 && playing.getLength() > 20,
                   "trace rows " + juce::String (idle.getLength()) + " idle, " + juce::String (playing.getLength()) + " playing");
}
} // namespace

namespace EditorUtilityScenario
{
int run (const juce::StringArray& args)
{
    return runInEditor (args, [] (juce::Component& editor, SineThrough& renderSine, double reference)
    {
        return insertThroughAddMenu ("utility", editor, utilityInMenu, "UTILITY inserted") && dragGain (editor, renderSine, reference)
               && insertThroughAddMenu ("utility", editor, scopeInMenu, "SCOPE inserted") && scopeFollowsTheSine (editor, renderSine);
    });
}
} // namespace EditorUtilityScenario
