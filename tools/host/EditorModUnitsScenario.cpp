#include "EditorModUnitsScenario.h"

#include "EditorCommands.h"
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "ShownEditor.h"
#include "ToneBandTrace.h"
#include "XScreen.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Places at the design size 1160 x 760 (editor coordinates): the rack's units start at x 54,
// 17 apart, each its width factor times 166 wide; their upper part holds the display. The
// audio runs in real time, a tenth of a second at a time, so that the displays tick meanwhile.
const juce::Rectangle<int> lfo1Display (54, 374, 125, 60);
const juce::Rectangle<int> rnd1Display (196, 374, 135, 60);
const juce::Rectangle<int> env1Display (348, 374, 124, 45);
const juce::Rectangle<int> xy1Unit (489, 374, 116, 158);
const juce::Rectangle<int> twod1Display (622, 374, 110, 110);

/** A unit's output: its drag item (editor coordinates; the frame's handle, or the X item of the
    pad and of the 2D LFO), its name and its source number (its assign-menu channel + 1). */
struct Output
{
    juce::Point<int> item;
    const char* name;
    int source;
};
const Output lfo1 { { 64, 498 }, "LFO1", 1 };
const Output rnd1 { { 206, 498 }, "RND1", 9 };
const Output env1 { { 358, 498 }, "ENV1", 13 };
const Output xy1X { { 545, 477 }, "XY1 X", 17 };
const Output twod1X { { 758, 394 }, "2DLFO1 X", 33 };
/** The assign menu's rows: "Clear", "LFO1", "RND1", "ENVF1", "XY PAD X1", "XY PAD Y1", "2DLFO X1". */
constexpr int twod1XMenuRow = 6;

// The units' free rates: the LFO's and the 2D LFO's cycles, the random unit's steps.
constexpr double lfoRate = 0.6, twodRate = 0.5, rndRate = 0.7;
/** The random unit's Output, which keeps the cutoff it sets below about 8 kHz, where the band's
    level tells each step apart. */
constexpr double rndOutput = 0.5;
/** The envelope follower's In Gain: +12 dB, so that a burst of the tone takes it near the top. */
constexpr double envInGain = 0.75;
/** The SVF low-pass's cutoff knob, low enough to shut the band, which each unit opens. */
constexpr double cutoffPosition = 0.3;
constexpr double toneAmplitude = 0.25;

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool check (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "modunits " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

int changedPixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid())
        return -1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

/** The pad's bounds (editor coordinates), from its dark frame around the unit's middle: the
    frame is drawn one pixel inside the pad. */
juce::Rectangle<int> findPad (juce::Component& editor)
{
    const auto image = XScreen::grab (xy1Unit + editor.getScreenPosition());
    if (! image.isValid())
        return {};
    // The pad's 0xff1f1f1f against the unit's lighter body; clear of the centre cross.
    const auto isPad = [&] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < 0.18f; };
    const int cx = image.getWidth() / 2 + 6;
    int top = -1;
    for (int y = 0; y < image.getHeight() && top < 0; ++y)
        if (isPad (cx, y) && isPad (cx, y + 1) && isPad (cx, y + 2))
            top = y;
    if (top < 0)
        return {};
    const int cy = top + 20;
    int left = cx, right = cx;
    while (left > 0 && isPad (left - 1, cy)) --left;
    while (right < image.getWidth() - 1 && isPad (right + 1, cy)) ++right;
    // The pad is as tall as it is wide plus 3.5 % of its height (1 to 6 px).
    const int width = right + 2 - (left - 1);
    const int height = width + juce::jlimit (1, 6, (int) (0.035f * (float) (width + 2)));
    return juce::Rectangle<int> (left - 1, top - 1, width, height) + xy1Unit.getPosition();
}

double xyProperty (juce::AudioPluginInstance& plugin, const char* letter)
{
    return hostedstate::savedAttribute (plugin, "M_D0_", juce::String ("M_D0_") + letter).getDoubleValue();
}

