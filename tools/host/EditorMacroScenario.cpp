#include "EditorMacroScenario.h"

#include "EditorCommands.h"
#include "HostedState.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace
{
// Places at the design size 1160 x 760 (editor coordinates) of the first macro of the unit
// "MCR1-4", alone in the rack: its selector's "Button" and its macro button.
const juce::Point<int> buttonModeCentre (130, 515);
const juce::Point<int> macroButtonCentre (104, 445);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** The host's value of the macro button after a block has passed it to the processor. */
float macroButtonValue (juce::AudioProcessor& plugin)
{
    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    settle (50);
    auto* p = PluginLoader::findParameterNamed (plugin, "Macro Button1");
    return p != nullptr ? p->getValue() : -1.0f;
}

bool check (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "macro " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}
} // namespace

namespace EditorMacroScenario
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

    // A saved state whose rack holds the first macro unit.
    if (! hostedstate::loadWithEditedModTree (*plugin, [] (juce::XmlElement& mod)
        {
            mod.setAttribute ("M_Z0_b0", "MOD:410");
            return true;
        }))
    {
        std::cerr << "error: the state holds no modulation tree\n";
        return 1;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::cerr << "error: the plug-in made no editor\n";
        return 1;
    }
    juce::DocumentWindow window ("qo_host", juce::Colours::black, 0, true);
    EditorCommands::showInWindow (window, *editor);
    settle (1000); // the rack recalls its units half a second after the editor opens

    const auto origin = editor->getScreenPosition();
    XScreen::click (origin + buttonModeCentre);
    settle (400);

    const auto before = macroButtonValue (*plugin);
    XScreen::button (origin + macroButtonCentre, 1, true);
    settle (200);
    const auto held = macroButtonValue (*plugin);
    XScreen::button (origin + macroButtonCentre, 1, false);
    settle (200);
    const auto released = macroButtonValue (*plugin);

    const auto ok = check ("momentary button", before < 0.5f && held > 0.5f && released < 0.5f,
                           "Macro Button1 before " + juce::String (before, 2) + ", held " + juce::String (held, 2)
                               + ", released " + juce::String (released, 2));

    window.clearContentComponent();
    editor.reset();
    return ok ? 0 : 1;
}
} // namespace EditorMacroScenario
