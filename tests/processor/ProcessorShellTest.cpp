/*
 * Checks what the processor tells a host without being prepared or played: the bus layouts it
 * accepts, the buses it declares, and its answers on name, tail, MIDI and programs. The layout
 * test turns each row of a table into a BusesLayout and compares the verdict.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    juce::Array<Set> inputs;
    juce::Array<Set> outputs;
    bool accepted;
};

juce::AudioProcessor::BusesLayout makeLayout (const LayoutCase& c)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses = c.inputs;
    layout.outputBuses = c.outputs;
    return layout;
}
} // namespace

TEST (ProcessorShell, BusLayoutRuleComparesChannelCountsOnly)
{
    // The main input needs one or two channels and the main output exactly two. The kind of
    // channel set does not matter, so discreteChannels (2) passes like stereo. A disabled bus has
    // 0 channels, which fails on the main input; on the side-chain it passes, as does 5.1, because
    // buses after the first are not weighed.
    const LayoutCase cases[] = {
        { "stereo in/out, mono side-chain", { Set::stereo(), Set::mono() }, { Set::stereo() }, true },
        { "side-chain disabled", { Set::stereo(), Set::disabled() }, { Set::stereo() }, true },
        { "stereo side-chain", { Set::stereo(), Set::stereo() }, { Set::stereo() }, true },
        { "wide side-chain", { Set::stereo(), Set::create5point1() }, { Set::stereo() }, true },
        { "mono main input", { Set::mono() }, { Set::stereo() }, true },
        { "no input bus", {}, { Set::stereo() }, false },
        { "disabled main input", { Set::disabled() }, { Set::stereo() }, false },
        { "three-channel input", { Set::createLCR() }, { Set::stereo() }, false },
        { "mono output", { Set::stereo() }, { Set::mono() }, false },
        { "six-channel output", { Set::stereo() }, { Set::create5point1() }, false },
        { "no output bus", { Set::stereo() }, {}, false },
        { "other two-channel output", { Set::stereo() }, { Set::discreteChannels (2) }, true },
        { "other two-channel input", { Set::discreteChannels (2) }, { Set::stereo() }, true },
        { "extra output bus ignored", { Set::stereo() }, { Set::stereo(), Set::create5point1() }, true },
    };

    // The call answers a question and applies no layout, so one processor can serve all rows.
    QOVorbel4AudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (makeLayout (c)), c.accepted) << c.name;
}

TEST (ProcessorShell, BusesAreInputOutputAndOptionalMonoSidechain)
{
    QOVorbel4AudioProcessor processor;
    // These are ASSERTs because getBus returns null for an index beyond the count, and the lines
    // below dereference it. The flag true selects inputs.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), Set::mono());
    // The side-chain starts enabled, although the layout rule lets a host switch it off.
    EXPECT_TRUE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), Set::stereo());
}

TEST (ProcessorShell, HostFacingAnswersAreConstant)
{
    QOVorbel4AudioProcessor processor;
    EXPECT_EQ (processor.getName(), "QO-Vorbel4");
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    // isinf also holds for negative infinity, so the sign needs its own check.
    EXPECT_GT (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // There is a single program, so selecting 3 leaves the current one at 0. Renaming is ignored
    // too, and an index out of range, such as 5, gives an empty name.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "renamed");
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    EXPECT_TRUE (processor.getProgramName (5).isEmpty());
}
