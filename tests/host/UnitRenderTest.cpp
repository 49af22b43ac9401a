// The built plug-in in a real host, driven the way hosts export offline: a state is loaded and
// rendered at once, as fast as possible, without the message loop turning between the load and
// the render or during it. Whatever the audio does must already be right then.
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "dsp/TransferEstimate.h"
#include "support/RackOrderText.h"
#include "support/RampDifferences.h"
#include "support/RingFrequency.h"
#include "support/SineFit.h"
#include "support/SvfEngineFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
juce::File bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
/** The start-up gate passes 300 ms on unprocessed: 28 whole blocks, and the 29th opens it. */
constexpr int untouchedSamples = 28 * blockSize;
constexpr int firstProcessedSample = 29 * blockSize;

using Edit = std::function<void (juce::XmlElement& root)>;

/** A fresh instance of the bundle, prepared without the message loop turning. */
class HostedPlugin
{
public:
    /** hostBlockSize: the block size the host prepares and renders with; hostBpm: the tempo of
        a host transport playing from the first sample, or 0 for a host without one. */
    explicit HostedPlugin (int hostBlockSize = blockSize, double hostBpm = 0.0)
    {
        juce::String error;
        plugin = loader.load (bundle, rate, hostBlockSize, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());
        renderer = std::make_unique<OfflineRenderer> (*plugin, rate, hostBlockSize);
        if (hostBpm > 0.0)
            renderer->playTransport (hostBpm);
        renderer->prepare (0);
    }

    /** Loads the instance's own state with our document edited, as a host restores a project. */
    void loadEdited (const Edit& editFn)
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        const auto edited = hostedstate::edit (state, [&editFn] (juce::XmlElement& root)
        {
            editFn (root);
            return true;
        });
        ASSERT_FALSE (edited.isEmpty()) << "no document of ours in the host's state";
        plugin->setStateInformation (edited.getData(), (int) edited.getSize());
    }

    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        return renderer->render (input, OfflineRenderer::MessageLoop::untouched);
    }

    /** The latency the plug-in reports to the host, in samples. The plug-in tells of a change
        from its message thread, and an LV2 host reads it after the next block: the message
        loop turns, then one more block runs. */
    int reportedLatency()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        render (silence);
        return plugin->getLatencySamples();
    }

    /** A parameter as the plug-in itself saves it. */
    double savedParameter (const char* id) const
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        const auto document = hostedstate::document (state);
        return document != nullptr ? document->getDoubleAttribute (id, -1.0) : -1.0;
    }

private:
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<OfflineRenderer> renderer;
};

/** Sets a property of the named state tree (a child of the document's root). */
void setTreeProperty (juce::XmlElement& root, const char* tree, const char* property, const juce::var& value)
{
    auto* element = hostedstate::findTag (root, tree);
    ASSERT_NE (element, nullptr) << tree;
    element->setAttribute (property, value.toString());
}

/** Sets a property of a rack unit's node in its rack's tree ("fxmain" or "modmain", the node
    named by the unit's parameter head), creating the node when the state has none. */
void setUnitProperty (juce::XmlElement& root, const char* head, const char* letterAndDigit, double value,
                      const char* rackTree = "fxmain")
{
    auto* rack = hostedstate::findTag (root, rackTree);
    ASSERT_NE (rack, nullptr);
    auto* unit = rack->getChildByName (head);
    if (unit == nullptr)
        unit = rack->createNewChildElement (head);
    unit->setAttribute (juce::String (head) + letterAndDigit, value);
}

/** The same white noise on both channels. */
juce::AudioBuffer<float> monoNoise (double seconds, float level)
{
    const auto n = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (2, n);
    juce::Random random (23);
    for (int i = 0; i < n; ++i)
    {
        const auto x = level * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return std::sqrt (sum / juce::jmax (1, length));
}

/** One channel through a fourth-order band-pass around centre: two passes of the textbook
    constant-peak biquad band-pass of Q 2. */
juce::AudioBuffer<float> band (const juce::AudioBuffer<float>& buffer, int channel, double centre)
{
    const auto w = juce::MathConstants<double>::twoPi * centre / rate;
    const auto alpha = std::sin (w) / (2.0 * 2.0);
    const auto a0 = 1.0 + alpha;
    const double b[] = { alpha / a0, 0.0, -alpha / a0 }, a[] = { -2.0 * std::cos (w) / a0, (1.0 - alpha) / a0 };

    juce::AudioBuffer<float> out (1, buffer.getNumSamples());
    out.copyFrom (0, 0, buffer, channel, 0, buffer.getNumSamples());
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const double x = out.getSample (0, i);
            const auto y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            out.setSample (0, i, (float) y);
        }
    }
    return out;
}

double toDb (double ratio) { return 20.0 * std::log10 (juce::jmax (ratio, 1.0e-12)); }

/** The power gain in dB that white noise through a cookbook peaking bell (f0, Q, dB) shows
    through band() around centre: both responses evaluated on a fine frequency grid. */
double bellGainOverBand (double f0, double q, double db, double centre)
{
    const auto biquad = [] (const double (&b)[3], const double (&a)[3], double f)
    {
        const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * f / rate);
        return std::norm ((b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z));
    };
    const auto bell = [f0, q, db]
    {
        const auto A = std::pow (10.0, db / 40.0), w = juce::MathConstants<double>::twoPi * f0 / rate;
        const auto alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
        return std::pair { std::array { 1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A }, std::array { 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A } };
    }();
    const auto w = juce::MathConstants<double>::twoPi * centre / rate, alpha = std::sin (w) / 4.0;
    const double bb[3] = { alpha, 0.0, -alpha }, ba[3] = { 1.0 + alpha, -2.0 * std::cos (w), 1.0 - alpha };
    double eb[3], ea[3];
    std::copy (bell.first.begin(), bell.first.end(), eb);
    std::copy (bell.second.begin(), bell.second.end(), ea);

    double weighted = 0.0, total = 0.0;
    for (double f = 1.0; f < 0.5 * rate; f += 1.0)
    {
        const auto weight = std::pow (biquad (bb, ba, f), 2.0); // band() runs its band-pass twice
        weighted += weight * biquad (eb, ea, f);
        total += weight;
    }
    return 10.0 * std::log10 (weighted / total);
}

TEST (HostedOfflineRender, LoadedStateIsRenderedFromTheFirstBlockAfterTheStartUpGate)
{
    // SVF low-pass realised at 1 kHz (mapped 500 Hz); the utility unit after it, panned hard
    // right: its left output is silence.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 0, 34 }));
        setUnitProperty (root, "F_I0_", "d0", 1.0);
    });

    const auto input = monoNoise (10.0, 0.25f);
    const auto output = host.render (input);

    // Passed on unprocessed while the gate is closed, delayed by the latency the host is told.
    const auto latency = host.reportedLatency();
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < untouchedSamples; ++i)
            ASSERT_EQ (output.getSample (ch, i), i < latency ? 0.0f : input.getSample (ch, i - latency)) << "sample " << i;

    // The utility is in the chain from the first processed block: the pan has begun to move.
    EXPECT_LT (rms (output, 0, firstProcessedSample, blockSize), 0.95 * rms (output, 1, firstProcessedSample, blockSize));

    // From half a second on, in every half second: filtered at 1 kHz, left silent.
    const auto lowIn = band (input, 1, 150.0), highIn = band (input, 1, 8000.0);
    const auto lowOut = band (output, 1, 150.0), highOut = band (output, 1, 8000.0);
    const auto window = (int) (0.5 * rate);
    for (int start = window; start + window <= input.getNumSamples(); start += window)
    {
        const auto when = juce::String (start / rate, 1) + " s";
        EXPECT_NEAR (toDb (rms (lowOut, 0, start, window) / rms (lowIn, 0, start, window)), 0.0, 1.0) << when;
        EXPECT_LT (toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window)), -25.0) << when;
        EXPECT_LT (rms (output, 0, start, window), 1.0e-3 * rms (output, 1, start, window)) << when;
    }
}

