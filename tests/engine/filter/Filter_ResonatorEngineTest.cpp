#include "engine/filter/Filter_ResonatorEngine.h"
#include "FilterEngineRig.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/PluckRingFall.h"
#include "support/RingFrequency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace filtertest;
using namespace filtersectiontest;

namespace resonatorenginetest
{
using ResonatorRig = EngineRig<Filter_ResonatorEngine, Filter_ResonatorDisplay>;

/** A rig with only the given resonators on, panned to the centre, without damping. */
void soloUnits (ResonatorRig& rig, std::initializer_list<int> on)
{
    auto& data = rig.models.filter;
    for (auto& unit : data.resonatorUnits)
    {
        unit.power = false;
        unit.pan.value = 0.5f;
    }
    for (const auto u : on)
        data.resonatorUnits[(size_t) u].power = true;
    data.resonatorColor.value = 1.0f;
}

/** The fine control that detunes by `semitones` (the control runs from −2 at 0 to 0 at 1). */
float fineFor (double semitones) { return (float) ((semitones + 1.0) / 2.0 + 0.5); }

/** Both channels: a Hann-windowed sine burst of 16 periods at f (cycles per sample), then
    silence to `length`. */
juce::AudioBuffer<float> sineBurst (double f, int length)
{
    const auto burst = ringtest::hannBurst (f, 16, 0.5f);
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();
    for (int ch = 0; ch < 2; ++ch)
        buffer.copyFrom (ch, 0, burst.data(), (int) burst.size());
    return buffer;
}

/** The steps the engine showed at the end of each of `blocks` blocks while the host plays
    on from beat 0. */
std::vector<int> playedSteps (ResonatorRig& rig, int blocks)
{
    std::vector<int> steps;
    ResonatorSeqSnapshot shown;
    rig.models.seq.isPlaying = true;
    for (int b = 0; b < blocks; ++b)
    {
        rig.models.seq.ppqPosition = (double) b * rig.blockSize * rig.models.seq.bpm.load() / (60.0 * rig.rate);
        rig.renderSilence (rig.blockSize);
        rig.display.takeShown (shown);
        steps.push_back (shown.step);
    }
    return steps;
}
} // namespace resonatorenginetest

using namespace resonatorenginetest;

TEST (Filter_ResonatorEngine, DirectionsOrderTheSequence)
{
    struct Row
    {
        const char* what;
        int direction, size, firstCount;
        std::vector<int> steps;
    };
    const Row rows[] = {
        { "forward, size 3", 0, 3, 0, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { "backward, size 2: no repeated step", 1, 2, 0, { 2, 1, 0, 2, 1, 0 } },
        { "ping-pong, length 4: ends once", 2, 3, 0, { 0, 1, 2, 3, 2, 1, 0, 1, 2 } },
        { "ping-pong, length 4: ends repeated", 3, 3, 0, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 } },
        { "ping-pong, one step", 2, 0, 0, { 0, 0, 0 } },
        { "forward before the timeline's start", 0, 3, -3, { 1, 2, 3, 0, 1 } },
        { "backward before the timeline's start", 1, 2, -2, { 1, 0, 2, 1 } },
        { "an unknown direction plays forward", 9, 2, 0, { 0, 1, 2, 0 } },
    };

    juce::Random rng (1);
    for (const auto& row : rows)
        for (size_t i = 0; i < row.steps.size(); ++i)
            EXPECT_EQ (Filter_ResonatorEngine::stepAt (row.direction, row.firstCount + (int) i, row.size, rng), row.steps[i])
                << row.what << ", step " << i;

    // Random: uniform over the sequence's steps.
    std::array<int, 5> counts {};
    for (int i = 0; i < 5000; ++i)
    {
        const auto step = Filter_ResonatorEngine::stepAt (Filter_ResonatorEngine::random, i, 4, rng);
        ASSERT_GE (step, 0);
        ASSERT_LE (step, 4);
        ++counts[(size_t) step];
    }
    for (const auto count : counts)
        EXPECT_NEAR (count, 1000, 120);
}

