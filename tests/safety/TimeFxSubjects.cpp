#include "safety/FxUnitSubject.h"

#include "dsp/QoAHDR.h"

// The time effects' rows: the envelope trigger's AHDR envelope as it runs it, and the tape
// stop, reverse, repeat and envelope trigger units, each with its record
// moved over the sweep as its controls move. The triggers are held over stretches of the sweep,
// so stops, captures, loops and envelopes start, run, end and restart; from 0.6 on the units
// take their triggers from the sequencer track instead.

namespace
{
using namespace qosubject;

/** A trigger control held on over two stretches of the sweep, modulated across 0.5 as well. */
void moveTrigger (MyParam<float>& trigger, float p) noexcept
{
    const auto held = (p > 0.05f && p < 0.3f) || (p > 0.4f && p < 0.55f);
    modulate (trigger, held ? 1.0f : 0.3f, 4, 0.4f * sweep (p, 0.2f));
}

void moveTapeStop (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.tapeStop;
    switchUnit (record, p);
    moveTrigger (record.trigger, p);
    modulate (record.time, sweep (p, 0.5f), 1, 0.3f);
    record.syncOn = p > 0.25f && p < 0.7f;
    record.syncDivision.value = 9.0f * sweep (p, 0.1f);
    record.clockType = (int) (3.0f * sweep (p, 0.7f));
}

void moveLoopRecord (ReverseData& record, float p) noexcept
{
    switchUnit (record, p);
    moveTrigger (record.trigger, p);
    modulate (record.time, sweep (p, 0.3f), 1, 0.2f);
    record.syncOn = p > 0.2f && p < 0.65f;
    record.syncDivision.value = 9.0f * sweep (p, 0.6f);
    record.clockType = (int) (3.0f * sweep (p, 0.2f));
    modulate (record.playSpeed, sweep (p, 0.8f), 2, 0.3f);
    modulate (record.volume, sweep (p, 0.4f), 3, 0.2f);
    modulate (record.mix, sweep (p, 0.9f), 5, 0.2f);
    modulate (record.pan, sweep (p, 0.15f), 6, 0.5f);
    record.lpCutoff = sweep (p, 0.35f);
    record.hpCutoff = sweep (p, 0.65f);
}

void moveReverse (FxDataHandler& fx, float p) noexcept { moveLoopRecord (fx.reverse, p); }
void moveRepeat (FxDataHandler& fx, float p) noexcept { moveLoopRecord (fx.rpt, p); }

/** The envelope trigger's envelope: restarted every few blocks with times, hold and curve that
    move over the sweep (empty segments included), released now and then, and stepped over the
    block into its first channel. */
class AhdrSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { envelope.sampleRate = rate; }
    void automate (float p) noexcept override
    {
        envelope.attackTime = 0.02f * sweep (p, 0.3f) - 0.002f;
        envelope.decayTime = 0.05f * sweep (p, 0.6f) - 0.005f;
        envelope.holdSamples = (std::int32_t) (500.0f * sweep (p, 0.1f));
        envelope.sustainLevel = p < 0.5f ? 0.0f : 0.5f;
        envelope.releaseTime = 0.01f * sweep (p, 0.8f);
        envelope.curve = std::max (2.0f * sweep (p, 0.45f), 0.00000001f);
        envelope.recalculateRates();
        if (++changes % 3 == 0)
            envelope.start();
        else if (changes % 7 == 0)
            envelope.releaseFromLevel();
    }
    void jumpTransport (double) noexcept override { envelope.level = 0.0f; }
    void process (Block block) noexcept override { envelope.process (block.getChannelPointer (0), (int) block.getNumSamples()); }

private:
    QoAHDR envelope;
    int changes = 0;
};

void moveEnvTrig (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.envTrig;
    switchUnit (record, p);
    // The engine writes the trigger back to 0 when it fires; the sweep presses it again.
    moveTrigger (record.trigger, p);
    modulate (record.attack, sweep (p, 0.1f), 1, 0.2f);
    modulate (record.hold, sweep (p, 0.5f), 2, 0.2f);
    modulate (record.decay, sweep (p, 0.3f), 3, 0.3f);
    modulate (record.shape, sweep (p, 0.7f), 4, 0.4f);
    modulate (record.mix, sweep (p, 0.2f), 5, 0.2f);
    modulate (record.level, sweep (p, 0.6f), 6, 0.3f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& timeFxCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoAHDR", [] () -> std::unique_ptr<AudioSubject> { return std::make_unique<AhdrSubject>(); } },
    };
    return rows;
}

const std::vector<AudioSubjectRow>& timeFxSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoTapeStopEngine", makeUnit<38, moveTapeStop> },
        { "QoReverseEngine",  makeUnit<39, moveReverse> },
        { "QoRepeatEngine",   makeUnit<40, moveRepeat> },
        { "QoEnvTrigEngine",  makeUnit<41, moveEnvTrig> },
    };
    return rows;
}
} // namespace qosubject