TEST (HostedOfflineRender, DelaysEchoAnImpulseAtTheirTimeWithTheirFeedbackSign)
{
    // A delay alone in the rack, its time knob at 1 (one second), feedback 0.5, fully wet at
    // unity input level: an impulse comes back after 1 s and again after 2 s. The simple delay
    // subtracts its feedback (the echoes alternate in sign); the grain delay, its grain off,
    // adds it.
    struct Row
    {
        const char* head;
        int fxId;
        bool sameSign;
    };
    for (const auto& row : { Row { "F_B0_", 1, false }, Row { "F_B1_", 2, true } })
    {
        SCOPED_TRACE (row.head);
        HostedPlugin host;
        host.loadEdited ([&row] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ row.fxId }));
            setUnitProperty (root, row.head, "h0", 0.0);
            setUnitProperty (root, row.head, "k0", 1.0);
            setUnitProperty (root, row.head, "l0", 0.5);
            setUnitProperty (root, row.head, "m0", 1.0);
            setUnitProperty (root, row.head, "u0", 60.0 / 66.0);
            setUnitProperty (root, row.head, "t0", 0.0);
            setUnitProperty (root, row.head, "g0", 1.0); // the loop's low-pass open
        });

        // After the 10 ms in which a new delay's input level ramps up from silence.
        const auto impulseAt = firstProcessedSample + 1000;
        juce::AudioBuffer<float> input (2, impulseAt + (int) (2.5 * rate));
        input.clear();
        input.setSample (0, impulseAt, 1.0f);
        input.setSample (1, impulseAt, 1.0f);
        const auto output = host.render (input);

        auto peakAfter = [&output, impulseAt] (double seconds)
        {
            const auto centre = impulseAt + (int) (seconds * rate);
            auto best = centre - 200;
            for (int i = centre - 200; i <= centre + 200; ++i)
                if (std::abs (output.getSample (0, i)) > std::abs (output.getSample (0, best)))
                    best = i;
            return std::make_pair (best - impulseAt, output.getSample (0, best));
        };
        const auto [first, firstValue] = peakAfter (1.0);
        const auto [second, secondValue] = peakAfter (2.0);
        EXPECT_NEAR (first, 48000, 1);
        EXPECT_NEAR (second, 96000, 1);
        EXPECT_GT (std::abs (firstValue), 0.5f);
        EXPECT_GT (std::abs (secondValue), 0.2f);
        EXPECT_EQ ((firstValue > 0.0f) == (secondValue > 0.0f), row.sameSign) << firstValue << " then " << secondValue;
    }
}

TEST (HostedOfflineRender, FilterTypesAndTheLadderUnitShapeTheRenderedResponse)
{
    // Each row edits a saved state: the filter section alone with another filter type, or the
    // ladder unit alone in the rack. Measured from half a second on: the output's level against
    // the input's through narrow band-passes around two frequencies.
    struct Band
    {
        double hz, lowestDb, highestDb;
    };
    struct Row
    {
        const char* name;
        Edit edit;
        std::array<Band, 2> bands;
    };

    const auto filterAlone = [] (juce::XmlElement& root, int type)
    {
        root.setAttribute ("A0_e0", type);
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 0 }));
    };
    const auto ladderAlone = [] (juce::XmlElement& root, int mode)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 16 }));
        // 20 · 1100^c = 500 Hz, realised at 1 kHz by the oversampled ladder.
        setUnitProperty (root, "F_D1_", "c0", std::log (25.0) / std::log (1100.0));
        setUnitProperty (root, "F_D1_", "f0", mode);
    };

    const Row rows[] = {
        // Splits at 334 Hz and 2.2 kHz; muting the low band leaves 150 Hz to the mid band's skirt.
        { "Xover, low band muted",
          [&] (juce::XmlElement& root)
          {
              filterAlone (root, 3);
              setTreeProperty (root, "filtermain", "A4_r0", 1);
          },
          { { { 150.0, -100.0, -15.0 }, { 8000.0, -1.0, 1.5 } } } },
        // 0.5 · (x + low-pass (x)): the highs at half level.
        { "Dual, F1 a 1 kHz low-pass in parallel with F2 off",
          [&] (juce::XmlElement& root)
          {
              filterAlone (root, 2);
              root.setAttribute ("A3_d0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
              root.setAttribute ("A3_q0", 1);
          },
          { { { 150.0, -1.0, 1.0 }, { 8000.0, -7.0, -5.0 } } } },
        // Bands at 325 Hz, 630 Hz and 1.2 kHz on the default range.
        { "3BP", [&] (juce::XmlElement& root) { filterAlone (root, 1); }, { { { 630.0, -4.0, 4.0 }, { 8000.0, -100.0, -10.0 } } } },
        { "Ladder unit, 24 dB low-pass at 1 kHz", [&] (juce::XmlElement& root) { ladderAlone (root, 0); },
          { { { 150.0, -1.5, 1.5 }, { 8000.0, -100.0, -40.0 } } } },
        { "Ladder unit, 24 dB high-pass at 1 kHz", [&] (juce::XmlElement& root) { ladderAlone (root, 2); },
          { { { 150.0, -100.0, -30.0 }, { 8000.0, -1.5, 3.0 } } } },
    };

    const auto input = monoNoise (2.0, 0.1f);
    const auto from = (int) (0.5 * rate), length = input.getNumSamples() - from;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        HostedPlugin host;
        host.loadEdited (row.edit);
        const auto output = host.render (input);

        for (const auto& b : row.bands)
        {
            const auto in = band (input, 0, b.hz), out = band (output, 0, b.hz);
            const auto db = toDb (rms (out, 0, from, length) / rms (in, 0, from, length));
            EXPECT_GE (db, b.lowestDb) << b.hz << " Hz";
            EXPECT_LE (db, b.highestDb) << b.hz << " Hz";
        }
    }
}

TEST (HostedOfflineRender, StepSequencerOpensTheFilterOnEveryOtherStep)
{
    // SVF low-pass realised at 1 kHz; the first step sequencer, alone in the modulation rack,
    // plays steps 0 and 1 with values 0 and 1, one per half bar (1 s at the 120 bpm of a host
    // without transport), and pushes the cutoff to its top at full depth on step 1. The steps
    // count from the first processed block; the 8 kHz band is shut on step 0 and open on step 1.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
        setTreeProperty (root, "filtermain", "A1_a1", 25);
        setTreeProperty (root, "filtermain", "A1_a2", 1.0);
        setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ 24 }));
        // Range 0..1, half-bar steps, step values 0 and 1.
        const std::pair<const char*, double> stepSeqProperties[] = { { "d0", 0.0 }, { "e0", 1.0 }, { "j0", 8.0 },
                                                                     { "l0", 0.0 }, { "l1", 1.0 } };
        for (const auto& [letter, value] : stepSeqProperties)
            setUnitProperty (root, "M_E0_", letter, value, "modmain");
    });

    const auto input = monoNoise (6.5, 0.25f);
    const auto output = host.render (input);

    const auto highIn = band (input, 1, 8000.0), highOut = band (output, 1, 8000.0);
    const auto window = (int) (0.6 * rate);
    for (int step = 0; step < 6; ++step)
    {
        const auto start = firstProcessedSample + (int) ((step + 0.2) * rate);
        const auto gainDb = toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window));
        if (step % 2 == 0)
            EXPECT_LT (gainDb, -25.0) << "step " << step;
        else
            EXPECT_NEAR (gainDb, 0.0, 3.0) << "step " << step;
    }
}