/** Noise on both channels, the same each call: the displays' input. */
juce::AudioBuffer<float> noise (double seconds)
{
    juce::AudioBuffer<float> buffer (2, (int) (seconds * rate));
    juce::Random random (7);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto x = 0.25f * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

/** The tone's gain through the plug-in, window by window, from skip seconds on. */
std::vector<double> toneGains (OfflineRenderer& renderer, double seconds, double skip,
                               const std::function<double (double)>& amplitude = [] (double) { return toneAmplitude; })
{
    const auto input = ToneBandTrace::tone (seconds, rate, amplitude);
    auto gains = ToneBandTrace::gainsDb (input, renderer.render (input), rate);
    gains.erase (gains.begin(), gains.begin() + juce::jmin ((long) gains.size(), (long) (skip / ToneBandTrace::windowSeconds)));
    return gains;
}

double mean (const std::vector<double>& trace, double from, double to)
{
    const auto first = (size_t) (from / ToneBandTrace::windowSeconds), last = (size_t) (to / ToneBandTrace::windowSeconds);
    double sum = 0.0;
    for (auto i = first; i < last && i < trace.size(); ++i)
        sum += trace[i];
    return last > first ? sum / (double) (last - first) : 0.0;
}

juce::String dB (double level) { return juce::String (level, 1) + " dB"; }

/** The free rate in Hz the units' rate control gives for a position. */
double freeRateHz (double position)
{
    return 0.01 + 19.99 * (std::pow (300.0, position) - 1.0) / 299.0;
}

/** Drags the output handle at item (editor coordinates) onto the cutoff's slot A at full depth
    and checks that the filter section saved the source. */
bool assign (juce::Component& editor, juce::AudioPluginInstance& plugin, const Output& output)
{
    const auto origin = editor.getScreenPosition();
    EditorCommands::assignAtFullDepth (origin + output.item, origin + EditorCommands::cutoffSlotA);
    const auto source = hostedstate::savedAttribute (plugin, "filtermain", "A1_a1");
    const auto depth = hostedstate::savedAttribute (plugin, "filtermain", "A1_a2");
    return check ("dragged onto the cutoff", source.getIntValue() == output.source && depth.getDoubleValue() > 0.99,
                  juce::String (output.name) + ": source " + source + ", depth " + depth);
}

/** The band rises once a cycle of the unit's rate: the spacing of its rises is the period. */
bool followsCycles (OfflineRenderer& renderer, const char* name, double hz)
{
    constexpr double seconds = 3.0;
    const auto gains = toneGains (renderer, seconds + 0.5, 0.5);
    const auto rises = ToneBandTrace::risingCrossings (gains);
    const auto period = ToneBandTrace::meanSpacing (rises);
    const auto [low, high] = std::minmax_element (gains.begin(), gains.end());
    const auto expectedRises = seconds * hz;
    return check ("8 kHz band rises once a cycle",
                  std::abs (period * hz - 1.0) < 0.03 && std::abs ((double) rises.size() - expectedRises) <= 1.0 && *high - *low > 20.0,
                  juce::String (name) + ": period " + juce::String (period, 3) + " s against " + juce::String (1.0 / hz, 3) + " s, "
                      + juce::String ((int) rises.size()) + " rises in " + juce::String (seconds, 1) + " s, band " + dB (*low) + " to "
                      + dB (*high));
}

/** The band holds a level for each step of the unit's rate and jumps between steps. */
bool holdsSteps (OfflineRenderer& renderer, double hz)
{
    const auto steps = ToneBandTrace::heldSteps (toneGains (renderer, 3.5, 0.5), 1.0);
    // The filter takes its modulation once a block, and a jump is placed to within a window at
    // either end.
    const auto slack = (double) blockSize / rate + 2.0 * ToneBandTrace::windowSeconds;
    auto onTheBeat = ! steps.lengths.empty();
    double span = 0.0, beatsInSpan = 0.0, widestSpread = 0.0;
    juce::String lengths;
    for (size_t i = 0; i < steps.lengths.size(); ++i)
    {
        // Two steps alike leave no jump between them: a multiple of the step, whose level may
        // creep between the two.
        const auto length = steps.lengths[i];
        const auto beats = std::round (length * hz);
        onTheBeat &= beats >= 1.0 && std::abs (length - beats / hz) < slack;
        span += length;
        beatsInSpan += beats;
        if (beats == 1.0)
            widestSpread = juce::jmax (widestSpread, steps.spreads[i]);
        lengths << juce::String (length, 3) << " ";
    }
    const auto meanStep = beatsInSpan > 0.0 ? span / beatsInSpan : 0.0;
    const auto [lowest, highest] = std::minmax_element (steps.levels.begin(), steps.levels.end());
    const auto range = steps.levels.empty() ? juce::String() : " from " + dB (*lowest) + " to " + dB (*highest);
    return check ("8 kHz band held in steps",
                  onTheBeat && std::abs (meanStep * hz - 1.0) < 0.02 && steps.lengths.size() >= 5 && steps.distinctLevels (1.0) >= 3
                      && widestSpread < 1.0,
                  juce::String ((int) steps.lengths.size()) + " jumps " + lengths.trimEnd() + " s apart, a step " + juce::String (meanStep, 3)
                      + " s against " + juce::String (1.0 / hz, 3) + " s; " + juce::String (steps.distinctLevels (1.0))
                      + " levels" + range + ", each step held within " + dB (widestSpread));
}

/** Seconds from the window at time from until the trace first passes level (upwards when rising),
    or -1 when it does not before time to. */
double timeToPass (const std::vector<double>& trace, double level, bool rising, double from, double to)
{
    for (auto i = (size_t) (from / ToneBandTrace::windowSeconds); i < trace.size() && (double) i * ToneBandTrace::windowSeconds < to; ++i)
        if (rising ? trace[i] >= level : trace[i] <= level)
            return (double) i * ToneBandTrace::windowSeconds - from;
    return -1.0;
}

/** Loud bursts of the tone between quiet stretches: the band opens with each burst and shuts in
    the stretch after it, the envelope's Rise 0 % and Fall 30 % apart. */
bool followsBursts (OfflineRenderer& renderer)
{
    // Each burst starts a cycle, which ends quiet; a quiet lead-in shuts the band first.
    constexpr double cycle = 0.6, burst = 0.25, leadIn = cycle - burst;
    constexpr int bursts = 4;
    const auto gains = toneGains (renderer, leadIn + cycle * bursts, 0.0, [] (double t)
    { return t >= leadIn && std::fmod (t - leadIn, cycle) < burst ? toneAmplitude : toneAmplitude * 0.01; });
    auto ok = true;
    juce::String detail;
    for (int k = 0; k < bursts; ++k)
    {
        const auto start = leadIn + k * cycle, end = start + burst;
        const auto inBurst = mean (gains, start + 0.5 * burst, end);
        const auto after = mean (gains, start + cycle - 0.15, start + cycle);
        const auto midway = 0.5 * (inBurst + after);
        const auto opens = timeToPass (gains, midway, true, start, end);
        const auto shuts = timeToPass (gains, midway, false, end, start + cycle);
        ok &= inBurst > after + 20.0 && opens >= 0.0 && opens < 0.03 && shuts > opens;
        detail << (k > 0 ? "; " : "") << "burst " << dB (inBurst) << " open after " << juce::roundToInt (opens * 1000.0) << " ms, shut "
               << juce::roundToInt (shuts * 1000.0) << " ms after it to " << dB (after);
    }
    return check ("8 kHz band opens with each burst", ok, detail);
}
} // namespace

