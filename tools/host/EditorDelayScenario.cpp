#include "EditorDelayScenario.h"

#include "EditorCommands.h"
#include "EditorFxSteps.h"
#include "ScreenProbe.h"

namespace
{
using namespace EditorFxSteps;

// The add menu's DELAY column (the first), from the menu content's top-left: "Simple" first.
const juce::Point<int> simpleDelayInMenu { 52, 61 };
// "Filter", the DELAY column's fifth: the multi-tap delay has no entry.
const juce::Point<int> filterDelayInMenu { 52, 189 };
// The delays' side strip, theme colour 36.
const juce::Colour delayStripColour (0xff353535);
// SIMPLE DLY, 219 pixels wide right of M-FILTER: the value box of its FB knob.
const juce::Point<int> simpleDelayFbBox { 369, 629 };
// A unit inserted right of M-FILTER, 159 pixels high; FILTER DLY is 1.95 × 169 wide.
const juce::Rectangle<int> insertedFilterDelay { 176, 559, 329, 159 };
// The filter delay's response curve: theme colour 3 brighter (1.9).
const juce::Colour responseCurveColour (0xffeeeeee);
// The tail is measured from a second after the click, past the first echoes.
constexpr double tailFrom = 1.0, tailTo = 2.5;

bool report (const char* what, bool ok, const juce::String& detail) { return EditorFxSteps::report ("delays", what, ok, detail); }

bool feedbackLengthensTheTail (juce::Component& editor, ClickThrough& click)
{
    const auto first = click (3.0);
    const auto echoes = levelDb (first, 0.1, tailFrom);
    const auto shortTail = levelDb (first, tailFrom, tailTo);
    const auto echoing = report ("a click echoes at FB 50", echoes > -70.0, dB (echoes) + " in its first second");

    drag (editor.getScreenPosition() + simpleDelayFbBox, { 40, -40 });
    const auto longTail = levelDb (click (3.0), tailFrom, tailTo);
    const auto longer = report ("FB dragged up lengthens the tail", longTail > shortTail + 6.0,
                                dB (longTail) + " against " + dB (shortTail) + " from 1 to 2.5 s");
    return echoing && longer;
}
/** The filter delay's display draws its filter's response once the unit runs. */
bool filterDelayDrawsItsResponse (juce::Component& editor, SineThrough& renderSine)
{
    if (! insertThroughAddMenu ("delays", editor, filterDelayInMenu, "FILTER DLY inserted", delayStripColour))
        return false;
    renderSine (0.5);
    ScreenProbe::settle (1500);
    const auto curve = ScreenProbe::countColour (insertedFilterDelay + editor.getScreenPosition(), responseCurveColour);
    return report ("FILTER DLY draws its response", curve > 40, juce::String (curve) + " curve pixels");
}
} // namespace

namespace EditorDelayScenario
{
int run (const juce::StringArray& args)
{
    const auto out = args.indexOf ("--out");
    const auto picture = out > 0 && out + 1 < args.size() ? juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1])
                                                          : juce::File();
    return runInEditor (args, [picture] (juce::Component& editor, SineThrough& renderSine, double)
    {
        ClickThrough click { renderSine.renderer };
        const auto ok = insertThroughAddMenu ("delays", editor, simpleDelayInMenu, "SIMPLE DLY inserted", delayStripColour)
                        && feedbackLengthensTheTail (editor, click) && filterDelayDrawsItsResponse (editor, renderSine);
        if (picture != juce::File())
            EditorCommands::saveScreen (editor.getScreenBounds(), picture);
        return ok;
    });
}
} // namespace EditorDelayScenario
