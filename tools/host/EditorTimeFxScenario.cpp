#include "EditorTimeFxScenario.h"

#include "EditorCommands.h"
#include "ShownEditor.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "ScreenProbe.h"
#include "XScreen.h"

#include <iostream>

namespace
{
using ScreenProbe::settle;

constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Places in the editor at 1160 x 760, from the main panel's and the rack's layout: rack rows of
// 159 pixels from y 559, M-FILTER first, a unit inserted right of it starting at x 176.
const juce::Point<int> slotAfterFilter { 166, 639 };
const juce::Point<int> insertedStrip { 195, 660 };
const juce::Colour unitStripColour (0xff414141);
// The add menu's BUFFER/TRIGFX column (the eighth), from the menu content's top-left.
const juce::Point<int> tapeStopInMenu { 570, 61 };
const juce::Point<int> envTriggerInMenu { 570, 157 };
constexpr int tooltipLineTop = 736;
// The add menu's content is 0.6 of the editor's width.
constexpr int menuContentWidth = 696;
// ENVTRIG, 211 pixels wide: its trigger button and its Mix number box.
const juce::Rectangle<int> envTriggerButton { 300, 571, 55, 41 };
const juce::Point<int> envMixBox { 360, 681 };
// TAPE STOP, 109 pixels wide: its Pause button.
const juce::Rectangle<int> pauseButton { 205, 571, 49, 41 };
const juce::Colour triggerOnColour (0xffd83473);

bool report (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "time fx " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

juce::String dB (double level) { return juce::String (level, 1) + " dB"; }

/** A 1 kHz sine at −12 dBFS through the plug-in, each render going on where the last stopped. */
struct SineThrough
{
    /** The plug-in's output for the next seconds of the sine. */
    juce::AudioBuffer<float> operator() (double seconds)
    {
        const auto omega = juce::MathConstants<double>::twoPi * 1000.0 / rate;
        juce::AudioBuffer<float> input (2, (int) (seconds * rate));
        for (int i = 0; i < input.getNumSamples(); ++i, phase += omega)
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, i, (float) (0.25 * std::sin (phase)));
        return renderer.render (input);
    }

    OfflineRenderer& renderer;
    double phase = 0.0;
};

/** The RMS level of the left channel between two times, in dB. */
double levelDb (const juce::AudioBuffer<float>& output, double from, double to)
{
    const auto start = (int) (from * rate), end = juce::jmin ((int) (to * rate), output.getNumSamples());
    return juce::Decibels::gainToDecibels ((double) output.getRMSLevel (0, start, juce::jmax (end - start, 1)), -200.0);
}

/** Inserts the unit at menuItem right of M-FILTER through the slot's add menu; true when its side
    strip shows. */
bool insertThroughAddMenu (juce::Component& editor, juce::Point<int> menuItem, const char* name)
{
    const auto origin = editor.getScreenPosition();
    const auto screenArea = editor.getScreenBounds().expanded (400).getIntersection ({ 0, 0, 1600, 1000 })
                                .withBottom (origin.y + tooltipLineTop);
    XScreen::moveTo (origin + slotAfterFilter);
    settle (300);
    const auto before = XScreen::grab (screenArea);
    XScreen::click (origin + slotAfterFilter);
    settle (800);
    const auto menu = ScreenProbe::changedArea (before, XScreen::grab (screenArea), screenArea);
    if (! report ("add menu", menu.getWidth() > 400 && menu.getHeight() > 200, "changed area " + menu.toString()))
        return false;

    // The menu content lies inside the window's border of two pixels. The changed area's top and
    // right are the menu's; its left and bottom may take in the slot's and a tooltip's shading.
    const juce::Point<int> content (menu.getRight() - 2 - menuContentWidth, menu.getY() + 2);
    XScreen::click (content + menuItem);
    settle (800);
    const auto strip = ScreenProbe::waitForColour (origin + insertedStrip, unitStripColour);
    return report (name, strip == unitStripColour, "strip " + strip.toDisplayString (true));
}

/** Drags with the left button from start by offset in small steps, as a hand would. */
void drag (juce::Point<int> start, juce::Point<int> offset)
{
    XScreen::moveTo (start);
    settle (200);
    XScreen::button (start, 1, true);
    settle (100);
    constexpr int steps = 20;
    for (int k = 1; k <= steps; ++k)
    {
        XScreen::moveTo (start + offset * k / steps);
        settle (20);
    }
    XScreen::button (start + offset, 1, false);
    settle (300);
}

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
    const auto triggered = renderSine (0.6);
    XScreen::button (button.getCentre(), 1, false);
    settle (300);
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
    const auto stopping = renderSine (1.5);

    // The stop time is 735 ms at its default.
    const auto start = levelDb (stopping, 0.0, 0.05), end = levelDb (stopping, 0.8, 1.5);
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
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    auto ok = false;
    {
        const ShownEditor shown (*plugin);
        auto* editor = shown.getEditor();
        if (editor == nullptr)
            return 1;

        OfflineRenderer renderer (*plugin, rate, blockSize);
        renderer.prepare (500);
        SineThrough renderSine { renderer };
        // The output level with the main filter alone, once the start-up ramps have settled.
        const auto reference = levelDb (renderSine (1.0), 0.5, 1.0);

        ok = editor->getWidth() == 1160 && insertThroughAddMenu (*editor, envTriggerInMenu, "ENVTRIG inserted")
             && triggerEnvelope (*editor, renderSine, reference)
             && insertThroughAddMenu (*editor, tapeStopInMenu, "TAPE STOP inserted")
             && pauseTape (*editor, renderSine, reference);
    }
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorTimeFxScenario
