#include "EditorShaperStepScenario.h"

#include "EditorCommands.h"
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "EditorWindowSlotSteps.h"
#include "ShownEditor.h"
#include "XScreen.h"

#include <cmath>
#include <iostream>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Places at the design size 1160 x 760 (editor coordinates), for a rack of step sequencer 1
// and shaper 1: the units' Open buttons, and in the editor window over the upper row the step
// window's bars and its preset bar's dice, and the shaper window's Close.
const juce::Point<int> stepOpen (262, 388);
const juce::Point<int> shaperOpen (490, 391);
const juce::Rectangle<int> stepWindowBars (29, 75, 946, 157);
const juce::Point<int> stepWindowDice (1067, 77);
const juce::Point<int> shaperWindowClose (1131, 332);
const juce::Rectangle<int> upperRow (34, 92, 632, 172);
// The units' drag handles.
const juce::Point<int> stepHandle (64, 498);
const juce::Point<int> shaperHandle (310, 498);

// The shaper's free rate and its text's law: 1.0 Hz.
constexpr double shaperRate = 0.6;
const double shaperHz = 0.01 + (std::pow (300.0, shaperRate) - 1.0) / 299.0 * (10.005 - 0.01);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool check (const juce::String& what, bool ok, const juce::String& detail)
{
    std::cout << "shaperstep " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

/** A property of the saved filter section's tree, as text ("" when missing). */
juce::String savedFilterProperty (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    return hostedstate::savedAttribute (plugin, "filtermain", name);
}

/** A property of a unit's node in the saved modulation tree, as text ("" when missing). */
juce::String savedUnitProperty (juce::AudioPluginInstance& plugin, const juce::String& head, const juce::String& suffix)
{
    return hostedstate::savedAttribute (plugin, head, head + suffix);
}

/** The saved values of step sequencer 1's 16 steps, -1 for a missing one. */
std::vector<double> savedSteps (juce::AudioPluginInstance& plugin)
{
    std::vector<double> values;
    for (int i = 0; i < 16; ++i)
    {
        const auto text = savedUnitProperty (plugin, "M_E0_", i < 10 ? "l" + juce::String (i) : "m" + juce::String (i - 10));
        values.push_back (text.isEmpty() ? -1.0 : text.getDoubleValue());
    }
    return values;
}

/** Share of the area's pixels that differ between two grabs. */
float changedShare (const juce::Image& before, const juce::Image& after)
{
    if (! before.isValid() || ! after.isValid())
        return -1.0f;
    int changed = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    return (float) changed / (float) (after.getWidth() * after.getHeight());
}

juce::AudioBuffer<float> monoNoise (double seconds)
{
    const auto n = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (2, n);
    juce::Random random (23);
    for (int i = 0; i < n; ++i)
    {
        const auto x = 0.25f * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

/** One channel through two passes of the constant-peak biquad band-pass of Q 2 around 8 kHz. */
std::vector<float> highBand (const juce::AudioBuffer<float>& buffer)
{
    const auto w = juce::MathConstants<double>::twoPi * 8000.0 / rate;
    const auto alpha = std::sin (w) / 4.0, a0 = 1.0 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2.0 * std::cos (w) / a0, a2 = (1.0 - alpha) / a0;
    std::vector<float> out (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (auto& s : out)
        {
            const double x = s;
            const auto y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            s = (float) y;
        }
    }
    return out;
}

/** Whether the output's 8 kHz band stands within 12 dB of the input's, in 20 ms windows from
    skip seconds on. */
std::vector<bool> openWindows (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double skip)
{
    const auto in = highBand (input), out = highBand (output);
    const auto window = (int) (0.02 * rate);
    std::vector<bool> open;
    for (auto start = (size_t) (skip * rate); start + (size_t) window <= in.size(); start += (size_t) window)
    {
        double si = 0.0, so = 0.0;
        for (size_t i = start; i < start + (size_t) window; ++i)
            si += (double) in[i] * in[i], so += (double) out[i] * out[i];
        open.push_back (so > si * std::pow (10.0, -12.0 / 10.0));
    }
    return open;
}

/** The band opens once a shaper cycle, for the drawn quarter of it. */
bool followsTheShape (const std::vector<bool>& open)
{
    std::vector<size_t> openings;
    for (size_t i = 1; i < open.size(); ++i)
        if (open[i] && ! open[i - 1])
            openings.push_back (i);
    auto ok = openings.size() >= 3;
    juce::String detail = juce::String ((int) openings.size()) + " openings";
    for (size_t c = 1; c < openings.size(); ++c)
    {
        const auto period = (double) (openings[c] - openings[c - 1]) * 0.02;
        const auto share = (double) std::count (open.begin() + (long) openings[c - 1], open.begin() + (long) openings[c], true)
                           / (double) (openings[c] - openings[c - 1]);
        ok &= std::abs (period - 1.0 / shaperHz) < 0.05 && std::abs (share - 0.25) < 0.06;
        detail << ", period " << juce::String (period, 2) << " s open " << juce::String (share, 2);
    }
    return check ("8 kHz band follows the shaper's quarter each cycle", ok, detail);
}

/** A state whose rack holds step sequencer 1 and shaper 1, both on the SVF cutoff (300 Hz):
    assignment A the shaper, B the step sequencer, at full depth; the shaper draws high for the
    first quarter of its cycle. */
bool loadStartState (juce::AudioPluginInstance& plugin, float cutoffPosition)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto edited = hostedstate::edit (state, [cutoffPosition] (juce::XmlElement& root)
    {
        auto* filter = hostedstate::findTag (root, "filtermain");
        auto* mod = hostedstate::findTag (root, "modmain");
        if (filter == nullptr || mod == nullptr)
            return false;
        root.setAttribute ("A1_a0", cutoffPosition);
        mod->setAttribute ("M_Z0_b0", "MOD:250 290");
        auto* steps = mod->createNewChildElement ("M_E0_");
        for (int i = 0; i < 16; ++i)
            steps->setAttribute ("M_E0_" + (i < 10 ? "l" + juce::String (i) : "m" + juce::String (i - 10)), 0.5);
        steps->setAttribute ("M_E0_t5", 3);
        auto* shaper = mod->createNewChildElement ("M_F0_");
        shaper->setAttribute ("M_F0_k0", shaperRate);
        auto* shape = shaper->createNewChildElement ("editorvt");
        const float points[][3] = { { 0.0f, 1.0f, 0.0f }, { 0.25f, 1.0f, 0.0f }, { 0.251f, 0.0f, 0.0f }, { 0.999f, 0.0f, 0.0f } };
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k < 3; ++k)
                shape->setAttribute (juce::String ("M_F0_s_") + "xyc"[k] + juce::String (n), points[n - 1][k]);
        return true;
    });
    if (edited.isEmpty())
        return false;
    plugin.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}
} // namespace