namespace
{
/** Renders silence with a Hann-windowed sine burst of 16 periods at `hz` on both channels from
    `burstStart`, and expects both channels to ring on at hz, within 5 cents, from `ringDelay`
    samples after the burst. */
void expectRingAt (HostedPlugin& host, double hz, int burstStart, int ringDelay)
{
    juce::AudioBuffer<float> input (2, burstStart + ringDelay + (int) rate);
    input.clear();
    const auto burst = ringtest::hannBurst (hz / rate, 16, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        input.copyFrom (ch, burstStart, burst.data(), (int) burst.size());
    const auto output = host.render (input);

    const auto ringFrom = burstStart + (int) burst.size() + ringDelay;
    EXPECT_GT (rms (output, 0, ringFrom, (int) (0.02 * rate)), 1.0e-3) << "ringing after the burst";
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto measured = rate * ringtest::ringFrequency (output.getReadPointer (ch), ringFrom, output.getNumSamples(), hz / rate);
        EXPECT_NEAR (ringtest::cents (measured, hz), 0.0, 5.0) << measured << " Hz, channel " << ch;
    }
}
} // namespace

TEST (HostedOfflineRender, ResonatorFilterRingsAtItsNote)
{
    // The resonator type, fully wet, resonator 1 alone at pitch 60 with fine at its centre (note
    // 71, B4, 493.88 Hz: the centre is a semitone down), no damping: after a burst at the note the
    // string rings on at it. The resonators reach their loop gain over 48 blocks (their 1 ms
    // ramps step once per block), so the burst comes a second after the start-up gate.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 0 }));
        root.setAttribute ("A0_e0", 5.0);
        root.setAttribute ("A0_f0", 1.0);
        root.setAttribute ("A6_b0", 60.0);
        root.setAttribute ("A6_y0", 1.0);
        for (const auto* unit : { "A6_a1", "A6_a2", "A6_a3", "A6_a4" })
            root.setAttribute (unit, 0.0);
        setTreeProperty (root, "filtermain", "A6_c0", 0.5);
    });

    expectRingAt (host, 440.0 * std::pow (2.0, 2.0 / 12.0), (int) (1.5 * rate), (int) (0.002 * rate));
}

TEST (HostedOfflineRender, ResonatorDelayRingsAtItsNote)
{
    // The resonator delay alone in the rack, its time knob at 1 (one second), no feedback, fully
    // wet at unity input level; its string at note 69 (A4) with fine at its centre, a one-second
    // decay and the default colour. A burst at the note comes back a second later still ringing
    // at 440 Hz.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 3 }));
        for (const auto& [letter, value] : { std::pair { "h0", 0.0 }, { "k0", 1.0 }, { "l0", 0.0 }, { "m0", 1.0 },
                                             { "u0", 60.0 / 66.0 }, { "t0", 1.0 }, { "p0", 57.0 }, { "q0", 0.5 },
                                             { "r0", 1.0 } })
            setUnitProperty (root, "F_B2_", letter, value);
    });

    expectRingAt (host, 440.0, (int) (1.0 * rate), (int) rate + (int) (0.002 * rate));
}

TEST (HostedOfflineRender, VowelUnitLetsItsFormantsThrough)
{
    // The vowel unit alone in the rack, vowel "A" for men, fully wet: noise comes out strong
    // around its first formants (730 and 1090 Hz) and weak far above its third (2440 Hz).
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 18 }));
        setUnitProperty (root, "F_D3_", "a0", 1.0);
        setUnitProperty (root, "F_D3_", "c0", 0.0);
        setUnitProperty (root, "F_D3_", "f0", 1.0);
        setUnitProperty (root, "F_D3_", "h0", 0.0);
    });

    const auto input = monoNoise (3.0, 0.25f);
    const auto output = host.render (input);

    const auto from = (int) (1.0 * rate), length = (int) (1.5 * rate);
    const auto gainAround = [&] (double centre)
    {
        return toDb (rms (band (output, 0, centre), 0, from, length) / rms (band (input, 0, centre), 0, from, length));
    };
    const auto formants = gainAround (900.0), farAbove = gainAround (6000.0);
    EXPECT_GT (formants, 0.0);
    EXPECT_GT (formants - farAbove, 15.0) << "formants " << formants << " dB, 6 kHz " << farAbove << " dB";
}

TEST (HostedOfflineRender, ThreeBandEqLiftsItsMidBandOnNoise)
{
    // The three-band EQ alone in the rack, its bell at 1 kHz (220 · 25^v Hz) raised by 10 dB:
    // noise around 8 kHz comes out as it went in; noise around 1 kHz as much louder as the
    // textbook bell (Q 0.71) is on average over the measuring band.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 17 }));
        setUnitProperty (root, "F_D2_", "d0", std::log (1000.0 / 220.0) / std::log (25.0));
        setUnitProperty (root, "F_D2_", "g0", 1.0);
    });

    const auto input = monoNoise (3.0, 0.1f);
    const auto output = host.render (input);

    const auto start = (int) (1.0 * rate), length = (int) (2.0 * rate);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto midGain = rms (band (output, ch, 1000.0), 0, start, length) / rms (band (input, ch, 1000.0), 0, start, length);
        const auto highGain = rms (band (output, ch, 8000.0), 0, start, length) / rms (band (input, ch, 8000.0), 0, start, length);
        EXPECT_NEAR (toDb (midGain), bellGainOverBand (1000.0, 0.71, 10.0, 1000.0), 0.2) << "channel " << ch;
        EXPECT_NEAR (toDb (highGain), 0.0, 0.5) << "channel " << ch;
    }
}

/** A band (two passes of a band-pass of Q 2 at hz) of the output against the input's, in dB,
    in 25 ms windows from 0.5 s on. */
std::vector<double> bandLevels (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double hz)
{
    const auto in = band (input, 0, hz), out = band (output, 0, hz);
    const auto window = (int) (0.025 * rate);
    std::vector<double> levels;
    for (auto start = (int) (0.5 * rate); start + window <= input.getNumSamples(); start += window)
        levels.push_back (toDb (rms (out, 0, start, window) / rms (in, 0, start, window)));
    return levels;
}

/** One sweep per cycle: the levels (25 ms apart) cross their middle upwards a period apart. */
void expectOneSweepPerPeriod (const std::vector<double>& levels, double periodSeconds)
{
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    const auto middle = 0.5 * (*low + *high);
    std::vector<double> crossings;
    for (size_t i = 1; i < levels.size(); ++i)
        if (levels[i - 1] < middle && levels[i] >= middle)
            crossings.push_back ((double) i * 0.025);
    ASSERT_GE (crossings.size(), 4u);
    for (size_t i = 1; i < crossings.size(); ++i)
        EXPECT_NEAR (crossings[i] - crossings[i - 1], periodSeconds, 0.06);
}

