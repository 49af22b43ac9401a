/*
 * Checks how the processor hands a parameter change to one of its data models: by calling
 * parameterChanged directly, through the parameter objects a host would drive, and from a second
 * thread. The routing test resets what the models could show, dispatches one probe value and reads
 * back who reacted, then compares that with a table of index ranges. The thread test repeats the
 * dispatch under an allocation counter and looks at timers afterwards.
 */
#include "processor/PluginProcessor.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace dispatchtest
{
enum class Receiver
{
    none,
    filter,
    macros,
    sequencer
};

const char* nameOf (Receiver r)
{
    switch (r)
    {
        case Receiver::filter: return "filter model";
        case Receiver::macros: return "macros";
        case Receiver::sequencer: return "sequencer model";
        case Receiver::none: break;
    }
    return "nobody";
}

/** The host parameter ranges by receiving model. */
Receiver expectedReceiver (int index)
{
    // The tests run upwards, so a later line needs just its upper end: 81 to 96 are macros and 97
    // to 104 the sequencer. 105 to 128 are already taken here, which leaves 129 for none.
    if (index <= 80 || (index >= 105 && index <= 128))
        return Receiver::filter;
    if (index <= 96)
        return Receiver::macros;
    if (index <= 104)
        return Receiver::sequencer;
    return Receiver::none;
}

/** Which model heard one dispatched value: the filter and sequencer models raise their changed
    flags on every call; the macros raise none but store the value. */
Receiver dispatchAndSee (QOVorbel4AudioProcessor& p, const juce::String& id, float probe)
{
    p.filterEngineData.paramChanged = false;
    p.modDataHandler.paramChanged = false;
    p.gateCtrlSeqData.paramChanged = false;
    // Each call uses the same probe, so a value left by an earlier dispatch would count as heard.
    // -1 differs from the probe and rules that out.
    for (auto& macro : p.modDataHandler.macros)
        macro.knob.value = macro.button.value = -1.0f;

    p.parameterChanged (id, probe);

    auto macroHeard = false;
    for (const auto& macro : p.modDataHandler.macros)
        macroHeard = macroHeard || macro.knob.value == probe || macro.button.value == probe;

    // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
    // returns a value.
    EXPECT_FALSE (p.modDataHandler.paramChanged.load()) << id;
    if (p.filterEngineData.paramChanged.load())
        return Receiver::filter;
    if (p.gateCtrlSeqData.paramChanged.load())
        return Receiver::sequencer;
    return macroHeard ? Receiver::macros : Receiver::none;
}

TEST (ParameterDispatch, EachParameterReachesTheModelOfItsFirstLetter)
{
    QOVorbel4AudioProcessor p;
    ASSERT_EQ (p.paramIDs.size(), 130);
    ASSERT_EQ (p.paramIDs[129], "dummy");

    for (int i = 0; i < p.paramIDs.size(); ++i)
        EXPECT_STREQ (nameOf (dispatchAndSee (p, p.paramIDs[i], 0.375f)), nameOf (expectedReceiver (i)))
            << "index " << i << " (" << p.paramIDs[i] << ")";

    for (const auto* odd : { "", "a0_e0", "F_Z0_a0", "X" })
        EXPECT_EQ (dispatchAndSee (p, odd, 0.375f), Receiver::none) << "\"" << odd << "\"";
}

TEST (ParameterDispatch, HostChangesArriveAsPlainValues)
{
    QOVorbel4AudioProcessor p;
    const auto setNormalised = [&p] (const char* id, float normalised)
    {
        // A failed ASSERT leaves just this lambda: the null pointer is not used, but the test
        // itself goes on.
        auto* parameter = p.apvts.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (normalised);
    };

    // The model must receive the plain value: 0.6 of 0..5 is 3, and below 0.75 of -1..1 is -1 +
    // 0.75 * 2 = 0.5.
    setNormalised ("A0_e0", 0.6f); // filter type 0..5
    EXPECT_EQ (p.filterEngineData.filterType, 3);

    setNormalised ("S_f0", 0.75f); // shuffle -1..1
    EXPECT_FLOAT_EQ (p.gateCtrlSeqData.shuffle.load(), 0.5f);

    setNormalised ("M_H2_e0", 0.25f); // third macro knob
    EXPECT_FLOAT_EQ (p.modDataHandler.macros[2].knob.value, 0.25f);
    EXPECT_FLOAT_EQ (p.modDataHandler.macros[3].knob.value, 0.5f) << "its neighbour keeps its default";

    setNormalised ("dummy", 1.0f);
    auto marker = 0.0f;
    p.getValueFromValueTree (marker, QOVorbel4AudioProcessor::changeMarkerIndex);
    EXPECT_EQ (marker, 1.0f);
}

TEST (ParameterDispatch, DispatchOnAnotherThreadAllocatesNothingAndStartsNoTimer)
{
    QOVorbel4AudioProcessor p;
    const auto ids = p.paramIDs; // the host's strings exist before its audio thread calls
    std::size_t allocations = 0;

    std::thread audio ([&]
    {
        // Created inside the thread's body, so that what starting the thread allocates stays out
        // of the count.
        qotest::AllocationCounter counter;
        // Sending 1 and then 0 makes at least one round a real change, whatever a parameter held
        // before.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < ids.size(); ++i)
                p.parameterChanged (ids.getReference (i), round == 0 ? 1.0f : 0.0f);
        allocations = counter.getCount();
    });
    // The join also orders the thread's write to the plain variable allocations before the read
    // below.
    audio.join();

    EXPECT_EQ (allocations, 0u);
    // A pattern selection from this thread is left for the message thread to pick up.
    for (auto id : { GateCtrlSeqData::rebuildEditedPatternTimer,
                     GateCtrlSeqData::reloadProbabilitiesTimer })
        EXPECT_FALSE (p.gateCtrlSeqData.isTimerRunning (id)) << id;
    EXPECT_EQ (p.gateCtrlSeqData.currentPattern.load(), 0);
}
} // namespace dispatchtest
