/*
 * Checks the vowel filter unit as a harness runs it: a test writes the unit's record, runs a
 * signal through, and then reads either the filter's band targets and glide coefficient or the
 * sound itself. Expected values come from the formant table, from a separate QoVowelFilter2 given
 * the same settings, or from a second unit fed the same input. Every check reads what a run has
 * left behind, so record edits come first and the run after them. The table-driven cases each
 * build a fresh unit, so no glide or filter state carries over.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoVowelEngine.h"
#include "dsp/filters/QoFormantTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId vowelId = 18;

struct Vowel : UnitHarness
{
    Vowel() : UnitHarness (vowelId) {}

    // Holds only while the harness builds a QoVowelEngine for id 18; for another type the cast
    // gives null.
    QoVowelEngine& engine() { return *dynamic_cast<QoVowelEngine*> (unit.get()); }
    FormantData& record() { return models.fx.formant; }

    // Reads where the three bands are heading, not where their glide has got to, so a short run is
    // enough whatever the smooth setting.
    std::array<float, 3> targets()
    {
        const auto& filter = engine().getFilter();
        return { filter.getBand (0).getTargetFrequency(), filter.getBand (1).getTargetFrequency(),
                 filter.getBand (2).getTargetFrequency() };
    }

    void runSilence (int n)
    {
        StereoSignal silence (n);
        run (silence);
    }
};

// The same seed gives the same samples, so a test can rebuild an input instead of keeping it. Left
// and right are drawn in turn from one generator, so the channels differ.
StereoSignal noise (int length, int seed)
{
    StereoSignal s (length);
    juce::Random random (seed);
    for (int i = 0; i < length; ++i)
    {
        s.left[(size_t) i] = random.nextFloat() - 0.5f;
        s.right[(size_t) i] = random.nextFloat() - 0.5f;
    }
    return s;
}
} // namespace

TEST (QoVowelEngine, VowelMorphAndGlideFollowTheirControls)
{
    struct Row
    {
        const char* what;
        float vowel, modulation;
        bool morphOn;
        float morph;
        int voice, expectedVowel;
    };
    // A modulation of 1 moves the vowel by 4.5: 2 + 0.5 × 4.5 = 4.25 plays vowel 4, and 1 − 4.5 =
    // −3.5 falls below the table and is held at vowel 0.
    const Row rows[] = {
        { "vowel 3", 3.0f, 0.0f, false, 0.0f, 0, 3 },
        { "2 moved by +0.5 is 4.25: U", 2.0f, 0.5f, false, 0.0f, 1, 4 },
        { "1 moved all the way down is -3.5: A", 1.0f, -0.9999999f, false, 0.0f, 2, 0 },
        { "morph 0.5 sits on the second morph vowel", 0.0f, 0.0f, true, 0.5f, 0, 2 },
        { "morph 1 sits on the third", 0.0f, 0.0f, true, 1.0f, 1, 4 },
    };

    for (const auto& row : rows)
    {
        Vowel unit;
        auto& record = unit.record();
        record.vowel.value = row.vowel;
        if (row.modulation != 0.0f)
            unit.modulate (record.vowel, 1.0f, row.modulation);
        record.morphOn = row.morphOn;
        record.morph.value = row.morph;
        // Set in every row, even with morph off: the first row expects vowel 3, which is none of
        // these, so morph vowels leaking in would show.
        record.morphVowel1 = 0;
        record.morphVowel2 = 2;
        record.morphVowel3 = 4;
        record.vowelMode = row.voice;
        unit.runSilence (64);

        // The expectation is read from the table itself, so this checks which entry is chosen, not
        // the frequencies stored there.
        const auto& expected = QoFormantTable::rows[(size_t) row.expectedVowel].frequencies[(size_t) row.voice];
        const auto targets = unit.targets();
        for (size_t k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ (targets[k], expected[k]) << row.what << ", formant " << k + 1;
    }

    // Smooth 0 glides in 0.9 ms, smooth 1 in 0.6 s: ln 2 per glide time's worth of 32-sample chunks.
    for (const auto& [smooth, seconds] : { std::pair { 0.0f, 0.0009 }, std::pair { 1.0f, 0.6 } })
    {
        Vowel unit;
        unit.record().smooth.value = smooth;
        unit.runSilence (64);
        // At least one chunk is assumed, which caps the expected coefficient at ln 2, about 0.693.
        const auto chunks = std::max (seconds * fxracktest::sampleRate / 32.0, 1.0);
        const auto expected = std::log (2.0) / chunks;
        EXPECT_NEAR (unit.engine().getFilter().getBand (0).getGlideCoefficient(), expected, 1.0e-4 * expected) << smooth;
    }
}

TEST (QoVowelEngine, WetOutputIsTheFilterRaisedByTheGainAndOnePointTwo)
{
    // Fully wet, the unit is 1.2 times the vowel filter (resonance 0.95) through its gain
    // (−10..+10 dB, 0 dB at the middle).
    for (const auto gainPos : { 0.5f, 1.0f, 0.0f })
    {
        Vowel unit;
        unit.record().outGain.value = gainPos;
        unit.record().vowel.value = 1.0f;

        QoVowelFilter2 reference;
        reference.prepare ({ fxracktest::sampleRate, (juce::uint32) fxracktest::maxBlock, 2 });
        reference.setReso (0.95f);
        reference.setVowel (1, 0, false, { 0, 0, 0 }, 0.0f);
        // The unit's own smooth is left at its default, so the two filters glide alike only while
        // that default matches the 0.5 given here.
        reference.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (0.5f, (float) fxracktest::sampleRate));

        // Let the 0.05 s ramps settle on silence, which leaves both filters' states at rest.
        unit.runSilence (8 * fxracktest::maxBlock);
        // The reference gets exactly as much silence as the unit, so both start the noise from the
        // same point of their glides.
        StereoSignal rest (8 * fxracktest::maxBlock);
        fxracktest::runInBlocks (reference, rest);

        auto signal = noise (4096, 2);
        auto expected = signal;
        unit.run (signal);
        fxracktest::runInBlocks (reference, expected);

        // Position 0.5 gives 0 dB and a factor of 1.2, position 1 gives +10 dB and about 3.79.
        // Position 0 is held at 0.00001, a hair above −10 dB, or about 0.38.
        const auto gain = 1.2f * std::pow (10.0f, (20.0f * std::max (gainPos, 0.00001f) - 10.0f) / 20.0f);
        for (size_t i = 0; i < signal.left.size(); ++i)
        {
            ASSERT_NEAR (signal.left[i], gain * expected.left[i], 2.0e-6f) << gainPos << ", sample " << i;
            ASSERT_NEAR (signal.right[i], gain * expected.right[i], 2.0e-6f) << gainPos << ", sample " << i;
        }
    }
}

TEST (QoVowelEngine, PowerFadesToDryAndComesBackCleared)
{
    // Two units with different pasts, switched off and on together on the same input: off, both
    // pass the input once the mixer's 0.05 s ramp is over; back on, both start from a cleared
    // filter, so they sound alike although their filters held different states.
    Vowel a, b;
    auto pastA = noise (8192, 4);
    a.run (pastA);
    b.runSilence (8192);

    for (auto* unit : { &a, &b })
        unit->record().power = false;
    auto offA = noise (8192, 5), offB = offA;
    const auto input = offA;
    a.run (offA);
    b.run (offB);
    // The first half is skipped because the mixer is still ramping there. After it the match must
    // be exact, so the dry path may not scale or round the input.
    for (size_t i = 4096; i < input.left.size(); ++i)
    {
        ASSERT_EQ (offA.left[i], input.left[i]) << i;
        ASSERT_EQ (offB.right[i], input.right[i]) << i;
    }

    for (auto* unit : { &a, &b })
        unit->record().power = true;
    auto backA = noise (2048, 6), backB = backA;
    a.run (backA);
    b.run (backB);
    EXPECT_EQ (backA.left, backB.left);
    EXPECT_EQ (backA.right, backB.right);
    // Two units that both stayed dry would also have matched each other, so this makes sure the
    // filter is really heard.
    EXPECT_NE (backA.left, noise (2048, 6).left) << "wet again";
}
