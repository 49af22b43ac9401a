/*
 * Tests the table-driven factory that builds effect units by type id, first the table and its
 * lookups, then the units it yields. The first test calls the factory directly; the second takes
 * the ids that have a creator and runs each one in a fresh harness per setup. Within a setup the
 * unit keeps its state from step to step, so silence has to run before the extreme signal and the
 * reset comes last.
 */
#include "FxRackTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::FxModels;
using fxracktest::maxBlock;
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

std::vector<FxId> registeredTypes()
{
    // Rows with a null creator are left out, because the factory returns no unit for them and a
    // harness would have nothing to run.
    std::vector<FxId> ids;
    for (const auto& row : QoFxUnitFactory::rows)
        if (row.create != nullptr)
            ids.push_back (row.id);
    return ids;
}

bool allFinite (const std::vector<float>& samples)
{
    return std::all_of (samples.begin(), samples.end(), [] (float x) { return std::isfinite (x); });
}
} // namespace

TEST (QoFxUnitFactory, OneRowPerTypeAndNothingForOtherIds)
{
    // An id equals its row's index, so a row inserted or moved without renumbering fails here.
    for (size_t i = 0; i < QoFxUnitFactory::rows.size(); ++i)
        EXPECT_EQ (QoFxUnitFactory::rows[i].id, (FxId) i);

    FxModels models;
    QoFxUnitFactory factory;
    for (FxId id : { -1, 43, 1000 })
        EXPECT_EQ (factory.create (id, models.deps()), nullptr) << id;

    for (const auto& row : QoFxUnitFactory::rows)
    {
        // Rows without a creator stay in the table and must give null, which is also why the unit
        // is checked before it is used below.
        auto unit = factory.create (row.id, models.deps());
        EXPECT_EQ (unit != nullptr, row.create != nullptr) << row.id;
        if (unit != nullptr)
        {
            EXPECT_EQ (unit->getFxId(), row.id);
            EXPECT_FALSE (unit->prepared) << "built, not prepared";
        }
    }

    // A replaced creator serves that factory object alone.
    factory.setCreator (34, nullptr);
    EXPECT_EQ (factory.create (34, models.deps()), nullptr);
    EXPECT_NE (QoFxUnitFactory().create (34, models.deps()), nullptr);
}

TEST (QoFxUnitFactory, EveryUnitIsSilentOnSilenceFiniteOnExtremesAndAllocatesNothing)
{
    struct Setup
    {
        double rate;
        int channels, blockSize;
    };
    const Setup setups[] = { { 44100.0, 2, maxBlock }, { 96000.0, 2, 1 }, { 22050.0, 1, 37 } };

    for (const auto id : registeredTypes())
        for (const auto& setup : setups)
        {
            SCOPED_TRACE (testing::Message() << "type " << id << ", " << setup.rate << " Hz, " << setup.channels
                                             << " channels, blocks of " << setup.blockSize);
            UnitHarness h (id, setup.rate, setup.channels);
            ASSERT_TRUE (h.unit->prepared);

            auto runSignal = [&] (StereoSignal& signal) {
                // The signals are 40 blocks long, so the last block ends exactly at the end of the
                // vectors; another length could make it run past them.
                for (int start = 0; start < (int) signal.left.size(); start += setup.blockSize)
                {
                    float* channels[] = { signal.left.data() + start, signal.right.data() + start };
                    // With one channel the block takes just the left pointer, and the right vector
                    // keeps its input.
                    juce::dsp::AudioBlock<float> block (channels, (size_t) setup.channels, (size_t) setup.blockSize);
                    qotest::AllocationCounter counter;
                    h.unit->process (juce::dsp::ProcessContextReplacing<float> (block));
                    h.unit->updateDispSig();
                    // A failed ASSERT leaves this lambda but not the test, so the checks after the
                    // call still run.
                    ASSERT_EQ (counter.getCount(), 0u);
                }
            };

            StereoSignal silence (setup.blockSize * 40);
            runSignal (silence);
            EXPECT_EQ (fxracktest::peak (silence.left, 0, (int) silence.left.size()), 0.0f);
            EXPECT_EQ (fxracktest::peak (silence.right, 0, (int) silence.right.size()), 0.0f);

            // Full-scale square waves far beyond 0 dBFS, then a reset.
            StereoSignal extreme (setup.blockSize * 40);
            for (size_t i = 0; i < extreme.left.size(); ++i)
            {
                // Integer division holds the sign for 7 samples on the left and 3 on the right:
                // left samples 0 to 6 are +1000, 7 to 13 are -1000.
                extreme.left[i] = (i / 7) % 2 == 0 ? 1000.0f : -1000.0f;
                extreme.right[i] = (i / 3) % 2 == 0 ? -1000.0f : 1000.0f;
            }
            runSignal (extreme);
            EXPECT_TRUE (allFinite (extreme.left));
            EXPECT_TRUE (allFinite (extreme.right));

            {
                qotest::AllocationCounter counter;
                h.unit->reset();
                EXPECT_EQ (counter.getCount(), 0u);
            }
        }
}