TEST (Filter_ResonatorEngine, TheSequencerStepsWithTheHostAndShowsItsStep)
{
    struct Row
    {
        int speed;           // division index; stored settings may hold any number
        double stepSeconds;  // at 120 bpm
    };
    // 1/16 bar; 1/64 bar; beyond the table, held at the last division of the speed (1/64).
    for (const auto& row : { Row { 11, 0.125 }, Row { 13, 0.03125 }, Row { 99, 0.03125 } })
    {
        ResonatorRig rig;
        auto& data = rig.models.filter;
        data.seqPower = true;
        data.seqSize = 3;
        data.seqSpeed = row.speed;
        rig.models.seq.bpm = 120.0f;

        const auto steps = playedSteps (rig, 200);
        for (size_t b = 0; b < steps.size(); ++b)
        {
            const auto end = (double) (b + 1) * rig.blockSize / rig.rate;
            // Blocks ending right on a step boundary may show either neighbour.
            const auto exact = end / row.stepSeconds;
            if (std::abs (exact - std::round (exact)) < 1.0e-3)
                continue;
            EXPECT_EQ (steps[b], (int) std::floor (exact) % 4) << "speed " << row.speed << ", block " << b;
        }
    }

    ResonatorRig off;
    EXPECT_EQ (playedSteps (off, 3), std::vector<int> ({ -1, -1, -1 })) << "off shows no step";
}

TEST (Filter_ResonatorEngine, EachResonatorSoundsItsNote)
{
    struct Row
    {
        const char* what;
        int unit;
        float root, interval, fine;
        int seqStep; // the value of every sequencer step; 0 with the sequencer off
        double semitones; // MIDI note and detune the resonator should sound
    };
    const Row rows[] = {
        { "root 36 is note 48; fine at its centre is a semitone flat", 0, 36.0f, 24.0f, 0.5f, 0, 47.0 },
        { "fine at the top is in tune", 0, 36.0f, 24.0f, 1.0f, 0, 48.0 },
        { "fine at the bottom is two semitones flat", 0, 36.0f, 24.0f, 0.0f, 0, 46.0 },
        { "the root holds at note 72", 0, 70.0f, 24.0f, 1.0f, 0, 72.0 },
        { "interval 24 is unison", 2, 45.0f, 24.0f, 1.0f, 0, 57.0 },
        { "interval 36 is an octave up", 1, 45.0f, 36.0f, 1.0f, 0, 69.0 },
        { "interval 12 is an octave down", 3, 45.0f, 12.0f, fineFor (-0.5), 0, 44.5 },
        { "the sequencer transposes the root", 4, 36.0f, 31.0f, 1.0f, 5, 60.0 },
    };

    for (const auto& row : rows)
    {
        ResonatorRig rig;
        soloUnits (rig, { row.unit });
        auto& data = rig.models.filter;
        data.resonatorUnits[0].pitch.value = row.root;
        auto& unit = data.resonatorUnits[(size_t) row.unit];
        if (row.unit != 0)
            unit.pitch.value = row.interval;
        unit.fine.value = row.fine;
        if (row.seqStep != 0)
        {
            data.seqPower = true;
            data.seqSteps.fill (row.seqStep);
        }

        // After a burst at the note, the string rings on at it.
        const auto f = 440.0 * std::pow (2.0, (row.semitones - 69.0) / 12.0) / rig.rate;
        const auto period = (int) std::lround (1.0 / f);
        rig.renderSilence (19200); // the delay glide and the per-block ramps settle
        const auto out = rig.render (sineBurst (f, 40 * period));
        const auto from = 17 * period;
        EXPECT_NEAR (ringtest::cents (ringtest::ringFrequency (out.getReadPointer (0), from, out.getNumSamples(), f), f), 0.0, 2.0) << row.what;
    }
}

