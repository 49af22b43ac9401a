#include "EditorMacroScenario.h"

#include "EditorCommands.h"
#include "HostedState.h"
#include "PluginLoader.h"
#include "ScreenProbe.h"
#include "ShownEditor.h"
#include "XScreen.h"

#include <iostream>

namespace
{
// Places at the design size 1160 x 760 (editor coordinates): of the first macro of the unit
// "MCR1-4", first in the rack, its knob, its selector's "Knob" and "Button" and its macro
// button; the drag items of gate sequencer 1 and math 1 after it.
const juce::Point<int> knobCentre (115, 445);
const juce::Point<int> knobModeCentre (99, 515);
const juce::Point<int> buttonModeCentre (130, 515);
const juce::Point<int> macroButtonCentre (104, 445);
const juce::Point<int> gateDragItem (199, 498);
const juce::Point<int> mathDragItem (362, 498);
/** The first macro's name label. */
const juce::Rectangle<int> nameLabelArea (89, 483, 52, 12);
/** Far enough up or down to take the knob to its end. */
const juce::Point<int> knobTravel (0, 320);

constexpr double rate = 48000.0;
constexpr int blockSize = 256;

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

float parameterValue (juce::AudioProcessor& plugin, const char* name)
{
    auto* p = PluginLoader::findParameterNamed (plugin, name);
    return p != nullptr ? p->getValue() : -1.0f;
}

/** Half a second of white noise through the plug-in, after 0.6 s that take it past its start-up
    gate and let the cutoff settle: the gain in dB of the output's 8 kHz band against the
    input's. The blocks also pass what the editor wrote to the processor (an LV2 host takes it in
    the audio callback only). */
double highBandGainDb (juce::AudioProcessor& plugin)
{
    juce::Random random (7);
    juce::IIRFilter bandIn[2], bandOut[2];
    for (auto* filters : { bandIn, bandOut })
        for (int i = 0; i < 2; ++i)
            filters[i].setCoefficients (juce::IIRCoefficients::makeBandPass (rate, 8000.0, 2.0));

    const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize), input (1, blockSize);
    juce::MidiBuffer midi;
    double inEnergy = 0.0, outEnergy = 0.0;
    const auto settleBlocks = (int) (0.6 * rate) / blockSize, measureBlocks = (int) (0.5 * rate) / blockSize;
    for (int b = 0; b < settleBlocks + measureBlocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
            input.setSample (0, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));
        for (int ch = 0; ch < channels; ++ch)
            buffer.copyFrom (ch, 0, input, 0, 0, blockSize);
        plugin.processBlock (buffer, midi);

        for (int i = 0; i < 2; ++i)
        {
            bandIn[i].processSamples (input.getWritePointer (0), blockSize);
            bandOut[i].processSamples (buffer.getWritePointer (0), blockSize);
        }
        if (b >= settleBlocks)
            for (int i = 0; i < blockSize; ++i)
            {
                inEnergy += juce::square ((double) input.getSample (0, i));
                outEnergy += juce::square ((double) buffer.getSample (0, i));
            }
    }
    return 10.0 * std::log10 (juce::jmax (outEnergy, 1.0e-20) / juce::jmax (inEnergy, 1.0e-20));
}

/** The source the SVF cutoff's first modulation slot holds in the plug-in's saved state. */
int cutoffSource (juce::AudioProcessor& plugin)
{
    return hostedstate::savedAttribute (plugin, "filtermain", "A1_a1").getIntValue();
}

bool check (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "macro " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

juce::String savedName (juce::AudioProcessor& plugin)
{
    return hostedstate::savedAttribute (plugin, "M_H0_", "M_H0_g0");
}

/** What the first macro's name label shows, read from the screen with the pointer away from it. */
juce::Image nameLabelPixels (juce::Component& editor)
{
    XScreen::moveTo (editor.getScreenPosition());
    settle (300);
    return XScreen::grab (nameLabelArea + editor.getScreenPosition());
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return a.isValid() && a.getBounds() == b.getBounds()
        && ScreenProbe::changedArea (a, b, a.getBounds()).isEmpty();
}

/** A name typed into the first macro's label, with a click, then Escape to leave it. The click
    lands on the selector's "Knob", the mode the macro is in already. */
juce::String typeName (juce::AudioProcessor& plugin, juce::Component& editor, const char* keys, bool escape)
{
    const auto origin = editor.getScreenPosition();
    XScreen::click (origin + nameLabelArea.getCentre());
    settle (300);
    XScreen::typeKeys (juce::StringArray::fromTokens (keys, false));
    settle (200);
    if (escape)
        XScreen::typeKeys ({ "Escape" });
    else
        XScreen::click (origin + knobModeCentre);
    settle (400);
    return savedName (plugin);
}

/** Renaming the first macro: a name left by a click elsewhere is kept in the unit tree and shown,
    and a fresh instance given the saved state shows it; one left with Escape is dropped. */
bool checkRenaming (PluginLoader& loader, const juce::File& bundle, juce::AudioProcessor& plugin, juce::Component& editor)
{
    const auto before = nameLabelPixels (editor);
    const auto kept = typeName (plugin, editor, "l e a d", false);
    const auto shown = nameLabelPixels (editor);
    auto ok = check ("name kept on a click elsewhere", kept == "lead" && ! samePixels (before, shown),
                     "saved name \"" + kept + "\", label " + (samePixels (before, shown) ? "unchanged" : "redrawn"));

    const auto escaped = typeName (plugin, editor, "b a s s", true);
    ok &= check ("name dropped on Escape", escaped == "lead" && samePixels (shown, nameLabelPixels (editor)),
                 "saved name \"" + escaped + "\"");

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    juce::String error;
    auto restored = loader.load (bundle, rate, blockSize, error);
    if (restored == nullptr)
        return check ("name restored", false, error);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    const ShownEditor reopened (*restored);
    if (reopened.getEditor() == nullptr)
        return false;
    settle (1000); // the rack recalls its units half a second after the editor opens
    return ok & check ("name restored", samePixels (shown, nameLabelPixels (*reopened.getEditor())),
                       "saved name \"" + savedName (*restored) + "\"");
}
} // namespace