TEST (HostedOfflineRender, LfoOnTheSvfCutoffSweepsItsSpectrumAtItsRate)
{
    // SVF low-pass at 300 Hz; LFO 1 alone in the modulation rack, a free sine at the rate
    // curve's 0.484, its cutoff assignment A at depth 1 (sweeping the cutoff up to the top and
    // back once a cycle) or at depth 0 (no sweep). Measured: the 4 kHz band of the output in
    // 25 ms windows, against the same band of the input.
    const auto rateValue = 0.484;
    const auto lfoHz = 0.01 + 19.99 * (std::pow (300.0, rateValue) - 1.0) / 299.0; // 0.99 Hz

    for (const auto depth : { 1.0, 0.0 })
    {
        SCOPED_TRACE (depth);
        HostedPlugin host;
        host.loadEdited ([depth, rateValue] (juce::XmlElement& root)
        {
            root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (300.0, rate));
            setTreeProperty (root, "filtermain", "A1_a1", 1);
            setTreeProperty (root, "filtermain", "A1_a2", depth);
            setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ 0 }));
            setUnitProperty (root, "M_A0_", "k0", rateValue, "modmain");
        });

        const auto input = monoNoise (6.0, 0.25f);
        const auto output = host.render (input);
        const auto levels = bandLevels (input, output, 4000.0);
        const auto [low, high] = std::minmax_element (levels.begin(), levels.end());

        if (depth == 0.0)
        {
            EXPECT_LT (*high, -25.0) << "a fixed low-pass at 300 Hz";
            EXPECT_LT (*high - *low, 3.0) << "no sweep";
            continue;
        }

        EXPECT_GT (*high, -3.0) << "open at the top of the sweep";
        EXPECT_LT (*low, -25.0) << "closed at its bottom";

        expectOneSweepPerPeriod (levels, 1.0 / lfoHz);
    }
}

TEST (HostedOfflineRender, ShaperOnTheSvfCutoffPlaysItsDrawnShapeEachCycle)
{
    // SVF low-pass at 300 Hz; shaper 1 alone in the rack, free at rate 0.6 (1.0 Hz by its
    // panel's text), drawing high for the first quarter of each cycle and low for the rest,
    // assigned to the cutoff through slot B at full depth. Measured: the 8 kHz band of the output
    // in 20 ms windows against the input's: open a quarter of each cycle, one cycle a period.
    const auto rateValue = 0.6;
    const auto shaperHz = (0.01 + (std::pow (300.0, rateValue) - 1.0) / 299.0 * (10.005 - 0.01));
    HostedPlugin host;
    host.loadEdited ([rateValue] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (300.0, rate));
        setTreeProperty (root, "filtermain", "A1_a3", 29);
        setTreeProperty (root, "filtermain", "A1_a4", 1.0);
        setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ 28 }));
        setUnitProperty (root, "M_F0_", "k0", rateValue, "modmain");
        auto* shape = hostedstate::findTag (root, "modmain")->getChildByName ("M_F0_")->createNewChildElement ("editorvt");
        const float points[][3] = { { 0.0f, 1.0f, 0.0f }, { 0.25f, 1.0f, 0.0f }, { 0.251f, 0.0f, 0.0f }, { 0.999f, 0.0f, 0.0f } };
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k < 3; ++k)
                shape->setAttribute (juce::String ("M_F0_s_") + "xyc"[k] + juce::String (n), points[n - 1][k]);
    });

    const auto input = monoNoise (6.5, 0.25f);
    const auto output = host.render (input);
    const auto highIn = band (input, 0, 8000.0), highOut = band (output, 0, 8000.0);

    const auto window = (int) (0.02 * rate);
    std::vector<bool> open;
    for (auto start = firstProcessedSample; start + window <= input.getNumSamples(); start += window)
        open.push_back (toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window)) > -12.0);

    // Each cycle opens once, from one opening to the next a period apart, open a quarter of it.
    std::vector<size_t> openings;
    for (size_t i = 1; i < open.size(); ++i)
        if (open[i] && ! open[i - 1])
            openings.push_back (i);
    ASSERT_GE (openings.size(), 4u);
    for (size_t c = 1; c < openings.size(); ++c)
    {
        const auto period = (double) (openings[c] - openings[c - 1]) * 0.02;
        EXPECT_NEAR (period, 1.0 / shaperHz, 0.05) << "cycle " << c;
        const auto openShare = (double) std::count (open.begin() + (long) openings[c - 1], open.begin() + (long) openings[c], true)
                               / (double) (openings[c] - openings[c - 1]);
        EXPECT_NEAR (openShare, 0.25, 0.06) << "cycle " << c;
    }
}

/** A 1 kHz sine on both channels, at `quiet` for the first `quietSeconds`, then at `loud`. */
juce::AudioBuffer<float> steppedSine (double seconds, double quietSeconds, float quiet, float loud)
{
    const auto n = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (2, n);
    for (int i = 0; i < n; ++i)
    {
        const auto level = i < (int) (quietSeconds * rate) ? quiet : loud;
        const auto x = level * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

TEST (HostedOfflineRender, LimiterHoldsALoudSineAtItsCeilingAndReportsItsLookAhead)
{
    // The limiter alone in the rack, its ceiling at 0 dB (threshold knob at its top), input gain
    // 0 dB. A quiet sine comes out untouched but 2 ms (96 samples) late, the latency the host is
    // told; at half the master mix the dry path is delayed alike, so the output is still one
    // delayed copy of the input. A sine at +6 dBFS comes out with its peaks within 1 % of the
    // ceiling.
    for (const auto masterMix : { 1.0, 0.5 })
    {
        SCOPED_TRACE (masterMix);
        HostedPlugin host;
        host.loadEdited ([masterMix] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 30 }));
            setUnitProperty (root, "F_G3_", "c0", 1.0);
            root.setAttribute ("A0_j0", masterMix);
        });

        const auto input = steppedSine (3.0, 1.5, 0.25f, 2.0f);
        const auto output = host.render (input);
        EXPECT_EQ (host.reportedLatency(), 96);

        const auto from = (int) (0.7 * rate), to = (int) (1.5 * rate);
        double cross = 0.0, power = 0.0;
        for (int i = from; i < to; ++i)
        {
            cross += (double) output.getSample (0, i) * input.getSample (0, i - 96);
            power += (double) input.getSample (0, i - 96) * input.getSample (0, i - 96);
        }
        const auto scale = cross / power;
        double worst = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = from; i < to; ++i)
                worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - scale * input.getSample (ch, i - 96)));
        EXPECT_LT (worst, 1.0e-4 * scale) << "one copy of the input, 96 samples late";
        if (masterMix != 1.0)
            continue;
        EXPECT_NEAR (scale, 1.0, 1.0e-4) << "untouched below the ceiling";

        float highest = 0.0f;
        for (int i = (int) (2.0 * rate); i < input.getNumSamples(); ++i)
            highest = juce::jmax (highest, std::abs (output.getSample (0, i)));
        EXPECT_LE (highest, 1.01f);
        EXPECT_GE (highest, 0.98f);
    }
}

TEST (HostedOfflineRender, CompressorSettlesOnItsPowerLaw)
{
    // The compressor alone in the rack: threshold −20 dB (66 x^0.7 − 60), ratio knob at its
    // top (1 + 9 · 0.99896 = 9.99:1), shortest release. A steady level of 0.5 settles at
    // 0.5 · (0.5 / 0.1)^(1/R − 1), with the −70 dB trace of dry that a full mix keeps.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 27 }));
        setUnitProperty (root, "F_G0_", "c0", std::pow (40.0 / 66.0, 1.0 / 0.7));
        setUnitProperty (root, "F_G0_", "d0", 1.0);
        setUnitProperty (root, "F_G0_", "h0", 0.0);
    });

    juce::AudioBuffer<float> input (2, (int) (3.0 * rate));
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (input.getWritePointer (ch), 0.5f, input.getNumSamples());
    const auto output = host.render (input);

    const auto ratio = 1.0 + 9.0 * (std::pow (20.0, 0.999999) - 1.0) / 19.0;
    const auto expected = 0.5 * (std::pow (5.0, 1.0 / ratio - 1.0) * std::sqrt (0.9999999) + std::sqrt (1.0e-7));
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (rms (output, ch, (int) (2.0 * rate), (int) rate), expected, 2.0e-3 * expected) << "channel " << ch;
}

