#include "EditorFilterScenario.h"

#include "EditorCommands.h"
#include "EditorFxSteps.h"
#include "OfflineRenderer.h"
#include "ShownEditor.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace
{
using EditorFxSteps::hostValue;

// Where the design size (1160 x 760) puts things: the type selector's "Dual" button, the dual
// page's display and filter 1's handle at its default place (cutoff 1, resonance 0).
const juce::Point<int> dualTypeButton (225, 61);
const juce::Rectangle<int> dualDisplay (34, 92, 632, 172);
const juce::Point<int> handleOneAtDefault (655, 253);
const juce::Colour filterOneBlue (0xff48bbef);
// The "Xover" type button and the LOW band's "M" switch on the crossover page.
const juce::Point<int> xoverTypeButton (262, 55);
const juce::Point<int> lowMuteSwitch (113, 320);
// The "Formant" type button, and the area of the formant page in which its pad's point is
// looked for.
const juce::Point<int> formantTypeButton (332, 55);
const juce::Rectangle<int> formantCentre (200, 80, 460, 270);
const juce::Colour padPointYellow (0xffface64);
// The "Resonator" type button and unit 1's "Note" box on the resonator page.
const juce::Point<int> resonatorTypeButton (395, 55);
const juce::Point<int> rootNoteBox (164, 151);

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

/** The centre of the pixels of colour within area (screen coordinates), if any. */
std::optional<juce::Point<int>> colourCentre (juce::Rectangle<int> area, juce::Colour colour, int& count)
{
    const auto image = XScreen::grab (area);
    count = 0;
    if (! image.isValid())
        return {};
    juce::int64 sx = 0, sy = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (nearColour (image.getPixelAt (x, y), colour))
            {
                ++count;
                sx += x;
                sy += y;
            }
    if (count == 0)
        return {};
    return area.getPosition() + juce::Point<int> ((int) (sx / count), (int) (sy / count));
}

void setValueOf (juce::AudioProcessor& plugin, const char* name, float normalised)
{
    if (auto* p = PluginLoader::findParameterNamed (plugin, name))
        p->setValueNotifyingHost (normalised);
    EditorFxSteps::runBlock (plugin);
}

float brightnessAt (juce::Point<int> point)
{
    const auto image = XScreen::grab ({ point, point + juce::Point<int> (1, 1) });
    return image.isValid() ? image.getPixelAt (0, 0).getBrightness() : 0.0f;
}

/** The output level in dB of a sine at hz through the plug-in, over the second half of a
    quarter second, so the crossover's filters have settled. */
float sineLevelDb (juce::AudioPluginInstance& plugin, float hz)
{
    constexpr double rate = 48000.0;
    constexpr int length = 12000;
    juce::AudioBuffer<float> input (juce::jmax (plugin.getTotalNumInputChannels(), 1), length);
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < length; ++i)
            input.setSample (ch, i, 0.25f * std::sin (juce::MathConstants<float>::twoPi * hz * (float) i / (float) rate));
    OfflineRenderer renderer (plugin, rate, 256);
    const auto output = renderer.render (input);
    return juce::Decibels::gainToDecibels (output.getRMSLevel (0, length / 2, length / 2), -200.0f)
           - juce::Decibels::gainToDecibels (input.getRMSLevel (0, length / 2, length / 2));
}

/** Reports whether the shown editor opened on the page whose type button lies at typeButton;
    gives the editor's screen position when it did. */
std::optional<juce::Point<int>> showOnPage (juce::Component& editor, const juce::String& page, juce::Point<int> typeButton)
{
    settle (500); // the section shows its type's page 200 ms after it is built
    const auto origin = editor.getScreenPosition();
    const auto lit = brightnessAt (origin + typeButton);
    if (! report ("opens on the " + page + " page", lit > 0.7f, "type button brightness " + juce::String (lit, 2)))
        return {};
    return origin;
}

/** A state with the formant type opens on the formant page; its pad's point dragged with the
    right button or with Ctrl held changes nothing, dragged with the left button alone it moves
    "Formant X" and "Formant Y" the host reports. */
