#include "EditorDistFxScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"


namespace
{
using namespace EditorFxSteps;

constexpr const char* scenario = "dist fx";
// The add menu's DRIVE column.
const juce::Point<int> clipperInMenu { 266, 93 };
// The add menu's DYNAMIC column; COMP, 253 pixels wide, right of M-FILTER: its level graph.
const juce::Point<int> compInMenu { 418, 61 };
const juce::Rectangle<int> compGraph { 258, 568, 110, 92 };
const juce::Colour dotColour (0xffffffff);
// The curve's colour, in the curve box right of the mode column; CLIPPER, 185 pixels wide, right
// of M-FILTER: its Drive number box.
const juce::Colour curveColour (0xffc0c0c0);
const juce::Point<int> driveBox { 224, 684 };

bool report (const char* what, bool ok, const juce::String& detail)
{
    return EditorFxSteps::report (scenario, what, ok, detail);
}

bool driveTheClipper (juce::Component& editor, SineThrough& renderSine, double reference)
{
    const auto origin = editor.getScreenPosition();

    // The hard curve, in the clipper's curve box right of its mode column.
    const auto curveBox = juce::Rectangle<int> (230, 565, 150, 60) + origin;
    const auto curvePixels = ScreenProbe::countColour (curveBox, curveColour);
    const auto shown = report ("CLIPPER shows its curve", curvePixels > 50, juce::String (curvePixels) + " curve pixels");

    const auto clean = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto passes = report ("CLIPPER at Drive 0 dB passes the sine", std::abs (clean - reference) < 1.0,
                                dB (clean) + " against " + dB (reference));

    drag (origin + driveBox, { 0, -150 });
    const auto driven = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto louder = report ("Drive dragged up drives the sine into the clipper", driven > clean + 3.0,
                                dB (driven) + " against " + dB (clean));
    return shown && passes && louder;
}

/** The compressor, inserted right of M-FILTER (the clipper moves right): under a loud sine its
    level dot shows on its curve. */
bool watchTheCompressor (juce::Component& editor, SineThrough& renderSine)
{
    const auto graph = compGraph + editor.getScreenPosition();
    ScreenProbe::settle (1200);
    const auto idle = ScreenProbe::countColour (graph, dotColour);

    renderSine.amplitude = 0.9;
    renderSine (0.3);
    ScreenProbe::settle (600);
    const auto loud = ScreenProbe::countColour (graph, dotColour);
    return report ("COMP's level dot shows while a loud sine plays", idle == 0 && loud > 10,
                   juce::String (idle) + " dot pixels before, " + juce::String (loud) + " while it plays");
}
} // namespace

namespace EditorDistFxScenario
{
int run (const juce::StringArray& args)
{
    return runInEditor (args, [] (juce::Component& editor, SineThrough& renderSine, double reference)
    {
        return insertThroughAddMenu (scenario, editor, clipperInMenu, "CLIPPER inserted")
               && driveTheClipper (editor, renderSine, reference)
               && insertThroughAddMenu (scenario, editor, compInMenu, "COMP inserted")
               && watchTheCompressor (editor, renderSine);
    });
}
} // namespace EditorDistFxScenario
