#include "dsp/QoPluckResonator2.h"
#include "support/PluckRingFall.h"
#include "support/RingFrequency.h"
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

TEST (QoPluckResonator2, AnImpulseReturnsEveryLoopLength)
{
    // The line is read at the loop delay, and the loop is one sample longer: a pulse comes out
    // after the delay and returns every loop length. A delay beyond the line is held at its end.
    struct Row
    {
        double rate;
        int note;
        float fine;
    };
    const Row rows[] = {
        { 48000.0, 70, 0.50637f },  // 480 Hz
        { 44100.0, 57, 0.0f },      // A3
        { 96000.0, 93, -0.5f },
        { 192000.0, 0, -2.0f },     // the lowest root, 7.3 Hz
        { 8000.0, -120, 0.0f },     // longer than the line
    };

    for (const auto& row : rows)
    {
        PluckRig rig (row.rate, row.note, row.fine);
        const auto delay = (double) std::min (rig.resonator.getLoopDelay(), rig.resonator.getMaxDelay());
        const auto loop = delay + 1.0;
        const auto p = (size_t) std::ceil (loop);
        const auto y = rig.impulseResponse (4 * p);
        for (const auto v : y)
            ASSERT_TRUE (std::isfinite (v));

        const auto direct = pulseCentre (y, 0, p / 2 + p);
        const auto first = pulseCentre (y, (size_t) direct + p / 2, (size_t) direct + p + p / 2);
        const auto second = pulseCentre (y, (size_t) first + p / 2, (size_t) first + p + p / 2);
        // The DC blocker's small negative tail pulls each pass's centre back a little.
        EXPECT_NEAR (direct, delay, 0.01) << row.rate << " Hz, note " << row.note;
        EXPECT_NEAR (first - direct, loop, 0.15) << row.rate << " Hz, note " << row.note;
        EXPECT_NEAR (second - first, loop, 0.15) << row.rate << " Hz, note " << row.note;
    }

    PluckRig held (8000.0, -120, 0.0f);
    EXPECT_GT (held.resonator.getLoopDelay(), held.resonator.getMaxDelay());
}

TEST (QoPluckResonator2, RingsAtItsNoteAtEveryRateAndDamping)
{
    // The DC blocker and the damping low-pass in the loop shift its phase, the more so the lower
    // the note and the darker the loop; the string still rings at its note. Excited by a sine
    // burst at the note, the ring left after it is measured by its own recurrence.
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto note : { 24, 36, 48, 60, 72, 84, 96 })
            for (const auto damping : { 0.0f, 0.5f, 1.0f })
            {
                PluckRig rig (rate, note, 0.0f, 1.0f, damping);
                const auto f = 440.0 * std::pow (2.0, (note - 69) / 12.0) / rate; // cycles per sample
                const auto period = (int) std::lround (1.0 / f);
                auto signal = ringtest::hannBurst (f, 16, 0.5f);
                const auto burstEnd = (int) signal.size();
                signal.resize (signal.size() + (size_t) (24 * period));
                const auto y = rig.run (signal);

                const auto measured = ringtest::ringFrequency (y.data(), burstEnd, (int) y.size(), f);
                EXPECT_NEAR (ringtest::cents (measured, f), 0.0, 3.0)
                    << rate << " Hz, note " << note << ", damping " << damping;
            }
}

TEST (QoPluckResonator2, TheLoopFallsSixtyDecibelsInTheDecayTime)
{
    // Sixty decibels in the decay time, give or take what the loop length and the loop's own
    // losses make of it.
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
        const auto expected = plucktest::ringFallDb (row.rate, f, rig.resonator.getLoopDelay(), row.decay, (double) span / row.rate);
        EXPECT_NEAR (filtertest::toDb (end / start), expected, 0.5) << f << " Hz over " << row.decay << " s";
    }

    // Decay 0: no feedback, the input passes once.
    PluckRig rig (48000.0, 69, 0.0f, 0.0f);
    const auto y = rig.impulseResponse (1000);
    const auto direct = (size_t) std::ceil (rig.resonator.getLoopDelay());
    for (size_t i = direct + 1; i < y.size(); ++i)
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