namespace EditorMacroScenario
{
int run (const juce::StringArray& args)
{
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (bundle, rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    plugin->prepareToPlay (rate, blockSize);

    // A saved state whose rack holds the first macro unit, gate sequencer 1 (all 16 steps on) and
    // math 1 (passing macro 1), with macro 1 (source 41) assigned to the cutoff of an SVF
    // low-pass set low, at full depth.
    if (! hostedstate::loadEdited (*plugin, [] (juce::XmlElement& document)
        {
            auto* filter = hostedstate::findTag (document, "filtermain");
            if (filter == nullptr)
                return false;
            document.setAttribute ("A1_a0", 0.25);
            filter->setAttribute ("A1_a1", 41);
            filter->setAttribute ("A1_a2", 1.0);
            if (! hostedstate::setRackText (document, "MOD:410 490 530"))
                return false;
            auto* mod = hostedstate::findTag (document, "modmain");
            auto* gate = mod->createNewChildElement ("M_I0_");
            for (int k = 0; k < 16; ++k)
                gate->setAttribute ("M_I0_" + juce::String (k < 10 ? "l" : "m") + juce::String (k % 10), 1);
            mod->createNewChildElement ("M_J0_")->setAttribute ("M_J0_c0", 41);
            return true;
        }))
    {
        std::cerr << "error: the state holds no filter or modulation tree\n";
        return 1;
    }

    const ShownEditor shown (*plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return 1;
    settle (1000); // the rack recalls its units half a second after the editor opens

    const auto origin = editor->getScreenPosition();
    EditorCommands::drag (origin + knobCentre, origin + knobCentre + knobTravel, 1);
    const auto shut = highBandGainDb (*plugin);
    const auto knobDown = parameterValue (*plugin, "Macro Knob1");
    EditorCommands::drag (origin + knobCentre, origin + knobCentre - knobTravel, 1);
    const auto open = highBandGainDb (*plugin);
    const auto knobUp = parameterValue (*plugin, "Macro Knob1");
    auto ok = check ("knob turned", knobDown < 0.05f && knobUp > 0.95f && shut < -20.0 && open > -6.0,
                     "Macro Knob1 down " + juce::String (knobDown, 2) + ": 8 kHz band " + juce::String (shut, 1)
                         + " dB; up " + juce::String (knobUp, 2) + ": " + juce::String (open, 1) + " dB");

    XScreen::click (origin + buttonModeCentre);
    settle (400);

    highBandGainDb (*plugin);
    const auto before = parameterValue (*plugin, "Macro Button1");
    XScreen::button (origin + macroButtonCentre, 1, true);
    settle (200);
    highBandGainDb (*plugin);
    const auto held = parameterValue (*plugin, "Macro Button1");
    XScreen::button (origin + macroButtonCentre, 1, false);
    settle (200);
    highBandGainDb (*plugin);
    const auto released = parameterValue (*plugin, "Macro Button1");

    ok &= check ("momentary button", before < 0.5f && held > 0.5f && released < 0.5f,
                 "Macro Button1 before " + juce::String (before, 2) + ", held " + juce::String (held, 2) + ", released "
                     + juce::String (released, 2));

    // Math 1 dragged onto the cutoff's slot: the cutoff follows macro 1 through it.
    XScreen::click (origin + knobModeCentre);
    settle (400);
    EditorCommands::drag (origin + mathDragItem, origin + EditorCommands::cutoffSlotA, 1);
    const auto mathOpen = highBandGainDb (*plugin);
    const auto mathSource = cutoffSource (*plugin);
    EditorCommands::drag (origin + knobCentre, origin + knobCentre + knobTravel, 1);
    const auto mathShut = highBandGainDb (*plugin);
    ok &= check ("math assigned", mathSource == 53 && mathOpen > -6.0 && mathShut < -20.0,
                 "cutoff source " + juce::String (mathSource) + ", 8 kHz band with the knob up " + juce::String (mathOpen, 1)
                     + " dB, down " + juce::String (mathShut, 1) + " dB");

    // Gate sequencer 1 dragged onto the same slot: its steps, all on, open the band.
    EditorCommands::drag (origin + gateDragItem, origin + EditorCommands::cutoffSlotA, 1);
    const auto gateOpen = highBandGainDb (*plugin);
    const auto gateSource = cutoffSource (*plugin);
    ok &= check ("gate sequencer assigned", gateSource == 49 && gateOpen > -6.0,
                 "cutoff source " + juce::String (gateSource) + ", 8 kHz band " + juce::String (gateOpen, 1) + " dB");

    ok &= checkRenaming (loader, bundle, *plugin, *editor);

    if (const auto out = args.indexOf ("--out"); out > 0 && out + 1 < args.size())
        EditorCommands::saveScreen (editor->getScreenBounds(), juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1]));

    return ok ? 0 : 1;
}
} // namespace EditorMacroScenario
