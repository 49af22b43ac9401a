#include "safety/AudioSubject.h"
#include "safety/LockWaitCounter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qosubject
{
/** Names a row in test output. */
void PrintTo (const AudioSubjectRow& row, std::ostream* os) { *os << row.name; }
} // namespace qosubject

namespace
{
using qosubject::AudioSubjectRow;

struct RunSpec
{
    double rate;
    int maxBlock;
};

/** What the audio side of one run did, added up over every block. */
struct AudioSideTally
{
    std::size_t allocations = 0;
    std::size_t lockWaits = 0;
    int nonFiniteBlocks = 0;
};

bool allFinite (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

/** Prepares the subject, then runs several hundred blocks of irregular sizes (the first right
    after preparation, the largest the prepared maximum) with automation, transport jumps and,
    between blocks on this thread as the message thread would, rack changes. Only the calls the
    audio thread makes are counted. */
AudioSideTally runAudioSide (const AudioSubjectRow& row, RunSpec spec)
{
    auto subject = row.make();
    subject->prepare (spec.rate, spec.maxBlock);

    const int sizes[] = { spec.maxBlock, 1, 64, 17, spec.maxBlock - 1, 256, 3, 128, 33 };
    juce::AudioBuffer<float> buffer (2, spec.maxBlock);
    juce::Random random (7);
    AudioSideTally tally;

    for (int b = 0; b < 360; ++b)
    {
        if (b % 45 == 44)
            subject->changeRack (b / 45 + 1);

        const auto n = std::min (sizes[(size_t) b % std::size (sizes)], spec.maxBlock);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, (b % 90 == 89 ? 50.0f : 0.5f) * (random.nextFloat() * 2.0f - 1.0f));

        {
            qotest::AllocationCounter allocations;
            qotest::LockWaitCounter lockWaits;
            if (b % 5 == 0)
                subject->automate (std::fmod (b * 0.0137f, 1.0f));
            if (b % 60 == 59)
                subject->jumpTransport (b % 120 == 59 ? 0.0 : 1000.25);
            subject->process (juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) n));
            tally.allocations += allocations.getCount();
            tally.lockWaits += lockWaits.getCount();
        }

        if (! allFinite (buffer, n))
            ++tally.nonFiniteBlocks;
    }
    return tally;
}

std::vector<AudioSubjectRow> everySubject()
{
    auto rows = qosubject::dspCoreSubjects();
    const auto& engines = qosubject::engineSubjects();
    rows.insert (rows.end(), engines.begin(), engines.end());
    return rows;
}

std::string testNameOf (const ::testing::TestParamInfo<AudioSubjectRow>& info)
{
    std::string name;
    for (const auto* c = info.param.name; *c != 0; ++c)
        if (std::isalnum ((unsigned char) *c))
            name += *c;
    return name;
}

class AudioSideOf : public ::testing::TestWithParam<AudioSubjectRow> {};
} // namespace

TEST_P (AudioSideOf, AllocatesNothingTakesNoLockAndStaysFinite)
{
    const RunSpec specs[] = { { 48000.0, 1024 }, { 192000.0, 512 }, { 22050.0, 64 } };
    for (const auto& spec : specs)
    {
        const auto tally = runAudioSide (GetParam(), spec);
        EXPECT_EQ (tally.allocations, 0u) << "at " << spec.rate << " Hz";
        EXPECT_EQ (tally.lockWaits, 0u) << "at " << spec.rate << " Hz";
        EXPECT_EQ (tally.nonFiniteBlocks, 0) << "at " << spec.rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (EveryCoreAndEngine, AudioSideOf, ::testing::ValuesIn (everySubject()), testNameOf);