namespace EditorShaperStepScenario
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
    OfflineRenderer renderer (*plugin, rate, blockSize);
    renderer.prepare (0);

    // The cutoff knob's position for 300 Hz: its logarithmic travel from 20 Hz to 22 kHz at 48 kHz.
    const auto cutoffPosition = (float) (std::log (300.0 / 20.0) / std::log (22000.0 / 20.0));
    if (! loadStartState (*plugin, cutoffPosition))
    {
        std::cerr << "error: the state holds no filter or modulation tree\n";
        return 1;
    }

    const ShownEditor shown (*plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return 1;
    settle (1200); // the rack recalls its units half a second after the editor opens
    const auto origin = editor->getScreenPosition();
    auto ok = check ("size", editor->getWidth() == 1160 && editor->getHeight() == 760,
                     juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));

    // Each unit's handle dragged onto a modulation slot of the cutoff knob: A the shaper, B the
    // step sequencer (sources are ModId + 1).
    EditorCommands::assignAtFullDepth (origin + shaperHandle, origin + EditorCommands::cutoffSlotA);
    EditorCommands::assignAtFullDepth (origin + stepHandle, origin + EditorCommands::cutoffSlotB);
    ok &= check ("handles dropped on the cutoff's slots, depths dragged up",
                 savedFilterProperty (*plugin, "A1_a1").getIntValue() == 29 && savedFilterProperty (*plugin, "A1_a3").getIntValue() == 25
                     && savedFilterProperty (*plugin, "A1_a2").getDoubleValue() > 0.99 && savedFilterProperty (*plugin, "A1_a4").getDoubleValue() > 0.99,
                 "A " + savedFilterProperty (*plugin, "A1_a1") + " depth " + savedFilterProperty (*plugin, "A1_a2") + ", B "
                     + savedFilterProperty (*plugin, "A1_a3") + " depth " + savedFilterProperty (*plugin, "A1_a4"));

    // Step sequencer 1's Open: its window lies over the upper row.
    const auto rowBefore = XScreen::grab (upperRow + origin);
    XScreen::click (origin + stepOpen);
    settle (500);
    const auto rowChange = changedShare (rowBefore, XScreen::grab (upperRow + origin));
    ok &= check ("step window opened", savedUnitProperty (*plugin, "M_E0_", "w0") == "1" && rowChange > 0.3f,
                 "w0 " + savedUnitProperty (*plugin, "M_E0_", "w0") + ", upper row changed " + juce::String (rowChange, 2));

    // A right click on the window's dice clears the steps: the shaper alone moves the cutoff.
    XScreen::button (origin + stepWindowDice, 3, true);
    settle (60);
    XScreen::button (origin + stepWindowDice, 3, false);
    settle (400);
    const auto cleared = savedSteps (*plugin);
    ok &= check ("dice right click clears the steps", std::all_of (cleared.begin(), cleared.end(), [] (double v) { return v == 0.0; })
                                                          && savedUnitProperty (*plugin, "M_E0_", "t5").getDoubleValue() == 0.0,
                 "step 0 " + juce::String (cleared[0]) + ", step 15 " + juce::String (cleared[15]));
    const auto input = monoNoise (4.5);
    ok &= followsTheShape (openWindows (input, renderer.render (input), 0.5));

    // A drag across the window's bars near their top raises every step: the band stays open.
    const auto y = stepWindowBars.getY() + 3;
    EditorCommands::drag (origin + juce::Point<int> (stepWindowBars.getX() + 2, y), origin + juce::Point<int> (stepWindowBars.getRight() - 3, y), 1);
    const auto raised = savedSteps (*plugin);
    ok &= check ("drag raises the steps", std::all_of (raised.begin(), raised.end(), [] (double v) { return v > 0.9; }),
                 "step 0 " + juce::String (raised[0], 3) + ", step 15 " + juce::String (raised[15], 3));
    const auto steady = monoNoise (2.0);
    const auto open = openWindows (steady, renderer.render (steady), 0.3);
    ok &= check ("8 kHz band open on raised steps", std::all_of (open.begin(), open.end(), [] (bool b) { return b; }),
                 juce::String ((int) std::count (open.begin(), open.end(), true)) + " of " + juce::String ((int) open.size()) + " windows open");

    // The shaper's Open takes the place; its Close gives it back.
    XScreen::click (origin + shaperOpen);
    settle (500);
    ok &= check ("shaper window replaces the step window",
                 savedUnitProperty (*plugin, "M_F0_", "w0") == "1" && savedUnitProperty (*plugin, "M_E0_", "w0") == "0",
                 "shaper w0 " + savedUnitProperty (*plugin, "M_F0_", "w0") + ", step w0 " + savedUnitProperty (*plugin, "M_E0_", "w0"));
    XScreen::click (origin + shaperWindowClose);
    settle (500);
    const auto rowAfter = changedShare (rowBefore, XScreen::grab (upperRow + origin));
    ok &= check ("shaper window closed", savedUnitProperty (*plugin, "M_F0_", "w0") == "0" && rowAfter < 0.1f,
                 "shaper w0 " + savedUnitProperty (*plugin, "M_F0_", "w0") + ", upper row changed " + juce::String (rowAfter, 2));

    // The grid window joins the two: each opening closes the open window through its owner.
    ok &= EditorWindowSlotSteps::run (*plugin, origin);

    return ok ? 0 : 1;
}
} // namespace EditorShaperStepScenario