bool dragThePadPointOnTheFormantPage (juce::AudioPluginInstance& plugin)
{
    setValueOf (plugin, "Filter Type", 0.8f);
    settle (100);
    const ShownEditor shown (plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return report ("formant page", false, "no editor");
    const auto origin = showOnPage (*editor, "formant", formantTypeButton);
    if (! origin)
        return false;

    int ink = 0;
    const auto point = colourCentre (formantCentre + *origin, padPointYellow, ink);
    auto ok = report ("pad point shown", point.has_value(), "yellow ink " + juce::String (ink));
    if (point)
    {
        const auto x0 = hostValue (plugin, "Formant X"), y0 = hostValue (plugin, "Formant Y");
        const auto target = *point + juce::Point<int> (-300, -300);
        EditorCommands::drag (*point, target, 3);
        XScreen::controlKey (true);
        settle (50);
        EditorCommands::drag (*point, target, 1);
        XScreen::controlKey (false);
        settle (50);
        const auto x1 = hostValue (plugin, "Formant X"), y1 = hostValue (plugin, "Formant Y");
        ok &= report ("pad point ignores the right button and Ctrl", x1 == x0 && y1 == y0,
                      "Formant X " + juce::String (x0, 3) + " -> " + juce::String (x1, 3));
        EditorCommands::drag (*point, target, 1);
        const auto x2 = hostValue (plugin, "Formant X"), y2 = hostValue (plugin, "Formant Y");
        ok &= report ("pad point to the top-left", x2 < 1.0e-6f && y2 > 0.999f,
                      "Formant X " + juce::String (x2, 3) + ", Formant Y " + juce::String (y2, 3));
    }
    XScreen::moveTo (*origin + juce::Point<int> (1100, 700));
    settle (100);
    return ok;
}

/** A state with the resonator type opens on the resonator page; unit 1's "Note" box dragged up
    with the real pointer raises the root pitch the host reports. */
bool raiseRootNoteOnTheResonatorPage (juce::AudioPluginInstance& plugin)
{
    setValueOf (plugin, "Filter Type", 1.0f);
    settle (100);
    const auto before = hostValue (plugin, "Resonator Ptch1");

    const ShownEditor shown (plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return report ("resonator page", false, "no editor");
    const auto origin = showOnPage (*editor, "resonator", resonatorTypeButton);
    if (! origin)
        return false;

    EditorCommands::drag (*origin + rootNoteBox, *origin + rootNoteBox - juce::Point<int> (0, 60), 1);
    const auto after = hostValue (plugin, "Resonator Ptch1");
    XScreen::moveTo (*origin + juce::Point<int> (1100, 700));
    settle (100);
    return report ("unit 1's Note dragged up", after > before + 0.05f,
                   "Resonator Ptch1 " + juce::String (before, 3) + " -> " + juce::String (after, 3));
}

/** A state stored with the crossover type opens on the crossover page; the LOW band's "M"
    clicked with the real pointer mutes the low band of what the plug-in renders next. */
bool muteLowBandOnTheCrossoverPage (juce::AudioPluginInstance& plugin)
{
    setValueOf (plugin, "Filter Type", 0.6f);
    settle (100);
    const auto lowBefore = sineLevelDb (plugin, 150.0f);
    const auto highBefore = sineLevelDb (plugin, 8000.0f);

    const ShownEditor shown (plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return report ("crossover page", false, "no editor");
    const auto origin = showOnPage (*editor, "crossover", xoverTypeButton);
    auto ok = origin.has_value();
    if (! ok)
        return false;

    XScreen::button (*origin + lowMuteSwitch, 1, true);
    settle (60);
    XScreen::button (*origin + lowMuteSwitch, 1, false);
    settle (300);
    const auto muteLit = brightnessAt (*origin + lowMuteSwitch + juce::Point<int> (-6, 0));
    XScreen::moveTo (*origin + juce::Point<int> (1100, 700));
    settle (100);

    const auto low = sineLevelDb (plugin, 150.0f);
    const auto high = sineLevelDb (plugin, 8000.0f);
    ok &= report ("LOW's M mutes the low band", low < lowBefore - 15.0f && std::abs (high - highBefore) < 1.0f,
                  "150 Hz " + juce::String (lowBefore, 1) + " -> " + juce::String (low, 1) + " dB, 8 kHz "
                      + juce::String (highBefore, 1) + " -> " + juce::String (high, 1) + " dB, switch brightness "
                      + juce::String (muteLit, 2));
    return ok;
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

    auto ok = true;
    {
        ShownEditor shown (*plugin);
        auto* editor = shown.getEditor();
        if (editor == nullptr)
            return 1;
        settle (500); // the section shows its type's page 200 ms after it is built

        ok &= report ("size", editor->getWidth() == 1160 && editor->getHeight() == 760,
                      juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));
        const auto origin = editor->getScreenPosition();
        if (const auto out = args.indexOf ("--out"); out > 0 && out + 1 < args.size())
            EditorCommands::saveScreen (editor->getScreenBounds(), juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1]));

        const auto typeImage = XScreen::grab ({ origin + dualTypeButton, origin + dualTypeButton + juce::Point<int> (1, 1) });
        const auto lit = typeImage.isValid() ? typeImage.getPixelAt (0, 0).getBrightness() : 0.0f;
        int blue = 0;
        const auto handle = colourCentre ((dualDisplay + origin).getIntersection ((juce::Rectangle<int> (44, 44) + origin).withCentre (origin + handleOneAtDefault)), filterOneBlue, blue);
        ok &= report ("opens on the dual page", lit > 0.7f && handle.has_value(),
                      "\"Dual\" button brightness " + juce::String (lit, 2) + ", filter 1 handle ink " + juce::String (blue));
        if (! handle)
            return 1;

        const auto corner = origin + dualDisplay.getPosition() - juce::Point<int> (40, 40);
        EditorCommands::drag (*handle, corner, 3);
        ok &= report ("right-button drag ignored", hostValue (*plugin, "Dual F1 Cutoff") > 0.99f,
                      "Dual F1 Cutoff " + juce::String (hostValue (*plugin, "Dual F1 Cutoff"), 3));

        EditorCommands::drag (*handle, corner, 1);
        const auto cutoff = hostValue (*plugin, "Dual F1 Cutoff");
        const auto reso = hostValue (*plugin, "Dual F1 Reso");
        ok &= report ("handle 1 to the top-left", std::abs (cutoff) < 1.0e-6f && std::abs (reso - 1.0f) < 1.0e-6f,
                      "Dual F1 Cutoff " + juce::String (cutoff, 3) + ", Dual F1 Reso " + juce::String (reso, 3));

        XScreen::moveTo (origin + juce::Point<int> (1100, 700));
        settle (100);
    }

    ok &= muteLowBandOnTheCrossoverPage (*plugin);
    ok &= dragThePadPointOnTheFormantPage (*plugin);
    ok &= raiseRootNoteOnTheResonatorPage (*plugin);
    plugin->releaseResources();
    return ok ? 0 : 1;
}
} // namespace EditorFilterScenario