namespace EditorModUnitsScenario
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

    // A saved rack of LFO 1, random 1, envelope follower 1, XY pad 1 and 2D LFO 1 at their set
    // rates; the SVF low-pass low, nothing on its cutoff yet.
    const auto loaded = hostedstate::loadEdited (*plugin, [] (juce::XmlElement& document)
    {
        auto* mod = hostedstate::findTag (document, "modmain");
        if (mod == nullptr || hostedstate::findTag (document, "filtermain") == nullptr)
            return false;
        mod->setAttribute ("M_Z0_b0", "MOD:10 90 130 170 330");
        document.setAttribute ("A1_a0", cutoffPosition);
        mod->createNewChildElement ("M_A0_")->setAttribute ("M_A0_k0", lfoRate);
        auto* rnd = mod->createNewChildElement ("M_B0_");
        rnd->setAttribute ("M_B0_k0", rndRate);
        rnd->setAttribute ("M_B0_m0", rndOutput);
        mod->createNewChildElement ("M_C0_")->setAttribute ("M_C0_d0", envInGain);
        mod->createNewChildElement ("M_G0_")->setAttribute ("M_G0_k0", twodRate);
        return true;
    });
    if (! loaded)
        return 1;
    OfflineRenderer renderer (*plugin, rate, blockSize);
    renderer.prepare (400);

    const ShownEditor window (*plugin);
    auto* editor = window.getEditor();
    if (editor == nullptr)
        return 1;
    EditorCommands::waitUntilDrawn (*editor);
    settle (1000); // the rack recalls its units half a second after the editor opens
    if (! check ("size", editor->getWidth() == 1160 && editor->getHeight() == 760,
                 juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight())))
        return 1;

    // The displays follow the engines while audio runs (the message loop turning meanwhile).
    const auto origin = editor->getScreenPosition();
    const juce::Rectangle<int> displays[] { lfo1Display, rnd1Display, env1Display, twod1Display };
    const char* names[] { "LFO1", "RND1", "ENV1", "2DLFO1" };
    juce::Image before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = XScreen::grab (displays[i] + origin);
    const auto chunk = noise (0.1);
    for (int i = 0; i < 15; ++i)
    {
        renderer.render (chunk);
        settle (100);
    }
    auto ok = true;
    for (int i = 0; i < 4; ++i)
    {
        const auto changed = changedPixels (before[i], XScreen::grab (displays[i] + origin));
        ok &= check ("display moves", changed > 20, juce::String (names[i]) + ": " + juce::String (changed) + " pixels changed");
    }

    // One unit at a time on the cutoff's first slot, each moving the band its own way.
    ok &= assign (*editor, *plugin, lfo1) && followsCycles (renderer, lfo1.name, freeRateHz (lfoRate));
    ok &= assign (*editor, *plugin, rnd1) && holdsSteps (renderer, freeRateHz (rndRate));
    ok &= assign (*editor, *plugin, env1) && followsBursts (renderer);
    ok &= assign (*editor, *plugin, twod1X) && followsCycles (renderer, twod1X.name, freeRateHz (twodRate));
    ok &= assign (*editor, *plugin, xy1X);

    // The pad's X as the pointer moves its point: left edge, middle, past the right edge.
    const auto pad = findPad (*editor);
    if (! check ("pad found", pad.getWidth() > 40 && pad.getHeight() > 40, pad.toString()))
        return 1;
    const auto bandNow = [&renderer] { return mean (toneGains (renderer, 0.5, 0.3), 0.0, 0.2); };

    XScreen::click (origin + pad.getPosition());
    settle (300);
    const auto x0 = xyProperty (*plugin, "c0"), y0 = xyProperty (*plugin, "d0");
    ok &= check ("press at the top-left corner", x0 == 0.0 && y0 == 1.0, "X " + juce::String (x0) + ", Y " + juce::String (y0));
    const auto shut = bandNow();

    XScreen::click (origin + pad.getCentre());
    settle (300);
    const auto xMid = xyProperty (*plugin, "c0");
    const auto middle = bandNow();

    XScreen::drag (origin + pad.getCentre(), origin + pad.getBottomRight() + juce::Point<int> (30, 30), 12);
    settle (300);
    const auto x1 = xyProperty (*plugin, "c0"), y1 = xyProperty (*plugin, "d0");
    ok &= check ("drag past the right and bottom edges", x1 == 1.0 && y1 == 0.0, "X " + juce::String (x1) + ", Y " + juce::String (y1));
    const auto open = bandNow();
    ok &= check ("8 kHz band follows X", middle > shut + 10.0 && open > middle + 10.0,
                 "X 0: " + dB (shut) + ", X " + juce::String (xMid, 2) + ": " + dB (middle) + ", X 1: " + dB (open));

    // The same slot's assign menu, opened with a right click: its "2DLFO X1" row.
    const auto picked = EditorCommands::pickFromAssignMenu (origin + EditorCommands::cutoffSlotA, twod1XMenuRow);
    const auto source = hostedstate::savedAttribute (*plugin, "filtermain", "A1_a1");
    ok &= check ("picked from the assign menu", picked && source.getIntValue() == twod1X.source, "2DLFO X1: source " + source)
          && followsCycles (renderer, twod1X.name, freeRateHz (twodRate));

    const auto outIndex = args.indexOf ("--out");
    if (outIndex > 0 && outIndex + 1 < args.size())
        EditorCommands::saveScreen (editor->getScreenBounds(), juce::File::getCurrentWorkingDirectory().getChildFile (args[outIndex + 1]));

    return ok ? 0 : 1;
}
} // namespace EditorModUnitsScenario