/** The knob position at which (20^x − 1) / 19, 20^x through the [4/4] Padé exponential the
    engines use, reaches target (by bisection). */
double knobForPadeCurve (double target)
{
    const auto curve = [] (double x)
    {
        const auto y = x * std::log (20.0);
        const auto p = (1680 + y * (840 + y * (180 + y * (20 + y)))) / (1680 + y * (-840 + y * (180 + y * (-20 + y))));
        return (p - 1.0) / 19.0;
    };
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 60; ++i)
        (curve (0.5 * (low + high)) < target ? low : high) = 0.5 * (low + high);
    return 0.5 * (low + high);
}

TEST (HostedOfflineRender, ChorusAtItsSmallestDepthCombsNoiseAtItsSetDelay)
{
    // The chorus alone at 7 ms (2 + 18 · (20^x − 1) / 19), depth control 0 (a swing of at most
    // 0.05 ms), 0.1 Hz, no feedback, an even blend: the noise's response dips at (k + ½) / D,
    // D = 7 to 7.05 ms.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 7 }));
        setUnitProperty (root, "F_C0_", "d0", knobForPadeCurve (5.0 / 18.0));
        setUnitProperty (root, "F_C0_", "e0", 0.0);
        setUnitProperty (root, "F_C0_", "c0", 0.0);
        setUnitProperty (root, "F_C0_", "f0", 0.0);
        setUnitProperty (root, "F_C0_", "h0", 1.0);
        setUnitProperty (root, "F_C0_", "j0", 0.0);
        setUnitProperty (root, "F_C0_", "l0", 1.0);
    });

    const auto input = monoNoise (6.0, 0.25f);
    const auto output = host.render (input);
    const auto channel = [] (const juce::AudioBuffer<float>& b, int c)
    {
        return std::vector<float> (b.getReadPointer (c), b.getReadPointer (c) + b.getNumSamples());
    };

    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE (c);
        const qotest::TransferEstimate measured (channel (input, c), channel (output, c), rate, 14, (int) rate);

        // D from a line through the dips' frequencies against their order.
        const auto spacing = 1000.0 / 7.025;
        double sumK = 0, sumF = 0, sumKK = 0, sumKF = 0, deepest = 1.0e9, highest = 0.0;
        int count = 0;
        for (int k = 3; (k + 0.5) * spacing < 5000.0; ++k)
        {
            const auto dip = measured.dipNear ((k + 0.5) * spacing, spacing / 4.0);
            sumK += k, sumF += dip, sumKK += (double) k * k, sumKF += k * dip, ++count;
            deepest = std::min (deepest, measured.magnitude (dip));
            highest = std::max (highest, measured.magnitude ((k + 1.0) * spacing));
        }
        const auto delayMs = 1000.0 * (count * sumKK - sumK * sumK) / (count * sumKF - sumK * sumF);
        EXPECT_GE (delayMs, 6.99);
        EXPECT_LE (delayMs, 7.07);
        // √½ (1 + 1.3 · 0.15 ± 1.3 · 1.15): peaks about 19 dB above the dips, less the swing's smear.
        EXPECT_GT (toDb (highest / deepest), 12.0);
    }
}

TEST (HostedOfflineRender, TremoloPanHalfACycleApartPansAtItsFreeRate)
{
    // Free rate at 0.5: 0.05 + 19.95 · (96^0.5 − 1) / 95 Hz; full depth, sine, the right
    // channel half a cycle ahead: each channel's level follows 0.5 ± 0.5 sin, the two adding
    // up to the input's.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 14 }));
        setUnitProperty (root, "F_C7_", "i0", 0.0);
        setUnitProperty (root, "F_C7_", "c0", 0.5);
        setUnitProperty (root, "F_C7_", "d0", 1.0);
        setUnitProperty (root, "F_C7_", "h0", 0.0);
        setUnitProperty (root, "F_C7_", "f0", 0.5);
        setUnitProperty (root, "F_C7_", "g0", 0.0);
        setUnitProperty (root, "F_C7_", "l0", 0.5);
    });

    const auto n = (int) (6.0 * rate);
    juce::AudioBuffer<float> input (2, n);
    for (int i = 0; i < n; ++i)
        input.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate)),
        input.setSample (1, i, input.getSample (0, i));
    const auto output = host.render (input);

    // Levels per 1 ms (one period of the input).
    std::vector<double> left, right;
    for (int start = (int) rate; start + 48 <= n; start += 48)
    {
        left.push_back (std::sqrt (2.0) * rms (output, 0, start, 48));
        right.push_back (std::sqrt (2.0) * rms (output, 1, start, 48));
    }
    double largestSumError = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        largestSumError = std::max (largestSumError, std::abs (left[i] + right[i] - 0.5));
    EXPECT_LT (largestSumError, 0.01);

    std::vector<double> crossings;
    for (size_t i = 1; i < left.size(); ++i)
        if (left[i - 1] < 0.25 && left[i] >= 0.25)
            crossings.push_back ((double) i - (left[i] - 0.25) / (left[i] - left[i - 1]));
    ASSERT_GE (crossings.size(), 5u);
    const auto periodMs = (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
    const auto expectedHz = 0.05 + 19.95 * (std::sqrt (96.0) - 1.0) / 95.0;
    EXPECT_NEAR (periodMs, 1000.0 / expectedHz, 1.0);
}

/** RT60 in seconds of one channel from start on: Schroeder's backward-integrated energy, the
    line through its -5 and -25 dB points extended to -60 dB. */
double rt60Seconds (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    std::vector<double> tail ((size_t) (buffer.getNumSamples() - start));
    double sum = 0.0;
    for (size_t i = tail.size(); i-- > 0;)
    {
        const double x = buffer.getSample (channel, start + (int) i);
        sum += x * x;
        tail[i] = sum;
    }
    const auto crossing = [&tail] (double db)
    {
        const auto level = tail[0] * std::pow (10.0, db / 10.0);
        return (double) (std::find_if (tail.begin(), tail.end(), [level] (double e) { return e < level; }) - tail.begin());
    };
    return 3.0 * (crossing (-25.0) - crossing (-5.0)) / rate;
}

TEST (HostedOfflineRender, PlateReverbTailLengthensWithItsDecay)
{
    // The plate reverb alone in the rack, fully wet, high damping off; a click just after the
    // start-up gate. Its tail must decay, and the more slowly the higher the decay control.
    double previous = 0.0;
    for (const auto decay : { 0.1, 0.35, 0.6 })
    {
        SCOPED_TRACE (decay);
        HostedPlugin host;
        host.loadEdited ([decay] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 31 }));
            setUnitProperty (root, "F_H0_", "a0", 1.0);
            setUnitProperty (root, "F_H0_", "h0", 1.0);
            setUnitProperty (root, "F_H0_", "d0", 0.0);
            setUnitProperty (root, "F_H0_", "i0", decay);
        });

        juce::AudioBuffer<float> input (2, firstProcessedSample + (int) (5.0 * rate));
        input.clear();
        const auto click = firstProcessedSample + blockSize;
        input.setSample (0, click, 1.0f);
        input.setSample (1, click, 1.0f);
        const auto output = host.render (input);

        const auto early = rms (output, 0, click, (int) (0.5 * rate));
        const auto late = rms (output, 0, output.getNumSamples() - (int) (0.5 * rate), (int) (0.5 * rate));
        EXPECT_GT (early, 1.0e-4);
        EXPECT_LT (late, 0.5 * early) << "the tail decays";

        const auto rt60 = rt60Seconds (output, 0, click);
        EXPECT_GT (rt60, previous);
        previous = rt60;
    }
}

TEST (HostedOfflineRender, MasterLockHoldsWhenTheHostProcessesBeforeItsFirstLoad)
{
    HostedPlugin host;
    host.render (monoNoise (32.0 / rate, 0.0f));

    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "maintree", "lock", 1);
        root.setAttribute ("A0_h0", 0.2);
    });
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "maintree", "lock", 0);
        root.setAttribute ("A0_h0", 0.9);
    });

    EXPECT_NEAR (host.savedParameter ("A0_h0"), 0.2, 1.0e-6) << "the first load took the lock";
}

TEST (HostedOfflineRender, LofiHoldsSamplesAndTheClipperAndFolderBoundTheirOutput)
{
    // Each unit alone in the rack, fully wet, its high-pass and low-pass switched off or at
    // their ends. Measured from a second on, when every glide has settled.
    const auto renderAlone = [] (int fxId, const char* head, std::initializer_list<std::pair<const char*, double>> properties,
                                 const juce::AudioBuffer<float>& input)
    {
        HostedPlugin host;
        host.loadEdited ([&] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ fxId }));
            for (const auto& [letter, value] : properties)
                setUnitProperty (root, head, letter, value);
        });
        return host.render (input);
    };
    const auto from = (int) (1.0 * rate);

    {
        // Lo-fi at "SR" 0 (100 Hz) rounding at 16 bits: each taken sample is held 441 samples.
        SCOPED_TRACE ("lo-fi");
        const auto input = monoNoise (2.0, 0.25f);
        const auto output = renderAlone (20, "F_E0_", { { "c0", 0.0 }, { "d0", 1.0 }, { "i0", 2.0 }, { "g0", 0.0 }, { "h0", 1.0 } }, input);
        int last = -1, changes = 0;
        for (int i = from; i < output.getNumSamples(); ++i)
        {
            if (output.getSample (0, i) == output.getSample (0, i - 1))
                continue;
            if (last >= 0)
            {
                ASSERT_EQ (i - last, 441) << "at " << i;
            }
            last = i;
            ++changes;
        }
        EXPECT_GT (changes, 100);
    }
    {
        // Clipper "Cubic", drive 0, output 0 dB: a full-scale sine leaves at 2/3.
        SCOPED_TRACE ("clipper");
        juce::AudioBuffer<float> input (2, (int) (2.0 * rate));
        for (int i = 0; i < input.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, i, (float) std::sin (juce::MathConstants<double>::twoPi * 441.0 * i / rate));
        const auto output = renderAlone (21, "F_E1_", { { "c0", 0.0 }, { "d0", 0.5 }, { "h0", 2.0 }, { "g0", 1.0 } }, input);
        EXPECT_NEAR (output.getMagnitude (0, from, output.getNumSamples() - from), 2.0 / 3.0, 0.01);
    }
    {
        // Wavefolder at full fold on noise well beyond full scale: folded, never blown up (the
        // folds stay within ±1.25; the down-sampling filter may overshoot that on broadband
        // folds, unbounded passes would reach 1e5 and beyond).
        SCOPED_TRACE ("wavefolder");
        const auto input = monoNoise (2.0, 4.0f);
        const auto output = renderAlone (23, "F_E3_", { { "c0", 1.0 }, { "d0", 0.5 }, { "g0", 1.0 } }, input);
        const auto level = rms (output, 0, from, output.getNumSamples() - from);
        EXPECT_GT (level, 0.1);
        EXPECT_LT (output.getMagnitude (0, from, output.getNumSamples() - from), 4.0f);
    }
}

TEST (HostedOfflineRender, TapeStopHeldFromTheStateStopsWithinItsSyncedTime)
{
    // The tape stop alone in the rack, its pause held in the saved state, synced to a half note
    // at the default 120 bpm (T = 1 s): it starts with the first processed block, its level
    // starts to fall where (t / T)² = 0.9 (0.949 s) and it stands silent from T on.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 38 }));
        setUnitProperty (root, "F_J0_", "a0", 1.0);
        setUnitProperty (root, "F_J0_", "f0", 1.0);
        setUnitProperty (root, "F_J0_", "d0", 5.0);
        setUnitProperty (root, "F_J0_", "e0", 1.0);
    });

    constexpr float level = 0.25f;
    juce::AudioBuffer<float> input (2, firstProcessedSample + (int) (1.5 * rate));
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (input.getWritePointer (ch), level, input.getNumSamples());
    const auto output = host.render (input);

    const auto at = [&output] (double seconds, int ch) { return output.getSample (ch, firstProcessedSample + (int) (seconds * rate)); };
    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        EXPECT_NEAR (at (0.5, ch), level, 1.0e-3f) << "the stop runs, wet, before its fade";
        EXPECT_NEAR (at (0.94, ch), level, 1.0e-3f);
        // (t / T)² = 0.95 at t = 0.9747 s: half way down the fade.
        EXPECT_NEAR (at (0.9747, ch), 0.5f * level, 0.02f * level);
        for (int i = firstProcessedSample + (int) rate + 16; i < output.getNumSamples(); ++i)
            ASSERT_LT (std::abs (output.getSample (ch, i)), 1.0e-5f) << "sample " << i;
    }
}

TEST (HostedOfflineRender, ControlSequencerGatesSwitchOnTheirStepsAtEveryHostBlockSize)
{
    // The utility (+12 dB, panned hard right) alone in the rack on track 1 of the control
    // sequencer, whose gate blocks cover steps 2, 4 and 5 (two blocks) and 7 of 16; a host
    // transport at 120 bpm: sixteenth steps of 6000 samples, step k of every cycle beginning
    // at the sample that completes 6000 k. On a steady input an open gate silences the left
    // channel and a closed one passes it; each switch is the unit's 8 ms linear ramp.
    constexpr float level = 0.25f;
    constexpr int stepSamples = 6000, rampLength = 384;
    /** Open and closed outputs differ by at most (+12 dB - 1) x level, on the right channel;
        a ramp moves 1/384 of that a sample. */
    constexpr float rampStep = (3.9810717f - 1.0f) * level / (float) rampLength;
    const int blockSizes[] = { 256, 2048 };
    const auto edit = [] (juce::XmlElement& root)
    {
        setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ 34 }));
        setUnitProperty (root, "F_I0_", "00", 1.0);
        setUnitProperty (root, "F_I0_", "c0", 1.0);
        setUnitProperty (root, "F_I0_", "d0", 1.0);
        root.setAttribute ("S_g0", 1.0);
        auto* trigseq = hostedstate::findTag (root, "trigseq");
        ASSERT_NE (trigseq, nullptr);
        auto* grid = trigseq->createNewChildElement ("gridptrn1");
        const char* const gateBlocks[] = { "0_2_1", "0_4_1", "0_5_1", "0_7_1" };
        for (int b = 0; b < (int) std::size (gateBlocks); ++b)
            grid->setAttribute ("G_" + juce::String (b + 1), gateBlocks[b]);
    };

    juce::AudioBuffer<float> input (2, (int) (5.0 * rate) + stepSamples / 2);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (input.getWritePointer (ch), level, input.getNumSamples());

    // Every step that switches the gate, from the middle of step 9 on (when the clock has long
    // followed the host's position and the gate has been closed for a step): steps 2, 4 and 7
    // of a cycle open it, 3, 6 and 8 close it.
    const auto from = 9 * stepSamples + stepSamples / 2;
    std::vector<int> boundaries;
    for (int step = 10; step * stepSamples + rampLength < input.getNumSamples(); ++step)
        if (const auto inCycle = step % 16; inCycle >= 2 && inCycle <= 8 && inCycle != 5)
            boundaries.push_back (step * stepSamples - 1);

    std::vector<juce::AudioBuffer<float>> outputs;
    for (const auto hostBlock : blockSizes)
    {
        SCOPED_TRACE (testing::Message() << hostBlock << "-sample blocks");
        HostedPlugin host (hostBlock, 120.0);
        host.loadEdited (edit);
        outputs.push_back (host.render (input));
        const auto* left = outputs.back().getReadPointer (0);

        // Where the left channel leaves its steady level (0 open, the input's level closed) by
        // more than half a ramp step: the ramp's first sample.
        std::vector<int> switches;
        auto open = left[from] < 0.5f * level;
        for (int i = from; i < input.getNumSamples(); ++i)
        {
            if (std::abs (left[i] - (open ? 0.0f : level)) > 0.5f * level / (float) rampLength)
            {
                switches.push_back (i);
                open = ! open;
                i += rampLength;
            }
        }

        ASSERT_EQ (switches.size(), boundaries.size());
        for (size_t e = 0; e < boundaries.size(); ++e)
            EXPECT_NEAR (switches[e], boundaries[e], 1) << "switch " << e << (e % 2 == 0 ? ", opening" : ", closing");
    }

    // Outside the ramps the two block sizes give the same output; the clock's phase is single
    // precision, so a ramp may start a sample apart, and inside one they then differ by up to
    // one ramp step.
    const auto worst = rampdifferences::over (
        from, input.getNumSamples(),
        [&] (int i)
        {
            return std::max (std::abs (outputs[0].getSample (0, i) - outputs[1].getSample (0, i)),
                             std::abs (outputs[0].getSample (1, i) - outputs[1].getSample (1, i)));
        },
        [&] (int i) { return std::any_of (boundaries.begin(), boundaries.end(), [i] (int b) { return i >= b - 1 && i <= b + rampLength + 1; }); });
    EXPECT_LT (worst.outside, 1.0e-6f) << "outside the ramps, worst at sample " << worst.outsideAt;
    EXPECT_LE (worst.inside, rampStep * 1.001f) << "inside the ramps";
}

TEST (HostedOfflineRender, ShiftersMoveASineWhereTheirLawsSay)
{
    // Each unit alone in the rack, fully wet, on a 480 Hz sine:
    // the frequency shifter, fine at its top (99 Hz), gives 579 Hz with the 381 Hz image far
    // below; the ring modulator on a 100 Hz carrier gives 580 Hz at twice the level of 380 Hz;
    // the pitch shifter an octave up halves the period.
    const auto input = [&]
    {
        juce::AudioBuffer<float> sine (2, (int) (2.5 * rate));
        for (int i = 0; i < sine.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
                sine.setSample (ch, i, 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 480.0 * i / rate));
        return sine;
    }();
    const auto start = (int) (1.0 * rate), length = (int) rate;
    const auto render = [&input] (int fxId, const char* head, std::initializer_list<std::pair<const char*, double>> properties)
    {
        HostedPlugin host;
        host.loadEdited ([&] (juce::XmlElement& root)
        {
            setTreeProperty (root, "fxmain", "F_Z0_b0", rackorder::fxOrderText ({ fxId }));
            for (const auto& [suffix, value] : properties)
                setUnitProperty (root, head, suffix, value);
        });
        return host.render (input);
    };
    const auto level = [&] (const juce::AudioBuffer<float>& out, double hz)
    { return std::abs (filtertest::toneAt (out.getReadPointer (0), start, length, hz, rate)); };

    const auto shifted = render (26, "F_F1_", { { "c0", 0.5 }, { "d0", 1.0 }, { "e0", 0.5 }, { "g0", 0.0 }, { "f0", 1.0 } });
    // The image and the other sideband, which the sideband control's floor (0.00001) lets in
    // at −50 dB.
    EXPECT_GT (toDb (level (shifted, 579.0) / level (shifted, 381.0)), 40.0);
    EXPECT_GT (toDb (level (shifted, 579.0) / level (shifted, 480.0)), 40.0);

    const auto carrier = std::log (1.0 + 99.0 * 7499.0 / 10000.0) / std::log (7500.0);
    const auto ring = render (42, "F_E5_", { { "c0", carrier }, { "d0", 0.5 }, { "e0", 1.0 } });
    EXPECT_NEAR (toDb (level (ring, 580.0) / level (ring, 380.0)), 6.02, 0.3);
    EXPECT_GT (toDb (level (ring, 580.0) / level (ring, 480.0)), 40.0);

    const auto pitched = render (25, "F_F0_", { { "c0", 12.0 }, { "f0", 1.0 } });
    // The grains restart 12.9 times a second, so the output's lines stand 12.9 Hz apart
    // around 960 Hz: the strongest lies within one step.
    EXPECT_NEAR (filtertest::strongestTone (pitched.getReadPointer (0), start, length / 2, 912.0, 1008.0, 0.5, rate), 960.0, 12.9);
}
/** An SVF low-pass at 300 Hz whose cutoff assignment A takes the modulation source of modId
    (its channel + 1) at the depth, with that unit (parameter head `head`) alone in the
    modulation rack. */
Edit cutoffModulatedBy (int modId, const char* head, std::vector<std::pair<const char*, double>> unitProperties,
                        double depth = 1.0)
{
    return [=] (juce::XmlElement& root)
    {
        root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (300.0, rate));
        setTreeProperty (root, "filtermain", "A1_a1", modId + 1);
        setTreeProperty (root, "filtermain", "A1_a2", depth);
        setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText ({ modId }));
        for (const auto& [letter, value] : unitProperties)
            setUnitProperty (root, head, letter, value, "modmain");
    };
}

TEST (HostedOfflineRender, TwodLfoXOnTheSvfCutoffOpensItOncePerCycle)
{
    // 2D LFO 1's X output (channel 32), the circle figure at the free rate 0.484 (0.99 Hz).
    const auto lfoHz = 0.01 + 19.99 * (std::pow (300.0, 0.484) - 1.0) / 299.0;
    HostedPlugin host;
    host.loadEdited (cutoffModulatedBy (32, "M_G0_", { { "s0", 4.0 }, { "k0", 0.484 } }));
    const auto input = monoNoise (6.0, 0.25f);
    const auto levels = bandLevels (input, host.render (input), 8000.0);
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    EXPECT_GT (*high - *low, 20.0) << "the band opens and shuts";
    expectOneSweepPerPeriod (levels, 1.0 / lfoHz);
}

TEST (HostedOfflineRender, RandomOnTheSvfCutoffHoldsItsLevelBetweenSteps)
{
    // Random 1 (channel 8) at the free rate 0.6 (about 2 steps a second), no smoothing, at depth
    // 0.4 (so that its values spread the band's level rather than open it fully): the band holds
    // a level for a step and jumps between steps. The engine seeds itself anew in each instance.
    const auto stepHz = 0.01 + 19.99 * (std::pow (300.0, 0.6) - 1.0) / 299.0;
    HostedPlugin host;
    host.loadEdited (cutoffModulatedBy (8, "M_B0_", { { "k0", 0.6 } }, 0.4));
    const auto input = monoNoise (6.0, 0.25f);
    const auto levels = bandLevels (input, host.render (input), 8000.0);

    int held = 0, jumps = 0;
    for (size_t i = 1; i < levels.size(); ++i)
    {
        const auto change = std::abs (levels[i] - levels[i - 1]);
        held += change < 1.5 ? 1 : 0;
        jumps += change > 2.0 && std::abs (levels[i - 1] - levels[i >= 2 ? i - 2 : 0]) < 1.5 ? 1 : 0;
    }
    const auto steps = stepHz * 5.5;
    EXPECT_GT (held, (int) (0.7 * (double) levels.size())) << "held between steps";
    EXPECT_GE (jumps, (int) (0.4 * steps)) << "a new level on most steps";
    EXPECT_LE (jumps, (int) (steps + 2.0)) << "never more than one a step";
}

TEST (HostedOfflineRender, EnvelopeFollowerOnTheSvfCutoffOpensItForInputBursts)
{
    // Envelope follower 1 (channel 12), input gain +24 dB: noise bursts of 0.5 s at 0.25 after
    // 1 s at 0.002 open the band during the bursts only.
    HostedPlugin host;
    host.loadEdited (cutoffModulatedBy (12, "M_C0_", { { "d0", 1.0 } }));
    auto input = monoNoise (6.0, 0.25f);
    const auto period = (int) (1.5 * rate), burst = (int) (0.5 * rate);
    for (int i = 0; i < input.getNumSamples(); ++i)
        if (i % period < period - burst)
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, i, input.getSample (ch, i) * 0.008f);
    const auto output = host.render (input);
    const auto highIn = band (input, 0, 8000.0), highOut = band (output, 0, 8000.0);

    for (int k = 0; k < 4; ++k)
    {
        const auto quietStart = k * period + (int) (0.6 * rate), burstStart = k * period + period - burst + (int) (0.15 * rate);
        const auto window = (int) (0.3 * rate);
        const auto quiet = toDb (rms (highOut, 0, quietStart, window) / rms (highIn, 0, quietStart, window));
        const auto loud = toDb (rms (highOut, 0, burstStart, window) / rms (highIn, 0, burstStart, window));
        EXPECT_LT (quiet, -20.0) << "between bursts " << k;
        EXPECT_GT (loud, quiet + 15.0) << "burst " << k;
    }
}

TEST (HostedOfflineRender, XyPadXOnTheSvfCutoffMovesItWithThePoint)
{
    // XY pad 1's X output (channel 16): the point at the left edge shuts the band, at the right
    // edge opens it.
    double level[2] {};
    for (int side = 0; side < 2; ++side)
    {
        HostedPlugin host;
        host.loadEdited (cutoffModulatedBy (16, "M_D0_", { { "c0", (double) side } }));
        const auto input = monoNoise (2.0, 0.25f);
        const auto levels = bandLevels (input, host.render (input), 8000.0);
        level[side] = levels.back();
    }
    EXPECT_LT (level[0], -25.0);
    EXPECT_GT (level[1], level[0] + 20.0);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_unit_render <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

namespace
{
/** The 8 kHz band's gain (dB) of the output against the input in count windows of `length`
    seconds, `stride` seconds apart from `from` seconds after the first processed block. */
std::vector<double> highBandGains (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                                   double from, double stride, double length, int count)
{
    const auto highIn = band (input, 0, 8000.0), highOut = band (output, 0, 8000.0);
    const auto window = (int) (length * rate);
    std::vector<double> gains;
    for (int i = 0; i < count; ++i)
    {
        const auto start = firstProcessedSample + (int) ((from + i * stride) * rate);
        gains.push_back (toDb (rms (highOut, 0, start, window) / rms (highIn, 0, start, window)));
    }
    return gains;
}

/** SVF low-pass realised at 1 kHz with its cutoff's assignment A on source (ModId + 1) at full
    depth, and the modulation rack holding modIds. */
void lowPassModulatedBy (juce::XmlElement& root, int source, std::initializer_list<int> modIds)
{
    root.setAttribute ("A1_a0", (double) filtersectiontest::cutoffPositionFor (500.0, rate));
    setTreeProperty (root, "filtermain", "A1_a1", source);
    setTreeProperty (root, "filtermain", "A1_a2", 1.0);
    setTreeProperty (root, "modmain", "M_Z0_b0", rackorder::modOrderText (modIds));
}
} // namespace

TEST (HostedOfflineRender, GateSequencerOpensTheFilterOnItsOnSteps)
{
    // Gate sequencer 1 alone in the rack, half-bar steps (1 s at the 120 bpm of a host without
    // transport), steps 1, 3 and 5 on: the 8 kHz band is shut on the off steps and open on the
    // on steps.
    HostedPlugin host;
    host.loadEdited ([] (juce::XmlElement& root)
    {
        lowPassModulatedBy (root, 49, { 48 });
        const std::pair<const char*, double> gateProperties[] = { { "j0", 8.0 }, { "l1", 1.0 }, { "l3", 1.0 }, { "l5", 1.0 } };
        for (const auto& [letter, value] : gateProperties)
            setUnitProperty (root, "M_I0_", letter, value, "modmain");
    });

    const auto input = monoNoise (6.5, 0.25f);
    const auto output = host.render (input);
    const auto gains = highBandGains (input, output, 0.2, 1.0, 0.6, 6);
    for (int step = 0; step < 6; ++step)
        if (step % 2 == 0)
            EXPECT_LT (gains[(size_t) step], -25.0) << "step " << step;
        else
            EXPECT_NEAR (gains[(size_t) step], 0.0, 3.0) << "step " << step;
}

TEST (HostedOfflineRender, MathUnitPassesItsLfoSourceToTheFilter)
{
    // LFO 1 and math 1 in the rack; the cutoff follows math 1, whose source 1 is LFO 1 (a free
    // sine of 0.99 Hz) or nothing. With the LFO the 8 kHz band opens and shuts once a cycle.
    // The windows start after the 10 ms fade from the start-up pass into the processed output.
    for (const auto source : { 1, 0 })
    {
        SCOPED_TRACE (source);
        HostedPlugin host;
        host.loadEdited ([source] (juce::XmlElement& root)
        {
            lowPassModulatedBy (root, 53, { 0, 52 });
            setUnitProperty (root, "M_A0_", "k0", 0.484, "modmain");
            setUnitProperty (root, "M_J0_", "c0", source, "modmain");
        });

        const auto input = monoNoise (6.0, 0.25f);
        const auto gains = highBandGains (input, host.render (input), 0.025, 0.025, 0.025, 200);
        const auto [low, high] = std::minmax_element (gains.begin(), gains.end());
        if (source == 0)
        {
            EXPECT_LT (*high, -25.0) << "no source: the low-pass stays shut";
            continue;
        }
        EXPECT_GT (*high, -3.0) << "open at the top of the cycle";
        EXPECT_LT (*low, -25.0) << "shut at its bottom";

        const auto middle = 0.5 * (*low + *high);
        std::vector<double> crossings;
        for (size_t i = 1; i < gains.size(); ++i)
            if (gains[i - 1] < middle && gains[i] >= middle)
                crossings.push_back ((double) i * 0.025);
        ASSERT_GE (crossings.size(), 4u);
        for (size_t i = 1; i < crossings.size(); ++i)
            EXPECT_NEAR (crossings[i] - crossings[i - 1], 1.0 / 0.99, 0.06);
    }
}

TEST (HostedOfflineRender, MacroKnobOpensTheFilterByItsValue)
{
    // Macro 1 (the first macro unit) alone in the rack; its knob, a host parameter saved with
    // the state, at 0 leaves the low-pass shut and at 1 opens it.
    for (const auto knob : { 0.0, 1.0 })
    {
        SCOPED_TRACE (knob);
        HostedPlugin host;
        host.loadEdited ([knob] (juce::XmlElement& root)
        {
            lowPassModulatedBy (root, 41, { 40 });
            root.setAttribute ("M_H0_e0", knob);
        });

        const auto input = monoNoise (2.0, 0.25f);
        const auto gains = highBandGains (input, host.render (input), 0.5, 1.0, 1.0, 1);
        if (knob == 0.0)
            EXPECT_LT (gains[0], -25.0);
        else
            EXPECT_NEAR (gains[0], 0.0, 3.0);
    }
}
