#include "EditorFxRackScenario.h"

#include "EditorCommands.h"
#include "ShownEditor.h"
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace EditorFxRackScenario
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Places in the editor at 1160 x 760, from the main panel's and the rack's layout: the rack view
// at (8, 554) 1145 x 178, its viewport at x 29, rows of 159 pixels from y 5, insert slots 9 wide.
const juce::Point<int> filterPowerButton { 66, 572 };          // M-FILTER, the first unit: its power toggle
const juce::Point<int> filterStrip { 75, 660 };                // its side strip below the title
const juce::Point<int> slotAfterFilter { 166, 639 };           // insert slot 1, right of M-FILTER
const juce::Point<int> insertedStrip { 195, 660 };             // the side strip of a unit put there
const juce::Colour filterStripColour (0xff353535);
const juce::Colour unitStripColour (0xff414141);
// The add menu's reverb button, from the menu content's top-left: column 6, first row.
const juce::Point<int> reverbInMenu { 496, 61 };
constexpr int tooltipLineTop = 736;
constexpr int reverbFxId = 31;

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool report (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "fx rack " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

juce::Colour pixelAt (juce::Point<int> screenPoint)
{
    const auto image = XScreen::grab ({ screenPoint.x, screenPoint.y, 1, 1 });
    return image.isValid() ? image.getPixelAt (0, 0) : juce::Colour();
}

/** The colour at screenPoint once it is expected (the rack builds its units a little after the
    editor opens, and an LV2 editor draws later still), or what it is after five seconds. */
juce::Colour waitForColour (juce::Point<int> screenPoint, juce::Colour expected)
{
    auto colour = pixelAt (screenPoint);
    for (int i = 0; i < 50 && colour != expected; ++i)
    {
        settle (100);
        colour = pixelAt (screenPoint);
    }
    return colour;
}

/** The smallest rectangle (screen coordinates) holding every pixel that differs between two grabs
    of area. */
juce::Rectangle<int> changedArea (const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area)
{
    int left = area.getWidth(), top = area.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1) + area.getPosition();
}

/** The gain of a quiet sine at frequency through the plug-in, in dB (left channel, after a second
    of settling). */
double gainDb (OfflineRenderer& renderer, double frequency)
{
    constexpr double amplitude = 1.0e-3;
    const int settleSamples = (int) rate, measured = (int) (0.25 * rate);
    const auto omega = juce::MathConstants<double>::twoPi * frequency / rate;

    juce::AudioBuffer<float> input (2, settleSamples + measured);
    for (int i = 0; i < input.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, (float) (amplitude * std::sin (omega * i)));

    const auto output = renderer.render (input);
    double s = 0.0, c = 0.0;
    for (int i = settleSamples; i < input.getNumSamples(); ++i)
    {
        s += output.getSample (0, i) * std::sin (omega * i);
        c += output.getSample (0, i) * std::cos (omega * i);
    }
    const auto gain = 2.0 * std::sqrt (s * s + c * c) / (measured * amplitude);
    return juce::Decibels::gainToDecibels (gain, -200.0);
}

/** Inserts the reverb right of M-FILTER through the slot's menu; true when it shows and is saved. */
bool insertThroughSlotMenu (juce::AudioPluginInstance& plugin, juce::Component& editor)
{
    // Above the tooltip line, which shows the slot's tip.
    const auto origin = editor.getScreenPosition();
    const auto screenArea = editor.getScreenBounds().expanded (400).getIntersection ({ 0, 0, 1600, 1000 })
                                .withBottom (origin.y + tooltipLineTop);
    // The grab before the click is taken with the pointer already on the slot, so that only the
    // menu and the slot's own shading differ after it.
    XScreen::moveTo (origin + slotAfterFilter);
    settle (300);
    const auto before = XScreen::grab (screenArea);

    XScreen::click (origin + slotAfterFilter);
    settle (800);
    const auto menu = changedArea (before, XScreen::grab (screenArea), screenArea);
    // The slot's own hover shading changes too, left of or under the menu's left edge.
    if (! report ("add menu", menu.getWidth() > 400 && menu.getHeight() > 200,
                  "changed area " + menu.toString()))
        return false;

    // The menu content lies inside the window's border of two pixels.
    XScreen::click (menu.getPosition() + juce::Point<int> (2, 2) + reverbInMenu);
    settle (800);

    const auto strip = waitForColour (origin + insertedStrip, unitStripColour);
    const auto shown = report ("inserted unit shown", strip == unitStripColour, "strip " + strip.toDisplayString (true));

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto document = hostedstate::document (state);
    auto* fxTree = document != nullptr ? hostedstate::findTag (*document, "fxmain") : nullptr;
    const auto order = fxTree != nullptr ? fxTree->getStringAttribute ("F_Z0_b0") : juce::String ("(no fxmain)");
    const auto expected = "FX:10 " + juce::String (reverbFxId + 1) + "0";
    const auto saved = report ("inserted unit saved", order == expected, order);
    return shown && saved;
}

/** With the SVF low-pass at 1 kHz, a click on M-FILTER's power in the rack lets 8 kHz through. */
bool switchFilterOffInRack (juce::AudioPluginInstance& plugin, juce::Component& editor, OfflineRenderer& renderer)
{
    const auto origin = editor.getScreenPosition();
    const auto strip = waitForColour (origin + filterStrip, filterStripColour);
    if (! report ("M-FILTER unit", strip == filterStripColour, "strip " + strip.toDisplayString (true)))
        return false;

    auto set = [&plugin] (const char* name, float value)
    {
        if (auto* parameter = PluginLoader::findParameterNamed (plugin, name))
            parameter->setValueNotifyingHost (value);
    };
    const auto span = std::min (22000.0, std::max (8000.0, rate / 2.0));
    set ("SVF Cutoff", (float) (std::log (1000.0 / 20.0) / std::log (span / 20.0)));
    set ("SVF Reso", 0.0f);
    set ("SVF Morph", 0.0f);
    const auto filtered = gainDb (renderer, 8000.0);

    // An LV2 editor lies in an embedded window that may let the first press after the pointer
    // entered it go: the pointer rests on the button first, and the button's look must change.
    const auto button = juce::Rectangle<int> (18, 18).withCentre (origin + filterPowerButton);
    XScreen::moveTo (origin + filterPowerButton);
    settle (300);
    const auto lookOn = XScreen::grab (button);
    auto switched = false;
    for (int attempt = 0; attempt < 3 && ! switched; ++attempt)
    {
        XScreen::click (origin + filterPowerButton);
        settle (600);
        switched = changedArea (lookOn, XScreen::grab (button), button).getWidth() > 0;
    }
    const auto open = gainDb (renderer, 8000.0);

    return report ("M-FILTER off brings 8 kHz back", switched && filtered < -20.0 && std::abs (open) < 1.0,
                   "8 kHz at " + juce::String (filtered, 1) + " dB with the low-pass, " + juce::String (open, 1) + " dB off");
}
} // namespace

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

    // Prepared before its editor shows: JUCE's LV2 host replaces the plug-in's instance and the
    // open editor's view on every prepareToPlay.
    OfflineRenderer renderer (*plugin, rate, blockSize);
    renderer.prepare (500);

    auto ok = false;
    {
        const ShownEditor shown (*plugin);
        auto* editor = shown.getEditor();
        ok = editor != nullptr && editor->getWidth() == 1160 && switchFilterOffInRack (*plugin, *editor, renderer)
             && insertThroughSlotMenu (*plugin, *editor);
    }
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorFxRackScenario
