/*
 * Drives the processor's timers, for the most part by calling timerCallback with a timer's id, and
 * in the last three tests by turning the message loop until real ticks arrive. The timers carry
 * changes made elsewhere to whoever watches them: model flags to a marker parameter and to
 * juce::Value toggles, a parsed rack order to modRackOrder, the undo state to two values, commands
 * to an open editor. A direct call acts at once, but editor commands and Value listeners are
 * served when the loop turns.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace timertest
{
using Processor = QOVorbel4AudioProcessor;

/** An editor that records the command messages it receives. */
class RecordingEditor : public juce::AudioProcessorEditor
{
public:
    // JUCE asserts that a new editor has a size, hence the token 10 by 10.
    explicit RecordingEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (10, 10); }
    void handleCommandMessage (int commandId) override { commands.add (commandId); }
    juce::Array<int> commands;
};

/** The processor with an editor that records its commands. */
class ProcessorWithRecordingEditor : public Processor
{
public:
    // Ownership goes to whoever asks for the editor; the test below keeps it in a unique_ptr.
    juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor (*this); }
    // Null while no editor is open.
    RecordingEditor* editor() { return dynamic_cast<RecordingEditor*> (getActiveEditor()); }
};

/** Counts the changes its value announces. */
struct ChangeCounter : juce::Value::Listener
{
    explicit ChangeCounter (juce::Value& v) : value (v) { value.addListener (this); }
    ~ChangeCounter() override { value.removeListener (this); }
    // A juce::Value tells its listeners through the message loop and merges changes made before
    // that into one call, so a count needs pumping first.
    void valueChanged (juce::Value&) override { ++changes; }

    // The value must outlive this counter, whose destructor unregisters from it; the tests
    // therefore declare the counter after the processor.
    juce::Value& value;
    int changes = 0;
};

/** Records the change marker's values as the host sees them. */
struct MarkerRecorder : juce::AudioProcessorParameter::Listener
{
    explicit MarkerRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~MarkerRecorder() override { parameter.removeListener (this); }
    // Listeners run inside the call that changes the parameter, so a value is recorded by the time
    // timerCallback returns.
    void parameterValueChanged (int, float newValue) override { values.add (newValue); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    juce::Array<float> values;
};

void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        pump (10);
    // Asked once more, so that a condition met during the last 10 ms slice still counts after the
    // time is up.
    return condition();
}

// A value that was not set yet is void and reads as 0.
int readInt (const juce::Value& v) { return (int) v.getValue(); }

float marker (Processor& p)
{
    // -1 is neither of the marker's two values, 0 and 1, so a read that stored nothing would show.
    auto value = -1.0f;
    p.getValueFromValueTree (value, Processor::changeMarkerIndex);
    return value;
}

// A new processor has the filter and sequencer flags up, which would make the change marker flip;
// tests that count flips start by lowering them.
void clearChangedFlags (Processor& p)
{
    for (QoDataModelBase* m : { (QoDataModelBase*) &p.filterEngineData, (QoDataModelBase*) &p.modDataHandler,
                                (QoDataModelBase*) &p.fxDataHandler, (QoDataModelBase*) &p.gateCtrlSeqData })
        m->paramChanged = false;
}

TEST (ProcessorTimers, WakeValueToggleReadsTheTextAsAnInteger)
{
    struct Case
    {
        juce::var before;
        int after;
    };
    // The result is 1 minus the integer read from the text. A void value and "abc" read as 0 and
    // give 1, 7 gives 1 - 7 = -6, and "3x" reads as 3 and gives -2.
    const Case cases[] = { { {}, 1 }, { 1, 0 }, { 0, 1 }, { "1", 0 }, { "abc", 1 }, { 7, -6 }, { "3x", -2 } };

    for (const auto& c : cases)
    {
        juce::Value value (c.before);
        Processor::toggleWakeValue (value);
        EXPECT_EQ (value.getValue(), juce::var (c.after)) << c.before.toString();
    }
}

TEST (ProcessorTimers, PolarityPollTogglesOncePerRaisedFlag)
{
    Processor p;
    p.timerCallback (Processor::polarityPollTimer); // the model starts with its flag up
    const auto start = readInt (p.modPolarityToggle);

    p.timerCallback (Processor::polarityPollTimer);
    EXPECT_EQ (readInt (p.modPolarityToggle), start) << "no switch changed";

    // The switch lives in a child node of the modulation tree, created here if it is absent;
    // setting it raises the flag that the next poll takes down.
    p.modmain.getOrCreateChildWithName ("M_A0_", nullptr).setProperty ("M_A0_c0", 1, nullptr); // LFO 1 bipolar
    p.timerCallback (Processor::polarityPollTimer);
    EXPECT_EQ (readInt (p.modPolarityToggle), 1 - start);
    // The poll before has used up the flag, so this one must not toggle back.
    p.timerCallback (Processor::polarityPollTimer);
    EXPECT_EQ (readInt (p.modPolarityToggle), 1 - start);
}

TEST (ProcessorTimers, RackOrderPollCopiesTheLatestOrderOncePerTick)
{
    Processor p;
    p.modmain.setProperty ("M_Z0_b0", "MOD:11 21", nullptr);
    // A number n names slot n / 10 - 1: 31 gives 2, 11 gives 0, while 571 gives 56 and 0 gives -1,
    // which are dropped. The string set above is replaced before a tick comes and leaves no trace.
    p.modmain.setProperty ("M_Z0_b0", "MOD:31 571 11 0", nullptr); // 56 and -1 name no slot

    p.timerCallback (Processor::rackOrderPollTimer);
    EXPECT_EQ (p.modRackOrder, (std::vector<ModId> { 2, 0 }));
    EXPECT_EQ (readInt (p.modRackToggle), 1);

    p.timerCallback (Processor::rackOrderPollTimer);
    EXPECT_EQ (readInt (p.modRackToggle), 1) << "nothing parsed since the last tick";

    // Showing the macros toggles the value as well, from 1 back to 0, although the order itself
    // stays the same.
    p.modmain.getOrCreateChildWithName ("M_H0_", nullptr).setProperty ("M_H0_y0", 3, nullptr); // macros shown
    p.timerCallback (Processor::rackOrderPollTimer);
    EXPECT_EQ (readInt (p.modRackToggle), 0);
    EXPECT_EQ (p.modRackOrder, (std::vector<ModId> { 2, 0 }));
}

TEST (ProcessorTimers, ChangeMarkerFlipsOncePerTickForTheFirstChangedModel)
{
    Processor p;
    MarkerRecorder host (*p.apvts.getParameter ("dummy"));
    clearChangedFlags (p);
    ASSERT_EQ (marker (p), 0.0f);

    p.timerCallback (Processor::changeMarkerTimer);
    EXPECT_TRUE (host.values.isEmpty()) << "no model changed";

    // Two models report at once but a tick serves one: the first takes the filter flag and flips
    // the marker from 0 to 1, the second takes the FX flag and flips it back, and the third finds
    // nothing.
    p.filterEngineData.paramChanged = true;
    p.fxDataHandler.paramChanged = true;

    p.timerCallback (Processor::changeMarkerTimer);
    EXPECT_EQ (marker (p), 1.0f);
    EXPECT_FALSE (p.filterEngineData.paramChanged.load());
    EXPECT_TRUE (p.fxDataHandler.paramChanged.load()) << "left for the next tick";

    p.timerCallback (Processor::changeMarkerTimer);
    EXPECT_EQ (marker (p), 0.0f);

    p.timerCallback (Processor::changeMarkerTimer);
    // Two entries after three ticks show that the last one sent the host nothing.
    EXPECT_EQ (host.values, (juce::Array<float> { 1.0f, 0.0f }));

    // A note to the host, no edit of the user's: once the parameter state holds the marker's
    // node, a flip and the state's flush leave the undo history empty.
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    p.filterEngineData.paramChanged = true;
    p.timerCallback (Processor::changeMarkerTimer);
    p.apvts.copyState();
    EXPECT_EQ (marker (p), 1.0f);
    EXPECT_EQ (host.values.getLast(), 1.0f);
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (ProcessorTimers, AFreshProcessorReportsOnlyTheModelsItsDefaultsChanged)
{
    // The defaults reach the filter and sequencer models through their host parameters; each
    // model's decode of its own tree at binding is no change of the project.
    Processor p;
    EXPECT_TRUE (p.filterEngineData.paramChanged.load());
    EXPECT_FALSE (p.modDataHandler.paramChanged.load());
    EXPECT_FALSE (p.fxDataHandler.paramChanged.load());
    EXPECT_TRUE (p.gateCtrlSeqData.paramChanged.load());

    // Two raised flags make two flips, 1 and then 0; the remaining ticks find none and leave the
    // marker at 0.
    std::vector<float> markers;
    for (int tick = 0; tick < 4; ++tick)
    {
        p.timerCallback (Processor::changeMarkerTimer);
        markers.push_back (marker (p));
    }
    EXPECT_EQ (markers, (std::vector<float> { 1.0f, 0.0f, 0.0f, 0.0f }));

    // A tree change after binding is news again.
    p.fxmain.setProperty ("F_Z0_a0", 0, nullptr);
    EXPECT_TRUE (p.fxDataHandler.paramChanged.load());
}

TEST (ProcessorTimers, EditorCommandsGoOnlyToAnOpenEditor)
{
    ProcessorWithRecordingEditor p;

    // No editor: the command is dropped, not kept for one opened later.
    p.startTimer (Processor::presetChangedTimer, 100);
    // Called by hand rather than waited for; the timer was started just to show that the callback
    // stops it.
    p.timerCallback (Processor::presetChangedTimer);
    EXPECT_FALSE (p.isTimerRunning (Processor::presetChangedTimer)) << "one-shot";
    // Declared after the processor and so destroyed before it, as JUCE requires of an editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (p.editor(), nullptr);
    // Gives a command that had been posted too early the chance to arrive and fail the test.
    pump (50);
    EXPECT_TRUE (p.editor()->commands.isEmpty());

    p.startTimer (Processor::ctrlSeqDisplayTimer, 50);
    p.timerCallback (Processor::ctrlSeqDisplayTimer);
    EXPECT_FALSE (p.isTimerRunning (Processor::ctrlSeqDisplayTimer)) << "one-shot";
    p.timerCallback (Processor::presetChangedTimer);
    EXPECT_TRUE (p.editor()->commands.isEmpty()) << "posted, not sent";
    pump (50);
    // Commands arrive in the order they were posted: 2000 from ctrlSeqDisplayTimer, then 1000 from
    // presetChangedTimer.
    EXPECT_EQ (p.editor()->commands, (juce::Array<int> { 2000, 1000 }));
}

TEST (ProcessorTimers, UndoTimersClearTheHistoryAndPublishItsState)
{
    Processor p;
    // Passing the undo manager makes this an undoable action; the other tests pass null and so
    // record none.
    p.maintree.setProperty ("lock", 1, &p.undoManager);
    p.undoManager.beginNewTransaction();

    p.timerCallback (Processor::undoStateTimer);
    EXPECT_EQ (p.canUndo.getValue(), juce::var (true));
    EXPECT_EQ (p.canRedo.getValue(), juce::var (false));

    p.startTimer (Processor::clearUndoTimer, 500);
    p.timerCallback (Processor::clearUndoTimer);
    EXPECT_FALSE (p.isTimerRunning (Processor::clearUndoTimer)) << "one-shot";
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.canUndo.getValue(), juce::var (true)) << "published only at the next tick";

    p.timerCallback (Processor::undoStateTimer);
    EXPECT_EQ (p.canUndo.getValue(), juce::var (false));
}

TEST (ProcessorTimers, UnlistedTimerIdsDoNothing)
{
    Processor p;
    // Gives the toggle a definite value and uses up the model's initial flag, so that a stray
    // toggle later would show.
    p.timerCallback (Processor::polarityPollTimer);
    clearChangedFlags (p);
    // One raised flag serves as bait: an unlisted id that ended up in the change marker's branch
    // would lower it and flip the marker.
    p.fxDataHandler.paramChanged = true;
    const auto toggle = p.modPolarityToggle.getValue();

    for (auto id : { -1, 9, 11, 1000 })
        p.timerCallback (id);

    EXPECT_FALSE (p.isReadyToProcess());
    EXPECT_TRUE (p.fxDataHandler.paramChanged.load());
    EXPECT_EQ (p.modPolarityToggle.getValue(), toggle);
    EXPECT_EQ (marker (p), 0.0f);
}

TEST (ProcessorTimers, StartUpTimerHandsOverToThePollersThatCopyTheRackOrder)
{
    Processor p;
    ChangeCounter polarity (p.modPolarityToggle);
    ChangeCounter rack (p.modRackToggle);

    EXPECT_TRUE (p.isTimerRunning (Processor::startUpTimer));
    EXPECT_TRUE (p.isTimerRunning (Processor::changeMarkerTimer));
    EXPECT_TRUE (p.isTimerRunning (Processor::undoStateTimer));
    // The pollers must stay off until the start-up timer hands over, which is checked again from
    // the other side below.
    EXPECT_FALSE (p.isTimerRunning (Processor::polarityPollTimer));
    EXPECT_FALSE (p.isTimerRunning (Processor::rackOrderPollTimer));

    // About a second in, timer 1 toggles once and hands over to the two 100 ms pollers.
    ASSERT_TRUE (pumpUntil ([&] { return polarity.changes > 0; }, 5000));
    EXPECT_FALSE (p.isTimerRunning (Processor::startUpTimer));
    EXPECT_TRUE (p.isTimerRunning (Processor::polarityPollTimer));
    EXPECT_TRUE (p.isTimerRunning (Processor::rackOrderPollTimer));

    // Two rack strings between two ticks: one copy of the latest, one toggle.
    p.modmain.setProperty ("M_Z0_b0", "MOD:11", nullptr);
    p.modmain.setProperty ("M_Z0_b0", "MOD:91 11", nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return rack.changes > 0; }, 2000));
    // 350 ms cover about three further ticks of the 100 ms poller, enough for a wrongly repeated
    // toggle to be counted.
    pump (350);
    EXPECT_EQ (rack.changes, 1);
    EXPECT_EQ (p.modRackOrder, (std::vector<ModId> { 8, 0 }));
}

TEST (ProcessorTimers, ChangeMarkerFlipsOnAndBackThenRests)
{
    Processor p;
    MarkerRecorder host (*p.apvts.getParameter ("dummy"));
    // The marker timer is already running, but no tick can fall between these lines because the
    // message loop is not turning.
    clearChangedFlags (p);
    p.filterEngineData.paramChanged = true;
    p.fxDataHandler.paramChanged = true;

    // One flip per one-second tick for the two changed models, then nothing to tell.
    ASSERT_TRUE (pumpUntil ([&] { return host.values.size() >= 2; }, 5000));
    EXPECT_EQ (host.values, (juce::Array<float> { 1.0f, 0.0f }));
    // Longer than one tick of a second, so a third flip would have been recorded.
    pump (1300);
    EXPECT_EQ (host.values.size(), 2);
}

TEST (ProcessorTimers, RackStringChangesReachTheChainThroughTheRackTimer)
{
    Processor p;
    EXPECT_TRUE (p.isTimerRunning (Processor::rackApplyTimer));
    EXPECT_FALSE (p.fxDataHandler.rackChanged.load()) << "the stored order was applied while building";

    juce::AudioBuffer<float> modBuffer (56, 256);
    // An AudioBlock refers to the samples without owning them, so modBuffer has to stay in scope
    // through the processing below.
    p.mainEngine->setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
    p.mainEngine->prepare ({ 48000.0, 256, 2 });
    p.scopeFifo.resize (257);

    // The scope unit (FxId 37) as an editor would add it; the timer builds it on this thread.
    p.fxmain.setProperty ("F_Z0_b0", "FX:10 380", nullptr);
    // The flag going down shows that the timer has taken the new string. The second entry, 380,
    // stands for id 380 / 10 - 1 = 37, the unit looked up next.
    ASSERT_TRUE (pumpUntil ([&] { return ! p.fxDataHandler.rackChanged.load(); }, 1000));
    EXPECT_NE (p.mainEngine->fxEngineHandler.getUnit (37), nullptr);

    juce::AudioBuffer<float> audio (2, 100);
    audio.clear();
    juce::dsp::AudioBlock<float> block (audio);
    p.mainEngine->fxEngineHandler.process (juce::dsp::ProcessContextReplacing<float> (block));
    // The block has two channels of 100 samples, and the scope receives 100 entries: one per
    // sample position, not one per channel.
    EXPECT_EQ (p.scopeFifo.getNumReady(), 100);
}
} // namespace timertest
