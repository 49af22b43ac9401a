/*
 * Checks two effects in one hosted editor by rendering a sine after each pointer action and
 * comparing its level in dB with the reference measured for that run. Each unit is inserted just
 * before its check, and the first failure ends the chain. The order matters: the trigger envelope
 * is left at Mix 0 %, so it no longer silences the output when the tape stop must pass the sine
 * unchanged.
 */
#include "EditorTimeFxScenario.h"

#include "EditorCommands.h"
#include "EditorFxSteps.h"
#include "ScreenProbe.h"
#include "XScreen.h"

#include <iostream>

namespace
{
using ScreenProbe::settle;
using namespace EditorFxSteps;

// The add menu's BUFFER/TRIGFX column: the tape stop and the trigger envelope.
const juce::Point<int> tapeStopInMenu = addMenuItem (7, 0);
const juce::Point<int> envTriggerInMenu = addMenuItem (7, 3);

// ENVTRIG, 211 pixels wide: its trigger button and its Mix number box.
const juce::Rectangle<int> envTriggerButton { 300, 571, 55, 41 };
const juce::Point<int> envMixBox { 360, 681 };
// TAPE STOP, 109 pixels wide: its Pause button.
const juce::Rectangle<int> pauseButton { 205, 571, 49, 41 };
const juce::Colour triggerOnColour (0xffd83473);

bool report (const char* what, bool ok, const juce::String& detail)
{
    return EditorFxSteps::report ("time fx", what, ok, detail);
}

// Measures silence, one envelope and the dry signal in that order, since the last step changes Mix
// for good. Each result is kept before they are combined, so a failed measurement still lets the
// later ones run and report.
bool triggerEnvelope (juce::Component& editor, SineThrough& renderSine, double reference)
{
    const auto origin = editor.getScreenPosition();
    const auto idle = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto silent = report ("ENVTRIG at Mix 100 % is silent untriggered", idle < reference - 40.0,
                                dB (idle) + " against " + dB (reference));

    // The trigger is on while held: the engine starts one envelope and waits for the next press.
    const auto button = envTriggerButton + origin;
    XScreen::moveTo (button.getCentre());
    settle (300);
    XScreen::button (button.getCentre(), 1, true);
    settle (300);
    const auto lit = ScreenProbe::countColour (button, triggerOnColour);
    // Rendered with the button still down. The envelope lasts 5 + 59 + 187 = 251 ms, so the tail
    // measured from 400 ms lies well past its end.
    const auto triggered = renderSine (0.6);
    XScreen::button (button.getCentre(), 1, false);
    settle (300);
    // Measured from the very start, unlike the idle level, so that an envelope set off by the
    // release would show up.
    const auto after = levelDb (renderSine (0.5), 0.0, 0.5);

    // Attack 5 ms, hold 59 ms, decay 187 ms.
    const auto peak = levelDb (triggered, 0.01, 0.06), tail = levelDb (triggered, 0.4, 0.6);
    const auto envelope = report ("a press on the trigger lets one envelope through",
                                  lit > 20 && peak > reference - 3.0 && tail < reference - 40.0 && after < reference - 40.0,
                                  juce::String (lit) + " lit pixels; " + dB (peak) + " held, " + dB (tail) + " after its decay, "
                                      + dB (after) + " after the release");

    drag (origin + envMixBox, { -140, 140 });
    const auto dry = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto mixed = report ("Mix dragged to 0 % brings the input back", std::abs (dry - reference) < 1.0,
                               dB (dry) + " against " + dB (reference));
    return silent && envelope && mixed;
}

bool pauseTape (juce::Component& editor, SineThrough& renderSine, double reference)
{
    const auto origin = editor.getScreenPosition();
    const auto running = levelDb (renderSine (0.5), 0.25, 0.5);
    const auto passes = report ("TAPE STOP passes while running", std::abs (running - reference) < 1.0,
                                dB (running) + " against " + dB (reference));

    const auto button = pauseButton + origin;
    XScreen::moveTo (button.getCentre());
    settle (300);
    XScreen::click (button.getCentre());
    settle (300);
    const auto lit = ScreenProbe::countColour (button, triggerOnColour);
    // One render holds both the slowing and the stopped tape, so the two levels below come from
    // the same press.
    const auto stopping = renderSine (1.5);

    // The stop time is 735 ms at its default.
    const auto start = levelDb (stopping, 0.0, 0.05), end = levelDb (stopping, 0.8, 1.5);
    // The first 50 ms are about 7 % of the 735 ms stop time, hence the loose 10 dB limit; the
    // second window starts 65 ms after the stop. With a reference of -12 dB, start must exceed -22
    // dB and end stay under -72 dB.
    const auto stops = report ("a click on Pause stops the tape within its stop time",
                               lit > 20 && start > reference - 10.0 && end < reference - 60.0,
                               juce::String (lit) + " lit pixels; " + dB (start) + " at first, " + dB (end) + " from 800 ms");
    return passes && stops;
}
} // namespace

namespace EditorTimeFxScenario
{
int run (const juce::StringArray& args)
{
    return runWithSine (args, 1000.0, [] (juce::Component& editor, SineThrough& renderSine, double reference)
    {
        return insertThroughAddMenu (editor, envTriggerInMenu, "time fx", "ENVTRIG inserted")
               && triggerEnvelope (editor, renderSine, reference)
               && insertThroughAddMenu (editor, tapeStopInMenu, "time fx", "TAPE STOP inserted")
               && pauseTape (editor, renderSine, reference);
    });
}
} // namespace EditorTimeFxScenario
