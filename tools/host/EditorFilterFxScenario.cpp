#include "EditorFilterFxScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"
#include "XScreen.h"

#include <iostream>

namespace
{
using ScreenProbe::settle;
using namespace EditorFxSteps;

constexpr const char* scenario = "filter fx";
// The add menu's FILTER column: the biquad first.
const juce::Point<int> biquadInMenu = addMenuItem (2, 0);
// BIQUAD, 169 pixels wide right of M-FILTER: its Cutoff number box and a lit pixel of its
// selector's "LP" button.
const juce::Point<int> cutoffBox { 228, 686 };
const juce::Point<int> litLowPass { 209, 644 };
const juce::Colour litColour (0xffd0d0d0);

bool turnCutoff (juce::Component& editor, SineThrough& renderSine, double reference)
{
    const auto origin = editor.getScreenPosition();
    const auto lit = ScreenProbe::waitForColour (origin + litLowPass, litColour);
    const auto shown = report (scenario, "BIQUAD panel shows its mode selector in LP", lit == litColour,
                               "pixel " + lit.toDisplayString (true));

    // Cutoff 664 Hz: a 5 kHz sine is damped by the low-pass's 12 dB per octave.
    const auto damped = levelDb (renderSine (0.5), 0.25, 0.5);
    drag (origin + cutoffBox, { 0, -140 });
    const auto open = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto moved = report (scenario, "Cutoff dragged up lets 5 kHz through",
                               damped < reference - 20.0 && std::abs (open - reference) < 2.0,
                               dB (damped) + " at 664 Hz, " + dB (open) + " after the drag, against " + dB (reference));
    return shown && moved;
}
} // namespace

namespace EditorFilterFxScenario
{
int run (const juce::StringArray& args)
{
    return runWithSine (args, 5000.0, [&args] (juce::Component& editor, SineThrough& renderSine, double reference)
    {
        const auto ok = insertThroughAddMenu (editor, biquadInMenu, scenario, "BIQUAD inserted")
                        && turnCutoff (editor, renderSine, reference);
        if (args.size() > 2)
        {
            juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (args[2]));
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (XScreen::grab (editor.getScreenBounds()), out);
        }
        return ok;
    });
}
} // namespace EditorFilterFxScenario
