/*
 * Drives the formant engine through a rig: a test writes settings into the rig's models, renders
 * blocks, then reads back the targets, the pad position or the audio. Vowels and corner weights
 * are checked as targets, which one block is enough to set. Tests that measure sound or rotation
 * first render silence, so that glides and ramps have settled before anything is compared. Each
 * rig serves one row, gain or test, so no filter state or rotation phase carries over from one
 * case to the next.
 */
#include "engine/filter/Filter_FormantEngine.h"
#include "FilterEngineRig.h"
#include "dsp/filters/FilterTestSupport.h"
#include "dsp/filters/QoFormantTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace filtersectiontest;

namespace formantenginetest
{
using FormantRig = EngineRig<Filter_FormantEngine, Filter_FormantDisplay>;
using Triple = std::array<float, 3>;

// Reads where the three bands are heading, not where their glide has got to, so a caller can
// compare against the table after a single block.
Triple targetsOf (const QoVowelFilter2& unit)
{
    return { unit.getBand (0).getTargetFrequency(), unit.getBand (1).getTargetFrequency(),
             unit.getBand (2).getTargetFrequency() };
}

// Column 0 is the voice that a unit with vowelMode 0 plays. The vowel indexes the table unchecked,
// so it must be a valid row.
Triple menFormants (int vowel) { return QoFormantTable::rows[(size_t) vowel].frequencies[0]; }

/** The positions the engine posted, one per block in which the position moved. */
std::vector<FormantXySnapshot> postedPositions (FormantRig& rig, int blocks)
{
    std::vector<FormantXySnapshot> positions;
    for (int b = 0; b < blocks; ++b)
    {
        rig.renderSilence (rig.blockSize);
        FormantXySnapshot shown;
        // A block without a new position adds nothing, so the result can be shorter than `blocks`.
        // Callers that pair entries with blocks must check the size first.
        if (rig.display.takeShown (shown))
            positions.push_back (shown);
    }
    return positions;
}
} // namespace formantenginetest

using namespace formantenginetest;

