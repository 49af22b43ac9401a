/*
 * Checks the filter section at work inside the effects rack. The rack is lent its modulation block
 * and prepared, then the order property names unit 0; syncing to that order has to build the
 * section, and the rack must then report its latency and filter a two-tone signal.
 */
#include "engine/filter/Filter_EngineHandler.h"
#include "engine/fx/FxRackTestSupport.h"
#include "FilterSectionTestSupport.h"

#include <gtest/gtest.h>

namespace sectioninracktest
{
using namespace fxracktest;

TEST (FilterSectionInRack, TheFactoryBuildsTheSectionAsUnitZeroAndTheRackFiltersWithIt)
{
    FxModels models;
    models.filter.filterMix.value = 1.0f;
    models.filter.svfCutoff.value = filtersectiontest::cutoffPositionFor (500.0, sampleRate); // realised 1 kHz

    QoVorbel4_FxEngineHandler rack (models.filter, models.fx, models.mod, models.seq, models.scopeQueue);
    rack.setModSigBlk (models.modBlock());
    rack.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    models.fxTree.setProperty ("F_Z0_b0", orderText ({ 0 }), nullptr);
    ASSERT_TRUE (rack.syncToRackOrder());

    auto* section = dynamic_cast<Filter_EngineHandler*> (rack.getUnit (0));
    ASSERT_NE (section, nullptr);
    ASSERT_NE (section->getEngine(), nullptr) << "the stored type (SVF) is built with the unit";

    auto settle = StereoSignal (22050);
    runInBlocks (rack, settle);
    EXPECT_EQ (rack.getNumLatency(), section->getNumLatency());
    EXPECT_GT (rack.getNumLatency(), 0);

    // Two octaves below the realised cutoff the low-pass passes, four above it stops.
    auto signal = StereoSignal::sines (8192, 250.0, 0.5f, 16000.0, 0.5f);
    runInBlocks (rack, signal);
    // Left carries the 250 Hz tone, right the 16 kHz one. Only the second half of the 8192 samples
    // counts, which keeps the tones' onset out of the peaks; 0.01 asks for at least 40 dB of
    // attenuation.
    EXPECT_NEAR (peak (signal.left, 4096, 8192), 0.5f * (float) filtersectiontest::driveZeroGain, 0.01f);
    EXPECT_LT (peak (signal.right, 4096, 8192), 0.5f * 0.01f);
}
} // namespace sectioninracktest