TEST (Filter_ResonatorEngine, DecayFallsSixtyDecibelsInTheSetTime)
{
    // A 2 kHz resonator (note 96 detuned to a period of 24 samples) at decay 0.2, that is 0.5 s.
    // Besides the decay, the 50 Hz DC blocker in the loop takes its own share every period.
    ResonatorRig rig;
    soloUnits (rig, { 1 });
    auto& data = rig.models.filter;
    data.resonatorUnits[0].pitch.value = 60.0f;
    data.resonatorUnits[1].pitch.value = 48.0f;
    data.resonatorUnits[1].fine.value = fineFor (12.0 * std::log2 (2000.0 / 440.0) + 69.0 - 96.0);
    data.resonatorDecay.value = 0.2f;
    rig.renderSilence (19200);

    juce::AudioBuffer<float> impulse (2, 48000);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    const auto out = rig.render (impulse);

    const auto magnitude = [&] (int from)
    {
        SineFit fit;
        const auto w = 2.0 * pi * 2000.0 / rig.rate;
        for (int n = from; n < from + 480; ++n)
            fit.add (std::sin (w * n), std::cos (w * n), out.getSample (0, n));
        return std::abs (fit.gain (1.0));
    };
    const auto seconds = 2.49999 * 0.2 + 0.00001;
    const auto span = (int) std::lround (seconds * rig.rate);
    const auto loopDelay = rig.engine.getUnit (1).resonator().getLoopDelay();
    EXPECT_NEAR (toDb (magnitude (480 + span) / magnitude (480)),
                 plucktest::ringFallDb (rig.rate, 2000.0, loopDelay, seconds, span / rig.rate), 0.5);
}

TEST (Filter_ResonatorEngine, TheInputFilterShapesWhatExcitesTheResonators)
{
    // The chain is linear: a sine's gain with the input filter over its gain without it is the
    // filter's own response, a bilinear state-variable filter with Q 0.707. Decay 0 leaves the
    // resonator a plain delay, so the sine settles at once.
    struct Row
    {
        int type; // 0 low-pass, 1 high-pass, 2 band-pass
        SvfOutput output;
        float position;
        double frequency;
    };
    const Row rows[] = {
        { 0, SvfOutput::lowPass, 0.3f, 1000.0 },
        { 1, SvfOutput::highPass, 0.3f, 300.0 },
        { 2, SvfOutput::bandPass, 0.5f, 3000.0 },
        { 0, SvfOutput::lowPass, 1.0f, 9000.0 },
    };

    for (const auto& row : rows)
    {
        std::array<Complex, 2> gains;
        double cutoff = 0.0;
        for (const auto on : { false, true })
        {
            ResonatorRig rig;
            soloUnits (rig, { 0 });
            auto& data = rig.models.filter;
            data.resonatorDecay.value = 0.0f;
            data.inputFilterOn = on;
            data.inputFilterType = row.type;
            data.resonatorFreq.value = row.position;
            cutoff = rig.engine.inputFrequency (std::min (row.position, 0.999999f));

            SineRun run;
            run.sampleRate = rig.rate;
            run.blockSize = (size_t) rig.blockSize;
            run.settleSeconds = 0.3;
            run.measureSeconds = 0.2;
            gains[on ? 1 : 0] = measureSine ([&] (juce::dsp::AudioBlock<float>& block)
                                             { rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block)); },
                                             row.frequency, run)[0];
        }
        EXPECT_TRUE (gainMatches (gains[1] / gains[0], bilinearSvf (row.output, cutoff, 0.707, row.frequency, 48000.0), 2.0e-3, 0.3))
            << "type " << row.type << " at " << cutoff << " Hz";
    }
    EXPECT_NEAR (ResonatorRig().engine.inputFrequency (0.0f), 50.0f, 1.0e-3f);
    EXPECT_NEAR (ResonatorRig().engine.inputFrequency (1.0f), 50.0f + 9950.0f * 0.998963f, 0.1f);
}

TEST (Filter_ResonatorEngine, RestartSilencesTheStringsAndRetakesTheHostsPosition)
{
    ResonatorRig rig;
    auto& data = rig.models.filter;
    data.seqPower = true;
    data.seqSize = 15;
    data.seqSpeed = 11; // a step per 1/16 bar: four steps per beat
    rig.models.seq.bpm = 120.0f;
    rig.render (makeNoise (2, 9600, 0.5f));

    // Stopped at beat 1.5, that is step 6: a restart takes the position once.
    rig.models.seq.isPlaying = false;
    rig.models.seq.ppqPosition = 1.5;
    rig.engine.restart();
    const auto tail = rig.renderSilence (rig.blockSize);
    EXPECT_EQ (tail.getMagnitude (0, rig.blockSize), 0.0f) << "the strings were cleared";
    EXPECT_EQ (rig.engine.getCurrentStep(), 6);
}