TEST (Filter_FormantEngine, VowelsFollowTheirControlsModulationAndMorph)
{
    struct Row
    {
        const char* what;
        float vowel, modulation;
        bool morphOn;
        float morph;
        Triple expected;
    };
    // Full modulation spans four vowels, and the sum is truncated toward zero before it wraps by
    // 5. So 2 + 0.4 · 4 = 3.6 gives 3, and 0.2 − 0.5 · 4 = −1.8 gives −1, then 4. With −0.9999999
    // the sum stays just above −3, truncates to −2 and wraps to 3. From −7 one wrap only reaches
    // −2, which is held at 0.
    const Row rows[] = {
        { "vowel 2", 2.0f, 0.0f, false, 0.0f, menFormants (2) },
        { "4.9 truncates to 4", 4.9f, 0.0f, false, 0.0f, menFormants (4) },
        { "0.2 moved by -0.5 is -1.8: -1 wraps to 4", 0.2f, -0.5f, false, 0.0f, menFormants (4) },
        { "0 moved by -0.3 wraps to 4", 0.0f, -0.3f, false, 0.0f, menFormants (4) },
        { "1 moved all the way down is -3, wrapping to 3", 1.0f, -0.9999999f, false, 0.0f, menFormants (3) },
        { "2 moved by +0.4 is 3.6", 2.0f, 0.4f, false, 0.0f, menFormants (3) },
        { "above 4 holds at 4", 9.0f, 0.0f, false, 0.0f, menFormants (4) },
        { "far below wraps once, then holds at 0", -7.0f, 0.0f, false, 0.0f, menFormants (0) },
        { "morph 0.5 sits on the second morph vowel", 0.0f, 0.0f, true, 0.5f, menFormants (2) },
        { "morph moved to 1 plays the third", 0.0f, 0.0f, true, 0.25f, menFormants (4) },
    };

    for (const auto& row : rows)
    {
        FormantRig rig;
        auto& unit = rig.models.filter.formantUnits[0];
        unit.vowel.value = row.vowel;
        unit.morphOn = row.morphOn;
        // Set for every row, so the rows with morph off also show that this list is then ignored:
        // vowel 3 is expected there and is not in it.
        unit.morphVowels = { 0, 2, 4 };
        unit.morph.value = row.morph;
        // Only the last row gets here: its morph of 0.25 plus 0.75 reaches 1, the end of the morph
        // list. Morph rows never use the `modulation` column.
        if (row.morphOn && row.morph != 0.5f)
            rig.modulate (unit.morph, 5, 0.75f);
        else if (row.modulation != 0.0f)
            rig.modulate (unit.vowel, 5, row.modulation);

        rig.renderSilence (rig.blockSize);
        const auto targets = targetsOf (rig.engine.getUnit (0));
        for (size_t k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ (targets[k], row.expected[k]) << row.what << ", formant " << k + 1;
    }
}

TEST (Filter_FormantEngine, ThePositionBlendsTheFourCorners)
{
    struct Row
    {
        float x, y;
        // Indexed by unit number. A tolerance of 0 makes EXPECT_NEAR demand the exact value.
        std::array<float, 4> weights;
        float tolerance;
    };
    const Row rows[] = {
        { 0.5f, 0.5f, { 0.25f, 0.25f, 0.25f, 0.25f }, 0.0f },  // exactly a quarter each
        { 1.0f, 1.0f, { 0.0f, 1.0f, 0.0f, 0.004f }, 0.001f },  // unit 1: both high
        { 0.0f, 1.0f, { 0.996f, 0.0f, 0.004f, 0.0f }, 0.001f }, // unit 0: X low, Y high
        { 0.0f, 0.0f, { 0.0f, 0.0f, 1.0f, 0.0f }, 0.001f },     // unit 2: both low
        { 1.0f, 0.0f, { 0.0f, 0.0f, 0.004f, 1.0f }, 0.001f },   // unit 3: X high, Y low
        // Inside the pad the blend is bilinear, (1 − x)·y at unit 0, x·y at unit 1, (1 − x)(1 − y)
        // at unit 2, x·(1 − y) at unit 3, give or take the corners' offset of 1/255.
        { 0.25f, 0.75f, { 0.5625f, 0.1875f, 0.1875f, 0.0625f }, 0.006f },
    };

    for (const auto& row : rows)
    {
        FormantRig rig;
        rig.models.filter.formantX.value = row.x;
        rig.models.filter.formantY.value = row.y;
        rig.renderSilence (rig.blockSize);
        for (int u = 0; u < 4; ++u)
            EXPECT_NEAR (rig.engine.getWeightTarget (u), row.weights[(size_t) u], row.tolerance)
                << "(" << row.x << ", " << row.y << "), unit " << u;
    }
}

TEST (Filter_FormantEngine, FormantPeaksSitOnTheVowelTable)
{
    struct Row
    {
        int vowel, voice;
    };
    const Row rows[] = { { 0, 0 }, { 3, 1 }, { 1, 2 } };

    for (const auto& row : rows)
    {
        FormantRig rig;
        auto& data = rig.models.filter;
        // With all four units alike, the blend has the peaks of a single vowel filter, wherever
        // the pad position is.
        for (auto& unit : data.formantUnits)
        {
            unit.vowel.value = (float) row.vowel;
            unit.vowelMode = row.voice;
        }
        data.formantQ.value = 0.95f;
        data.formantSmooth.value = 0.0f;
        rig.renderSilence (4800); // the formants glide in from 0 Hz

        // 16384 points give bins about 2.9 Hz wide at 48 kHz, fine against the 3 % allowed below.
        constexpr int order = 14, size = 1 << order;
        juce::AudioBuffer<float> impulse (2, size);
        impulse.clear();
        impulse.setSample (0, 0, 1.0f);
        auto out = rig.render (impulse);
        // JUCE's frequency-only transform works in place and needs room for twice the FFT size.
        // The magnitudes replace the samples at the front.
        std::vector<float> spectrum (2 * size, 0.0f);
        std::copy (out.getReadPointer (0), out.getReadPointer (0) + size, spectrum.begin());
        juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (spectrum.data());

        const auto binHz = rig.rate / size;
        const auto& formants = QoFormantTable::rows[(size_t) row.vowel].frequencies[(size_t) row.voice];
        for (const auto formant : formants)
        {
            // The strongest bin within ±12 % of the table's frequency is a peak within 3 %: the
            // weak third formant sits on the skirts of the other two, which lift its peak a little.
            const auto low = (int) (0.88 * formant / binHz), high = (int) (1.12 * formant / binHz);
            auto best = low;
            for (auto bin = low; bin <= high; ++bin)
                if (spectrum[(size_t) bin] > spectrum[(size_t) best])
                    best = bin;
            // A maximum on the window's edge would be the slope of a neighbouring formant, not a
            // peak, so the strongest bin must lie strictly inside.
            EXPECT_GT (best, low) << formant;
            EXPECT_LT (best, high) << formant;
            EXPECT_NEAR (best * binHz, formant, 0.03 * formant) << "vowel " << row.vowel << ", voice " << row.voice;
        }
    }
}

TEST (Filter_FormantEngine, OutputIsTheWeightedSumRaisedByTheGain)
{
    // At the centre every unit weighs a quarter: the engine is 1.8 / 4 times the sum of four
    // vowel filters set alike, scaled by the output gain (−12..+12 dB, 0 dB at 0.5).
    for (const auto gainPos : { 0.5f, 0.75f, 0.0f })
    {
        FormantRig rig;
        rig.models.filter.formantGain.value = gainPos;
        // A different vowel in each unit makes a missing or doubled unit change the sum.
        for (int u = 0; u < 4; ++u)
            rig.models.filter.formantUnits[(size_t) u].vowel.value = (float) u;

        std::array<QoVowelFilter2, 4> reference;
        for (int u = 0; u < 4; ++u)
        {
            auto& filter = reference[(size_t) u];
            filter.prepare ({ rig.rate, (juce::uint32) rig.blockSize, 2 });
            filter.setVowel (u, 0, false, { 0, 1, 3 }, 0.0f);
            // Resonance and smoothing come from the rig's own settings, so the reference stays
            // matched if the defaults change.
            filter.setReso (rig.models.filter.formantQ.value);
            filter.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (rig.models.filter.formantSmooth.value, 48000.0f));
        }

        // The weights, levels and resonance ramp in on silence, which leaves every filter at rest.
        rig.renderSilence (4800);
        juce::AudioBuffer<float> rest (2, 4800);
        rest.clear();
        for (auto& filter : reference)
        {
            juce::dsp::AudioBlock<float> all (rest);
            // The references run in the rig's block size, never above the maximum they were
            // prepared for. The last block is cut short if 4800 is not a multiple of it.
            for (size_t start = 0; start < all.getNumSamples(); start += (size_t) rig.blockSize)
            {
                auto block = all.getSubBlock (start, std::min ((size_t) rig.blockSize, all.getNumSamples() - start));
                filter.process (juce::dsp::ProcessContextReplacing<float> (block));
            }
        }

        // The fixed seed gives the same noise on every run.
        juce::Random random (3);
        juce::AudioBuffer<float> noise (2, 4096);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (ch, i, random.nextFloat() - 0.5f);

        const auto out = rig.render (noise);
        juce::AudioBuffer<float> sum (2, noise.getNumSamples());
        sum.clear();
        for (auto& filter : reference)
        {
            // The filter overwrites its input, so each one gets its own copy of the noise.
            juce::AudioBuffer<float> part (noise);
            juce::dsp::AudioBlock<float> all (part);
            // Nothing shortens the last block here, so the noise length must be a whole number of
            // blocks.
            for (size_t start = 0; start < all.getNumSamples(); start += (size_t) rig.blockSize)
            {
                auto block = all.getSubBlock (start, (size_t) rig.blockSize);
                filter.process (juce::dsp::ProcessContextReplacing<float> (block));
            }
            for (int ch = 0; ch < 2; ++ch)
                sum.addFrom (ch, 0, part, ch, 0, part.getNumSamples());
        }

        // 0.45 is 1.8 · 0.25. Position 0.75 gives 24 · 0.75 − 12 = +6 dB, a factor of about 2, so
        // roughly 0.9 in all.
        const auto gain = 0.45f * std::pow (10.0f, (24.0f * std::clamp (gainPos, 0.000001f, 0.999999f) - 12.0f) / 20.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                ASSERT_NEAR (out.getSample (ch, i), gain * sum.getSample (ch, i), 1.0e-5f) << gainPos << ", sample " << i;
    }
}

TEST (Filter_FormantEngine, RotaryMotionCirclesTheSetPoint)
{
    struct Row
    {
        // 0 turns from +x towards +y, a growing atan2 angle; 1 turns the other way.
        int direction;
        float radiusControl;
        double turnsPerSecond; // the free rate at speed 1 is 10 Hz
    };
    for (const auto& row : { Row { 0, 1.0f, 10.0 }, Row { 1, 0.6f, -10.0 } })
    {
        FormantRig rig;
        auto& data = rig.models.filter;
        data.rotaryOn = true;
        data.rotaryDir = row.direction;
        data.rotarySpeed.value = 1.0f;
        data.rotaryWidth.value = row.radiusControl;
        rig.renderSilence (480); // the rate ramp settles within 5 ms

        const auto positions = postedPositions (rig, 40);
        // An assertion, because the loop below takes neighbouring entries to be exactly one block
        // apart.
        ASSERT_EQ (positions.size(), 40u) << "the position moves every block";
        // Full width gives 0.5, which just touches the pad's edges from the centre; 0.6 gives 0.3.
        const auto radius = 0.5 * row.radiusControl;
        const auto perBlock = row.turnsPerSecond * rig.blockSize / rig.rate;
        for (size_t b = 0; b < positions.size(); ++b)
        {
            const auto dx = positions[b].x - 0.5, dy = positions[b].y - 0.5;
            EXPECT_NEAR (std::hypot (dx, dy), radius, 1.0e-4) << "block " << b;
            if (b == 0)
                continue;
            const auto before = std::atan2 (positions[b - 1].y - 0.5, positions[b - 1].x - 0.5);
            auto turn = (std::atan2 (dy, dx) - before) / (2.0 * filtertest::pi);
            // Takes out the jump of atan2 at half a turn: from 0.48 to −0.49 the raw difference is
            // −0.97, and subtracting its rounded −1 leaves 0.03. This holds only while a block
            // turns less than half a circle.
            turn -= std::round (turn);
            EXPECT_NEAR (turn, perBlock, 1.0e-4) << "block " << b;
        }
    }
}

TEST (Filter_FormantEngine, SyncedRotationFollowsThePlayingHost)
{
    // One bar per turn at 120 bpm: half a turn per second; at beat 1.5 the turn is 3/8 done.
    FormantRig rig;
    auto& data = rig.models.filter;
    data.rotaryOn = true;
    data.rotarySync = true;
    data.rotarySyncSpeed.value = 7.0f;
    data.rotaryWidth.value = 1.0f;
    rig.models.seq.bpm = 120.0f;
    rig.models.seq.isPlaying = true;
    rig.renderSilence (480);

    // Set just before a single block, so the position read afterwards belongs to this beat.
    rig.models.seq.ppqPosition = 1.5;
    rig.renderSilence (rig.blockSize);
    const auto position = rig.engine.getPosition();
    // atan2 covers −0.5 to 0.5 turns, so 0.375 can be compared directly; a beat past half a bar
    // would come out negative.
    const auto turn = std::atan2 (position.y - 0.5, position.x - 0.5) / (2.0 * filtertest::pi);
    const auto expected = 0.375 + 0.5 / rig.rate; // the block's first sample is one step on
    EXPECT_NEAR (turn, expected, 1.0e-4);
}

TEST (Filter_FormantEngine, RestartClearsTheUnitsAndFadesBackIn)
{
    FormantRig rig;
    // Loud noise leaves the filters ringing and the weights up, so that the restart has something
    // to clear.
    rig.render (filtertest::makeNoise (2, 4800, 0.5f));
    rig.engine.restart();
    // Read before any further block, since rendering sets the weight targets again.
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (rig.engine.getWeightTarget (u), 0.0f) << "the weights start from 0 again";

    // Long enough for the weights to come back up, so sound left in a unit would be heard. Cleared
    // filters fed silence give exactly 0, hence no tolerance.
    const auto tail = rig.renderSilence (4800);
    EXPECT_EQ (tail.getMagnitude (0, 4800), 0.0f) << "nothing rings on after a restart";
}
