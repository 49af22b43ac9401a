#include "EditorFxSteps.h"

#include "PluginLoader.h"
#include "ScreenProbe.h"
#include "ShownEditor.h"
#include "XScreen.h"

#include <iostream>

namespace EditorFxSteps
{
namespace
{
using ScreenProbe::settle;

// Places in the editor at 1160 x 760, from the main panel's and the rack's layout: rack rows of
// 159 pixels from y 559, M-FILTER first, a unit inserted right of it starting at x 176.
const juce::Point<int> slotAfterFilter { 166, 639 };
const juce::Point<int> insertedStrip { 195, 660 };
constexpr int tooltipLineTop = 736;
// The add menu opens over the racks, below the filter section's display.
constexpr int filterDisplayBottom = 305;
// The add menu's content is 0.6 of the editor's width.
constexpr int menuContentWidth = 696;
} // namespace

bool report (const char* scenario, const char* what, bool ok, const juce::String& detail)
{
    std::cout << scenario << ' ' << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

juce::String dB (double level) { return juce::String (level, 1) + " dB"; }

juce::AudioBuffer<float> SineThrough::operator() (double seconds)
{
    const auto omega = juce::MathConstants<double>::twoPi * 1000.0 / rate;
    juce::AudioBuffer<float> input (2, (int) (seconds * rate));
    for (int i = 0; i < input.getNumSamples(); ++i, phase += omega)
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, (float) (amplitude * std::sin (phase)));
    return renderer.render (input);
}

juce::AudioBuffer<float> ClickThrough::operator() (double seconds)
{
    juce::AudioBuffer<float> silence (2, (int) rate);
    silence.clear();
    renderer.render (silence);
    juce::AudioBuffer<float> input (2, (int) (seconds * rate));
    input.clear();
    for (int ch = 0; ch < 2; ++ch)
        input.setSample (ch, 0, (float) amplitude);
    return renderer.render (input);
}

double levelDb (const juce::AudioBuffer<float>& output, double from, double to)
{
    const auto start = (int) (from * rate), end = juce::jmin ((int) (to * rate), output.getNumSamples());
    return juce::Decibels::gainToDecibels ((double) output.getRMSLevel (0, start, juce::jmax (end - start, 1)), -200.0);
}

void runBlock (juce::AudioProcessor& plugin)
{
    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

float hostValue (juce::AudioProcessor& plugin, const char* name)
{
    runBlock (plugin);
    settle (50);
    auto* p = PluginLoader::findParameterNamed (plugin, name);
    return p != nullptr ? p->getValue() : -1.0f;
}

bool insertThroughAddMenu (const char* scenario, juce::Component& editor, juce::Point<int> menuItem, const char* name,
                           juce::Colour stripColour)
{
    const auto origin = editor.getScreenPosition();
    // Below the filter section, whose display may redraw between the two grabs, and above the
    // tooltip line, which shows the slot's tip.
    const auto screenArea = editor.getScreenBounds().expanded (400).getIntersection ({ 0, 0, 1600, 1000 })
                                .withTop (origin.y + filterDisplayBottom)
                                .withBottom (origin.y + tooltipLineTop);
    XScreen::moveTo (origin + slotAfterFilter);
    settle (300);
    const auto before = XScreen::grab (screenArea);
    XScreen::click (origin + slotAfterFilter);
    settle (800);
    const auto menu = ScreenProbe::changedArea (before, XScreen::grab (screenArea), screenArea);
    if (! report (scenario, "add menu", menu.getWidth() > 400 && menu.getHeight() > 200, "changed area " + menu.toString()))
        return false;

    // The menu content lies inside the window's border of two pixels. The changed area's top and
    // right are the menu's; its left and bottom may take in the slot's and a tooltip's shading.
    const juce::Point<int> content (menu.getRight() - 2 - menuContentWidth, menu.getY() + 2);
    XScreen::click (content + menuItem);
    settle (800);
    const auto strip = ScreenProbe::waitForColour (origin + insertedStrip, stripColour);
    return report (scenario, name, strip == stripColour, "strip " + strip.toDisplayString (true));
}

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
int runInEditor (const juce::StringArray& args, const Steps& steps)
{
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    // Prepared before its editor shows: JUCE's LV2 host replaces the plug-in's instance and the
    // open editor's view on every prepareToPlay.
    OfflineRenderer renderer (*plugin, rate, blockSize);
    renderer.prepare (500);

    auto ok = false;
    {
        const ShownEditor shown (*plugin);
        auto* editor = shown.getEditor();
        if (editor == nullptr)
            return 1;

        SineThrough renderSine { renderer };
        // The output level with the main filter alone, once the start-up ramps have settled.
        const auto reference = levelDb (renderSine (1.0), 0.5, 1.0);
        ok = editor->getWidth() == 1160 && steps (*editor, renderSine, reference);
    }
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorFxSteps
