#include "dsp/QoPluckResonator2.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using filtertest::pi;

/** A resonator with no damping and a long decay unless a test says otherwise; its ramps are
    snapped and its delay glide settled on silence before the test excites it. */
struct PluckRig
{
    PluckRig (double rate, int note, float fine, float decay = 20.0f, float damping = 1.0f)
    {
        resonator.prepare ({ rate, (juce::uint32) blockSize, 2 });
        resonator.setTuning (note, fine);
        resonator.setDecay (decay);
        resonator.setDamping (damping);
        resonator.reset();
        run (std::vector<float> ((size_t) (0.05 * rate)));
    }

    /** Runs a mono signal through the left channel (the right one gets silence). */
    std::vector<float> run (std::vector<float> signal)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (size_t start = 0; start < signal.size(); start += blockSize)
        {
            const auto n = std::min ((size_t) blockSize, signal.size() - start);
            buffer.clear();
            buffer.copyFrom (0, 0, signal.data() + start, (int) n);
            juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, n);
            resonator.process (juce::dsp::ProcessContextReplacing<float> (block));
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, signal.begin() + (long) start);
        }
        return signal;
    }

    std::vector<float> impulseResponse (size_t length)
    {
        std::vector<float> x (length);
        x[0] = 1.0f;
        return run (x);
    }

    static constexpr int blockSize = 512;
    QoPluckResonator2 resonator;
};

/** The amplitude-weighted centre of the pulse around the largest sample in [from, to). */
double pulseCentre (const std::vector<float>& y, size_t from, size_t to)
{
    auto peak = from;
    for (auto i = from; i < to; ++i)
        if (std::abs (y[i]) > std::abs (y[peak]))
            peak = i;
    double sum = 0.0, weighted = 0.0;
    for (auto i = peak - 2; i <= peak + 2; ++i)
    {
        sum += y[i];
        weighted += (double) i * y[i];
    }
    return weighted / sum;
}

/** Magnitude of the sine at f in y[from, from + length). */
double sineMagnitude (const std::vector<float>& y, double f, double rate, size_t from, size_t length)
{
    filtertest::SineFit fit;
    const auto w = 2.0 * pi * f / rate;
    for (auto n = from; n < from + length; ++n)
        fit.add (std::sin (w * (double) n), std::cos (w * (double) n), y[n]);
    return std::abs (fit.gain (1.0));
}

/** Magnitude of the TPT one-pole high-pass (bilinear) at f. */
double highPassMagnitude (double cutoff, double f, double rate)
{
    const auto t = std::tan (pi * f / rate), g = std::tan (pi * cutoff / rate);
    return t / std::sqrt (t * t + g * g);
}
} // namespace

TEST (QoPluckResonator2, PrepareTunesToC3AtTheNewRate)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        QoPluckResonator2 resonator;
        resonator.setDecay (1.0f);
        resonator.prepare ({ rate, 64, 2 });
        EXPECT_EQ (resonator.getNote(), 48);
        EXPECT_FLOAT_EQ (resonator.getFrequency(), 130.81277f);
        EXPECT_NEAR (resonator.getDelaySamples(), rate / 130.81277 - 1.0, 1.0e-3) << rate;
        EXPECT_NEAR (resonator.getFeedbackGain(), 0.9486, 1.0e-4) << "falls 60 dB in one second";
        EXPECT_NEAR (resonator.getMaxDelay(), 1.5 * rate - 1.0, 1.0) << "the line holds 1.5 s";
    }

    QoPluckResonator2 resonator;
    resonator.prepare ({ 48000.0, 64, 2 });
    EXPECT_NEAR (resonator.getDelaySamples(), 365.94, 0.01);
    resonator.setTuning (57, 0.0f);
    resonator.prepare ({ 96000.0, 64, 2 });
    EXPECT_NEAR (resonator.getDelaySamples(), 96000.0 / 130.81277 - 1.0, 1.0e-3) << "back to C3";

    EXPECT_EQ (QoPluckResonator2::feedbackGainFor (440.0f, 0.0f), 0.0f) << "decay 0 underflows to no feedback";
    resonator.setDamping (1.0e-8f);
    EXPECT_NEAR (resonator.getDampingCoef(), 0.93f, 1.0e-6f);
    resonator.setDamping (1.0f);
    EXPECT_EQ (resonator.getDampingCoef(), 0.0f);
}

TEST (QoPluckResonator2, AnImpulseReturnsEveryPeriodOfTheNote)
{
    struct Row
    {
        double rate;
        int note;
        float fine;
        double period; // samples
    };
    const Row rows[] = {
        { 48000.0, 70, 0.50637f, 100.0 },                          // 480 Hz
        { 44100.0, 57, 0.0f, 44100.0 / 220.0 },                    // A3
        { 96000.0, 93, -0.5f, 96000.0 / (1760.0 * std::pow (2.0, -0.5 / 12.0)) },
        { 192000.0, 0, -2.0f, 192000.0 / (440.0 * std::pow (2.0, -71.0 / 12.0)) }, // the lowest root, 7.3 Hz
        { 8000.0, -120, 0.0f, 12000.0 },                           // longer than the line: held at 1.5 s
    };

    for (const auto& row : rows)
    {
        PluckRig rig (row.rate, row.note, row.fine);
        const auto p = (size_t) std::ceil (row.period);
        const auto y = rig.impulseResponse (4 * p);
        for (const auto v : y)
            ASSERT_TRUE (std::isfinite (v));

        const auto direct = pulseCentre (y, 0, p / 2 + p);
        const auto first = pulseCentre (y, (size_t) direct + p / 2, (size_t) direct + p + p / 2);
        const auto second = pulseCentre (y, (size_t) first + p / 2, (size_t) first + p + p / 2);
        // The DC blocker's small negative tail pulls each pass's centre back a little.
        EXPECT_NEAR (direct, row.period - 1.0, 0.01) << "the input comes out one period less a sample later";
        EXPECT_NEAR (first - direct, row.period, 0.15) << row.rate << " Hz, note " << row.note;
        EXPECT_NEAR (second - first, row.period, 0.15) << row.rate << " Hz, note " << row.note;
    }
}

TEST (QoPluckResonator2, TheLoopFallsSixtyDecibelsInTheDecayTime)
{
    // Whole-sample periods at high notes, so the sine at the note is one of the loop's modes.
    // Besides the per-period gain, the 50 Hz DC blocker in the loop takes its own small share
    // each period.
    struct Row
    {
        double rate;
        double period;
        float decay;
    };
    const Row rows[] = { { 48000.0, 8.0, 0.5f }, { 48000.0, 16.0, 0.3f }, { 96000.0, 24.0, 0.8f } };

    for (const auto& row : rows)
    {
        const auto f = row.rate / row.period;
        const auto semitones = 12.0 * std::log2 (f / 440.0) + 69.0;
        const auto note = (int) std::floor (semitones);
        PluckRig rig (row.rate, note, (float) (semitones - note), row.decay);
        const auto span = (size_t) std::lround (row.decay * row.rate);
        const auto window = (size_t) (0.01 * row.rate);
        const auto y = rig.impulseResponse (window + span + window + 64);

        const auto start = sineMagnitude (y, f, row.rate, window, window);
        const auto end = sineMagnitude (y, f, row.rate, window + span, window);
        const auto blocker = f * row.decay * filtertest::toDb (highPassMagnitude (50.0, f, row.rate));
        EXPECT_NEAR (filtertest::toDb (end / start), -60.0 + blocker, 0.5) << f << " Hz over " << row.decay << " s";
    }

    // Decay 0: no feedback, the input passes once.
    PluckRig rig (48000.0, 69, 0.0f, 0.0f);
    const auto y = rig.impulseResponse (1000);
    const auto direct = (size_t) std::lround (48000.0 / 440.0 - 1.0);
    for (size_t i = direct + 3; i < y.size(); ++i)
        ASSERT_EQ (y[i], 0.0f) << i;
}

TEST (QoPluckResonator2, DampingDarkensTheLoopAndResetSilencesIt)
{
    // A dark loop loses its upper partials faster than a bright one.
    const auto partialLoss = [] (float damping)
    {
        PluckRig rig (48000.0, 57, 0.0f, 5.0f, damping);
        const auto y = rig.impulseResponse (48000);
        return sineMagnitude (y, 1760.0, 48000.0, 24000, 4800) / sineMagnitude (y, 1760.0, 48000.0, 2400, 4800);
    };
    EXPECT_LT (partialLoss (0.2f), 0.1 * partialLoss (1.0f));

    PluckRig rig (48000.0, 57, 0.0f, 5.0f);
    rig.impulseResponse (5000);
    rig.resonator.reset();
    for (const auto v : rig.run (std::vector<float> (5000)))
        ASSERT_EQ (v, 0.0f);
}
