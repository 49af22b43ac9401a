#include "EditorFilterScenario.h"

#include "EditorCommands.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace
{
// Where the design size (1160 x 760) puts things: the type selector's "Dual" button, the dual
// page's display and filter 1's handle at its default place (cutoff 1, resonance 0).
const juce::Point<int> dualTypeButton (225, 61);
const juce::Rectangle<int> dualDisplay (34, 92, 632, 172);
const juce::Point<int> handleOneAtDefault (655, 253);
const juce::Colour filterOneBlue (0xff48bbef);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool report (const juce::String& what, bool ok, const juce::String& detail)
{
    std::cout << "filter editor " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

bool nearColour (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) < 60;
}

/** The centre of the filter-1-blue pixels within area (screen coordinates), if any. */
std::optional<juce::Point<int>> blueCentre (juce::Rectangle<int> area, int& count)
{
    const auto image = XScreen::grab (area);
    count = 0;
    if (! image.isValid())
        return {};
    juce::int64 sx = 0, sy = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (nearColour (image.getPixelAt (x, y), filterOneBlue))
            {
                ++count;
                sx += x;
                sy += y;
            }
    if (count == 0)
        return {};
    return area.getPosition() + juce::Point<int> ((int) (sx / count), (int) (sy / count));
}

/** One silent block: an LV2 plug-in reads its controls, and its host takes what the plug-in's
    editor wrote, in the audio callback only. */
void runBlock (juce::AudioProcessor& plugin)
{
    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

float valueOf (juce::AudioProcessor& plugin, const char* name)
{
    runBlock (plugin);
    settle (50);
    auto* p = PluginLoader::findParameterNamed (plugin, name);
    return p != nullptr ? p->getValue() : -1.0f;
}

void setValueOf (juce::AudioProcessor& plugin, const char* name, float normalised)
{
    if (auto* p = PluginLoader::findParameterNamed (plugin, name))
        p->setValueNotifyingHost (normalised);
    runBlock (plugin);
}
} // namespace

namespace EditorFilterScenario
{
int run (const juce::StringArray& args)
{
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (bundle, 48000.0, 256, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    // A state stored with the dual type, loaded over a plug-in showing the SVF.
    plugin->prepareToPlay (48000.0, 256);
    setValueOf (*plugin, "Filter Type", 0.4f);
    settle (100);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    setValueOf (*plugin, "Filter Type", 0.0f);
    settle (100);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    settle (300);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::cerr << "error: the plug-in made no editor\n";
        return 1;
    }

    juce::DocumentWindow window ("qo_host", juce::Colours::black, 0, true);
    EditorCommands::showInWindow (window, *editor);
    settle (500); // the section shows its type's page 200 ms after it is built

    auto ok = report ("size", editor->getWidth() == 1160 && editor->getHeight() == 760,
                      juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));
    const auto origin = editor->getScreenPosition();
    if (const auto out = args.indexOf ("--out"); out > 0 && out + 1 < args.size())
        EditorCommands::saveScreen (editor->getScreenBounds(), juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1]));

    const auto typeImage = XScreen::grab ({ origin + dualTypeButton, origin + dualTypeButton + juce::Point<int> (1, 1) });
    const auto lit = typeImage.isValid() ? typeImage.getPixelAt (0, 0).getBrightness() : 0.0f;
    int blue = 0;
    const auto handle = blueCentre ((dualDisplay + origin).getIntersection ((juce::Rectangle<int> (44, 44) + origin).withCentre (origin + handleOneAtDefault)), blue);
    ok &= report ("opens on the dual page", lit > 0.7f && handle.has_value(),
                  "\"Dual\" button brightness " + juce::String (lit, 2) + ", filter 1 handle ink " + juce::String (blue));
    if (! handle)
    {
        window.clearContentComponent();
        return 1;
    }

    const auto corner = origin + dualDisplay.getPosition() - juce::Point<int> (40, 40);
    EditorCommands::drag (*handle, corner, 3);
    ok &= report ("right-button drag ignored", valueOf (*plugin, "Dual F1 Cutoff") > 0.99f,
                  "Dual F1 Cutoff " + juce::String (valueOf (*plugin, "Dual F1 Cutoff"), 3));

    EditorCommands::drag (*handle, corner, 1);
    const auto cutoff = valueOf (*plugin, "Dual F1 Cutoff");
    const auto reso = valueOf (*plugin, "Dual F1 Reso");
    ok &= report ("handle 1 to the top-left", std::abs (cutoff) < 1.0e-6f && std::abs (reso - 1.0f) < 1.0e-6f,
                  "Dual F1 Cutoff " + juce::String (cutoff, 3) + ", Dual F1 Reso " + juce::String (reso, 3));

    XScreen::moveTo (origin + juce::Point<int> (1100, 700));
    settle (100);
    window.clearContentComponent();
    editor.reset();
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorFilterScenario
