#include "dsp/ModCoreTestSupport.h"
#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId trePanId = 14;

/** A tremolo-pan fully deep on a sine waveform, run on a constant 1 while the host plays from
    a position at a tempo, so that the output is the LFO gain. */
struct TrePan : UnitHarness
{
    TrePan (double rate, float bpm, double startPpq) : UnitHarness (trePanId, rate), sampleRate (rate)
    {
        auto& r = models.fx.trePan;
        r.depth.value = 1.0f;
        r.waveform = 0;
        r.syncOn = true;
        models.seq.bpm = bpm;
        models.seq.isPlaying = true;
        models.seq.ppqPosition = startPpq;
    }

    /** Runs seconds of constant input in blocks of 512, moving the host position on by each
        block; returns the left output and the host position at each sample. */
    std::vector<float> play (double seconds, std::vector<double>* positions = nullptr)
    {
        const auto length = (int) (seconds * sampleRate);
        StereoSignal signal (length);
        std::fill (signal.left.begin(), signal.left.end(), 1.0f);
        signal.right = signal.left;
        const auto beatsPerSample = models.seq.bpm.load() / (60.0 * sampleRate);
        for (int start = 0; start < length; start += 512)
        {
            const auto n = std::min (512, length - start);
            float* channels[] = { signal.left.data() + start, signal.right.data() + start };
            juce::dsp::AudioBlock<float> block (channels, 2, (size_t) n);
            if (positions != nullptr)
                for (int i = 0; i < n; ++i)
                    positions->push_back (models.seq.ppqPosition.load() + (i + 1) * beatsPerSample);
            unit->process (juce::dsp::ProcessContextReplacing<float> (block));
            models.seq.ppqPosition = models.seq.ppqPosition.load() + n * beatsPerSample;
        }
        return signal.left;
    }

    double sampleRate;
};

/** The LFO period in seconds from the rising crossings of the gain's middle. */
double periodOf (const std::vector<float>& gain, double rate, size_t from)
{
    std::vector<double> crossings;
    for (size_t i = from + 1; i < gain.size(); ++i)
        if (gain[i - 1] < 0.5f && gain[i] >= 0.5f)
            crossings.push_back ((double) i - (gain[i] - 0.5) / (gain[i] - gain[i - 1]));
    if (crossings.size() < 2)
        return 0.0;
    return (crossings.back() - crossings.front()) / (double) (crossings.size() - 1) / rate;
}
} // namespace

TEST (QoTrePanEngine, SyncedRateIsTheDivisionsAtAnySampleRate)
{
    // Index 4 is "1/4" (2 Hz at 120 bpm); indices beyond 0..8 are held to "4/1" and "1/64".
    struct Case
    {
        double rate;
        float index, bpm;
        double periodSeconds;
    };
    const Case cases[] = {
        { 44100.0, 4.0f, 120.0f, 0.5 },
        { 96000.0, 4.0f, 120.0f, 0.5 },
        { 48000.0, 8.0f, 60.0f, 1.0 / 16.0 },
        { 48000.0, 12.0f, 60.0f, 1.0 / 16.0 },
        // "1/32" at the 10 bpm floor, the transport stopped (a host playing below the floor
        // would pull the phase back to its own slower beat at every block).
        { 48000.0, 7.0f, 5.0f, 0.75 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "index " << c.index << " at " << c.bpm << " bpm, " << c.rate << " Hz");
        TrePan unit (c.rate, c.bpm, 0.0);
        unit.models.seq.isPlaying = c.bpm >= 10.0f;
        unit.models.fx.trePan.syncDivision.value = c.index;
        // The rate ramp steps once per block; a second settles it.
        const auto gain = unit.play (3.0);
        EXPECT_NEAR (periodOf (gain, c.rate, (size_t) c.rate), c.periodSeconds, 0.001 * c.periodSeconds);
    }
}

TEST (QoTrePanEngine, SyncedPhaseFollowsTheHostPosition)
{
    // One cycle per beat: once the rate has settled the sine's phase is the beat's fraction,
    // whatever position the host started from.
    constexpr double rate = 48000.0;
    for (const double start : { 0.0, 7.3 })
    {
        SCOPED_TRACE (start);
        TrePan unit (rate, 120.0f, start);
        unit.models.fx.trePan.syncDivision.value = 4.0f;
        std::vector<double> positions;
        const auto gain = unit.play (2.0, &positions);

        float largestError = 0.0f;
        for (size_t i = (size_t) rate; i < gain.size(); ++i)
        {
            const auto expected = 0.5 + 0.5 * std::sin (2.0 * modtest::pi * positions[i]);
            largestError = std::max (largestError, (float) std::abs (gain[i] - expected));
        }
        EXPECT_LT (largestError, 0.01f);
    }
}

TEST (QoTrePanEngine, DepthAndGainLaws)
{
    // The depth is a wet proportion of x^0.75 (x held to [0.000001, 0.999999], read from a
    // 128-point table), the gain −12 dB at 0 to +12 dB at 1 on the modulated part only; at the
    // LFO's peak the output is √wet · gain + √(1 − wet).
    const auto wetAt = [] (double x)
    {
        const auto position = x * 127.0;
        const auto i = std::min (std::floor (position), 126.0);
        const auto a = std::pow (i / 127.0, 0.75), b = std::pow ((i + 1.0) / 127.0, 0.75);
        return a + (position - i) * (b - a);
    };
    struct Case
    {
        float depth, gainKnob;
    };
    for (const auto& c : { Case { 0.0f, 1.0f }, Case { 1.0f, 0.5f }, Case { 1.0f, 0.0f }, Case { 1.0f, 1.0f }, Case { 0.5f, 0.5f } })
    {
        const auto wet = wetAt (std::clamp ((double) c.depth, 0.000001, 0.999999));
        const auto gain = std::pow (10.0, (24.0 * std::clamp ((double) c.gainKnob, 0.000001, 0.9999999) - 12.0) / 20.0);
        const auto expectedPeak = std::sqrt (wet) * gain + std::sqrt (1.0 - wet);
        SCOPED_TRACE (testing::Message() << "depth " << c.depth << ", gain " << c.gainKnob);
        TrePan unit (48000.0, 120.0f, 0.0);
        unit.models.fx.trePan.syncOn = false;
        unit.models.fx.trePan.depth.value = c.depth;
        unit.models.fx.trePan.outGain.value = c.gainKnob;
        const auto out = unit.play (1.0);
        const auto peak = *std::max_element (out.begin() + 24000, out.end());
        EXPECT_NEAR (peak, expectedPeak, 0.001 * expectedPeak);
    }
}
