#include "ModEngineRig.h"

#include "engine/fx/CalcUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using modenginetest::ModEngineRig;

namespace
{
constexpr ModId rndId = 9;
constexpr int channel = 9;

/** Random unit 1 clocked at 2 Hz (1/4 at 120 bpm, the host stopped), steps, unipolar, level 1. */
struct RndRig : ModEngineRig
{
    explicit RndRig (double rate = 48000.0) : ModEngineRig (rndId, rate, 512)
    {
        settings().sync = true;
        settings().syncRate.value = 9.0f;
        seq.bpm = 120.0f;
    }

    RndData& settings() { return mod.rnd[1]; }

    /** The running phase after each block, as the panel sees it. */
    float phase() { return settings().dispPhase.load(); }

    /** Runs total samples in blocks of blockSize; keeps the channel and, for every block in
        which the clock wrapped, the sample at which the new value must start: the samples since
        the wrap, counted from the start of that block. */
    std::vector<float> runRecordingDraws (int total, int blockSize, std::vector<int>& draws)
    {
        const auto increment = CalcUtils::getSyncedRateHz (9, 0, 120.0f) / (float) sampleRate;
        std::vector<float> out;
        auto last = phase();
        for (int start = 0; start < total; start += blockSize)
        {
            runBlock (blockSize);
            out.insert (out.end(), modBuffer.getReadPointer (channel), modBuffer.getReadPointer (channel) + blockSize);
            if (phase() < last)
                draws.push_back (start + std::min (blockSize - 1, (int) (phase() / increment)));
            last = phase();
        }
        return out;
    }
};

std::vector<int> changesOf (const std::vector<float>& out)
{
    std::vector<int> changes;
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i] != out[i - 1])
            changes.push_back ((int) i);
    return changes;
}
} // namespace

TEST (RndEngine, HoldsEachValueAndStartsTheNextAtTheSamplesSinceTheWrapFromTheBlockStart)
{
    RndRig rig;
    std::vector<int> draws;
    const auto out = rig.runRecordingDraws (5 * 48000, 512, draws);

    // Ten wraps in 5 s, each one new value; the output changes exactly there and nowhere else.
    // A wrap 100 samples before the end of a block starts the value at sample 100 of the block.
    EXPECT_GE (draws.size(), 9u);
    EXPECT_EQ (changesOf (out), draws);
}

TEST (RndEngine, LinGlidesToEachNewValueOverOneCycle)
{
    RndRig rig;
    rig.settings().linear = true;
    std::vector<int> draws;
    auto out = rig.runRecordingDraws (30000, 240, draws);
    ASSERT_EQ (draws.size(), 1u);

    // The clock slows to 1 Hz right after the draw: the glide keeps the cycle it started with,
    // 24000 samples, then holds its value until the next wrap, 0.5 s later.
    rig.settings().syncRate.value = 8.0f;
    const auto later = rig.runRecordingDraws (30000, 240, draws);
    out.insert (out.end(), later.begin(), later.end());

    constexpr int cycle = 24000;
    const auto start = (size_t) draws[0];
    const auto value = out[start + cycle - 1];
    EXPECT_EQ (out[start - 1], 0.0f) << "from where the glide stood";
    // Within what 24000 single-precision ramp steps add up in rounding.
    for (int j = 0; j < cycle; j += 97)
        ASSERT_NEAR (out[start + (size_t) j], value * (float) (j + 1) / cycle, 1.5e-3f) << j;
    for (auto j = start + cycle; j < out.size(); ++j)
        ASSERT_EQ (out[j], value) << j;
}

TEST (RndEngine, NoNewValueWithin512SamplesOfTheLast)
{
    // 20 Hz at 8 kHz wraps every 400 samples: the guard lets only every second wrap draw.
    RndRig rig (8000.0);
    rig.settings().sync = false;
    rig.settings().freeRate.value = 1.0f;
    rig.run (1024, 64); // past the output's 512-sample level ramp
    rig.watch (channel);
    rig.run (2 * 8000, 64);
    const auto changes = changesOf (rig.output());

    ASSERT_GE (changes.size(), 2u);
    EXPECT_NEAR ((double) changes.size(), 20.0, 2.0) << "ten values a second, not twenty";
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_GT (changes[i] - changes[i - 1], 512 - 64) << "at most a block early: the guard counts whole blocks";
}

TEST (RndEngine, ValuesSpanTheUnitRangeOrItsCentredHalf)
{
    for (const auto bipolar : { false, true })
    {
        SCOPED_TRACE (bipolar);
        RndRig rig;
        rig.settings().sync = false;
        rig.settings().freeRate.value = 1.0f;
        rig.settings().bipolar = bipolar;
        rig.watch (channel);
        rig.run (10 * 48000, 512);
        const auto& out = rig.output();

        const auto low = bipolar ? -0.5f : 0.0f;
        const auto [min, max] = std::minmax_element (out.begin() + 512, out.end());
        EXPECT_GE (*min, low);
        EXPECT_LT (*max, low + 1.0f);
        EXPECT_LT (*min, low + 0.2f) << "200 draws reach near the bottom";
        EXPECT_GT (*max, low + 0.8f) << "and near the top";
    }
}
