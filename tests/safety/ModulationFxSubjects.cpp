/*
 * Builds two tables of named factories, one for bare DSP cores and one for whole effect units,
 * both yielding AudioSubject objects. One automation position p, taken as running from 0 to 1,
 * goes to a move function that writes either a core's own settings or a unit's record in the FX
 * model, and the next process call works on what was written. Cores are wrapped by CoreSubject,
 * which owns the core and forwards to it; units come from makeUnit. A core has to be prepared
 * before it is moved or run.
 */
#include "safety/FxUnitSubject.h"

#include "dsp/QoBbpFlanger.h"
#include "dsp/QoChorus.h"
#include "dsp/QoFlanger.h"
#include "dsp/QoPhaser.h"
#include "dsp/QoSmpTremolo.h"
#include "dsp/QoTrePan.h"
#include "dsp/QoTriChorus.h"
#include "dsp/QoVibrato.h"

// The modulation effects' rows: each core driven as its unit drives it, and each unit alone
// with its record moved over the sweep as its controls move (free and tempo-synced LFOs, the
// selectors over their whole range and beyond, modulation on the swept controls).

namespace
{
using namespace qosubject;
using Context = juce::dsp::ProcessContextReplacing<float>;

// The cast is needed because the braces refuse to narrow a signed int into the spec's unsigned
// block size. The channel count is fixed at two.
juce::dsp::ProcessSpec stereoSpec (double rate, int maxBlock) { return { rate, (juce::uint32) maxBlock, 2 }; }

/** A core whose owner writes its fields and calls update() between blocks, resets it when the
    transport restarts and runs it on the block in place. */
template <typename Core>
class CoreSubject : public AudioSubject
{
public:
    using Move = void (*) (Core&, float) noexcept;
    explicit CoreSubject (Move moveToUse) : move (moveToUse) {}

    // Comes before the other calls, since it gives the core its rate and largest block.
    void prepare (double rate, int maxBlock) override { core.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { move (core, p); }
    // The target position is ignored: a core holds no song position here, so a jump in either
    // direction just resets it.
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override { core.process (Context (block)); }

private:
    Core core;
    const Move move;
};

// The move function is a template argument rather than a parameter, so each instantiation is a
// plain function without arguments and can sit in a row as it is.
template <typename Core, void (*move) (Core&, float) noexcept>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<CoreSubject<Core>> (move); }

// Writes the fields first and calls update() last, so that one step's values are in place together
// when it runs. At p = 0.25 the rate is 1.325, the base delay 6.5 ms and the cutoffs 265 and 5600.
void moveChorus (QoChorus& core, float p) noexcept
{
    core.rate = 0.1f + 4.9f * p;
    core.depth = sweep (p, 0.3f);
    core.feedback = 0.9f * sweep (p, 0.6f);
    core.mix = 0.5f * sweep (p, 0.1f);
    core.baseDelayMs = 2.0f + 18.0f * p;
    // The waveform switches at 0.5 but the feedback sign at 0.3, so the sweep meets waveform 0
    // with both signs and waveform 1 with inverted feedback.
    core.waveform = p < 0.5f ? 0 : 1;
    core.invertFeedback = p > 0.3f;
    // The first cutoff runs from 20 to 1000 and the second from 800 to 20000; at equal p the first
    // stays below the second, so the band between them never closes.
    core.setFilterCutoffs (20.0f + 980.0f * p, 800.0f + 19200.0f * p);
    core.setStereoOffset (0.5f * sweep (p, 0.5f));
    core.update();
}

// The rate runs from 0.1 to 7. One voice depth follows p itself while the other two go through
// sweep with different arguments.
void moveTriChorus (QoTriChorus& core, float p) noexcept
{
    core.rate = 0.1f + 6.9f * p;
    core.voiceDepths = { p, sweep (p, 0.3f), sweep (p, 0.6f) };
    core.mix = sweep (p, 0.2f);
    core.setFilterCutoffs (20.0f + 980.0f * p, 800.0f + 19200.0f * p);
    core.update();
}

void moveVibrato (QoVibrato& core, float p) noexcept
{
    core.rate = 0.1f + 9.9f * p;
    // Sweep results between 0 and 1 give depths from 0.01 to 0.99, so the depth stops short of
    // both ends.
    core.depth = 0.01f + 0.98f * sweep (p, 0.4f);
    core.setFilterCutoffs (20.0f + 980.0f * p, 800.0f + 19200.0f * p);
    core.setStereoOffset (0.5f * p);
    core.update();
}

void moveFlanger (QoFlanger& core, float p) noexcept
{
    core.rate = 0.05f + 19.95f * p;
    core.depth = sweep (p, 0.3f);
    // Feedback starts at 0.15 and tops out at 0.93 for a sweep result of 1, which keeps it below
    // unity.
    core.feedback = 0.15f + 0.78f * sweep (p, 0.7f);
    core.mix = sweep (p, 0.5f);
    core.baseDelayMs = 1.0f + 5.0f * p;
    // The cast drops the fraction, so each selector value holds for a quarter of the sweep: p =
    // 0.6 gives 2.4, cut to 2, less 1 is 1.
    core.waveform = (int) (p * 4.0f) - 1; // −1 .. 2, beyond the two tables at both ends
    core.invertFeedback = p > 0.5f;
    // Squaring keeps the offset within 0 to 1 but moves it slowly at first: p = 0.5 gives 0.25.
    core.stereoOffset = p * p;
    core.setHighPassCutoff (20.0f + 980.0f * p);
    core.update();
}

void moveBbpFlanger (QoBbpFlanger& core, float p) noexcept
{
    core.rate = 0.0167f + 3.3f * p;
    core.depth = 0.05f + 0.95f * sweep (p, 0.3f);
    core.feedback = 0.2f + 0.75f * sweep (p, 0.6f);
    core.mix = sweep (p, 0.5f);
    core.direction = p < 0.5f ? 0 : 1;
    core.invertFeedback = p > 0.3f;
    core.stereoOffset = p * p;
    core.setLowCutCutoff (20.0f + 980.0f * p);
    // The gain runs from 0.25 to 3.25 and passes unity at p = 0.25, so both cut and boost are
    // covered.
    core.setOutputGain (0.25f + 3.0f * p);
    core.update();
}

void movePhaser (QoPhaser& core, float p) noexcept
{
    core.rate = 0.05f + 39.95f * p;
    core.depth = sweep (p, 0.3f);
    core.feedback = sweep (p, 0.6f);
    core.mix = sweep (p, 0.5f);
    // Each stage count holds for a sixteenth of the sweep: p = 0.5 gives 8 - 2 = 6.
    core.numStages = (int) (p * 16.0f) - 2; // −2 .. 13, beyond the twelve stages at both ends
    core.waveform = (int) (p * 4.0f) - 1;
    core.invertFeedback = p > 0.5f;
    core.stereoOffset = 0.25f * p * p;
    core.setCentre (sweep (p, 0.1f));
    core.update();
}

// Rate, shape and stereo offset are handed over as ramp targets, not written directly, and no
// update() call follows.
void moveTrePan (QoTrePan& core, float p) noexcept
{
    core.rate.setTargetValue (0.05f + 19.95f * p);
    core.shape.setTargetValue (sweep (p, 0.2f));
    core.stereoOffset.setTargetValue (sweep (p, 0.5f));
    core.waveform = (int) (p * 8.0f) - 2; // −2 .. 5, beyond the four waveforms at both ends
    // The cap keeps the start phase below a full cycle: a sweep result of 1 becomes 0.9999.
    core.setStartPhase (std::min (sweep (p, 0.7f), 0.9999f));
    core.setWetProportion (sweep (p, 0.4f));
    core.setOutputGain (0.25f + 3.0f * p);
}

void moveSmpTremolo (QoSmpTremolo& core, float p) noexcept
{
    // As the tremolo reverb drives it: the depth ramp steps once per block.
    core.rate.setTargetValue (0.01f + 19.99f * p);
    core.depth.setTargetValue (std::pow (sweep (p, 0.3f), 1.5f));
    // getNextValue() moves the ramp one step, so the wet proportion follows the ramp and not the
    // target set on the line before. Swapping the two lines would make it lag by one block.
    core.setWetProportion (core.depth.getNextValue());
}

/** The synced-rate controls of the flanger family: sync on over part of the sweep, with the
    division and the clock type beyond their ranges at both ends and a host tempo below the
    floor at the start. */
template <typename Record>
void moveSync (Record& record, float p) noexcept
{
    // Sync is off at both ends of the sweep, so one pass crosses from free to synced and back
    // again.
    record.syncOn = p > 0.3f && p < 0.8f;
    record.clockType = (int) (p * 5.0f) - 1;
    // Runs from -3 to 17 and crosses zero at p = 0.15, so fractional and negative divisions reach
    // the unit.
    record.syncDivision.value = 20.0f * p - 3.0f;
}

void moveChorusUnit (FxDataHandler& fx, float p) noexcept
{
    // Has to be a reference: a copy would take the changes and leave the handler's record as it
    // was.
    auto& r = fx.chorus;
    switchUnit (r, p);
    // The last argument falls from 0.5 to -0.5 and changes sign at the middle of the sweep.
    modulate (r.rate, p, 1, 0.5f - p);
    modulate (r.delay, sweep (p, 0.3f), 2, 0.4f);
    r.depth.value = sweep (p, 0.5f);
    r.feedback.value = sweep (p, 0.7f);
    modulate (r.width, sweep (p, 0.2f), 3, -0.3f);
    r.mix.value = sweep (p, 0.9f);
    r.hpCutoff = p;
    r.lpCutoff = sweep (p, 0.5f);
    r.invertFeedback = p > 0.4f;
}

void moveTriChorusUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.triChorus;
    switchUnit (r, p);
    modulate (r.depthLeft, p, 1, 0.3f);
    r.depthCenter.value = sweep (p, 0.3f);
    r.depthRight.value = sweep (p, 0.6f);
    modulate (r.rate, sweep (p, 0.5f), 2, -0.5f);
    r.mix.value = sweep (p, 0.1f);
    r.hpCutoff = p;
    r.lpCutoff = sweep (p, 0.5f);
}

void moveVibratoUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.vibrato;
    switchUnit (r, p);
    modulate (r.rate, p, 1, 0.4f);
    modulate (r.depth, sweep (p, 0.5f), 2, -0.4f);
    r.width.value = sweep (p, 0.3f);
    r.outGain.value = sweep (p, 0.8f);
    r.hpCutoff = p;
    r.lpCutoff = sweep (p, 0.5f);
}

void moveFlangerUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.flanger;
    switchUnit (r, p);
    moveSync (r, p);
    // The last argument stays zero up to the middle. Together with moveSync this gives four
    // stretches: neither up to 0.3, sync alone up to 0.5, both up to 0.8, then a non-zero amount
    // without sync.
    modulate (r.rate, p, 1, p > 0.5f ? 0.5f : 0.0f);
    modulate (r.delay, sweep (p, 0.3f), 2, 0.4f);
    r.depth.value = sweep (p, 0.5f);
    r.feedback.value = sweep (p, 0.7f);
    r.width.value = sweep (p, 0.2f);
    r.mix.value = sweep (p, 0.9f);
    r.waveform = (int) (p * 4.0f) - 1;
    r.hpCutoff = p;
    r.invertFeedback = p > 0.4f;
}

void moveBbpFlangerUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.bbpFlanger;
    switchUnit (r, p);
    moveSync (r, p);
    modulate (r.rate, p, 1, p > 0.5f ? -0.5f : 0.0f);
    r.depth.value = sweep (p, 0.5f);
    modulate (r.feedback, sweep (p, 0.7f), 2, 0.3f);
    r.width.value = sweep (p, 0.2f);
    r.outGain.value = sweep (p, 0.6f);
    r.mix.value = sweep (p, 0.9f);
    // Takes just the values 0 and 1, unlike the flanger's selector, which also leaves its range.
    r.waveform = p < 0.5f ? 0 : 1;
    r.hpCutoff = p;
    r.invertFeedback = p > 0.4f;
}

void movePhaserUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.phaser;
    switchUnit (r, p);
    moveSync (r, p);
    modulate (r.rate, p, 1, p > 0.5f ? 0.5f : 0.0f);
    modulate (r.center, sweep (p, 0.3f), 2, 0.4f);
    r.depth.value = sweep (p, 0.5f);
    r.feedback.value = sweep (p, 0.7f);
    r.width.value = sweep (p, 0.2f);
    r.mix.value = sweep (p, 0.9f);
    r.waveform = (int) (p * 4.0f) - 1;
    // p = 0.5 gives 4.5, cut to 4, less 2 is 2.
    r.stages = (int) (p * 9.0f) - 2; // −2 .. 6, beyond the selector at both ends
    r.invertFeedback = p > 0.4f;
}

void moveDualCombUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.duComb;
    switchUnit (r, p);
    modulate (r.time1, p, 1, 0.5f - p);
    modulate (r.time2, sweep (p, 0.4f), 2, 0.3f);
    r.feedback.value = sweep (p, 0.7f);
    modulate (r.tone, sweep (p, 0.2f), 3, -0.6f);
    r.outGain.value = sweep (p, 0.6f);
    r.mix.value = sweep (p, 0.9f);
    // The two thresholds overlap: long range is on for the second comb alone up to 0.3, for both
    // until 0.7, then for the first alone.
    r.longRange1 = p > 0.3f;
    r.longRange2 = p < 0.7f;
    r.crossFeedback = p > 0.5f;
}

void moveTrePanUnit (FxDataHandler& fx, float p) noexcept
{
    auto& r = fx.trePan;
    switchUnit (r, p);
    moveSync (r, p);
    modulate (r.rate, p, 1, p > 0.5f ? 0.5f : 0.0f);
    modulate (r.depth, sweep (p, 0.5f), 2, -0.3f);
    r.shape.value = sweep (p, 0.7f);
    r.lrOffset.value = sweep (p, 0.2f);
    modulate (r.shapeCurve, sweep (p, 0.4f), 3, 0.5f);
    r.outGain.value = sweep (p, 0.6f);
    r.waveform = (int) (p * 10.0f) - 1; // −1 .. 8, beyond the four waveforms at both ends
}
} // namespace

namespace qosubject
{
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it.
const std::vector<AudioSubjectRow>& modulationCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoChorus",     makeCore<QoChorus, moveChorus> },
        { "QoTriChorus",  makeCore<QoTriChorus, moveTriChorus> },
        { "QoVibrato",    makeCore<QoVibrato, moveVibrato> },
        { "QoFlanger",    makeCore<QoFlanger, moveFlanger> },
        { "QoBbpFlanger", makeCore<QoBbpFlanger, moveBbpFlanger> },
        { "QoPhaser",     makeCore<QoPhaser, movePhaser> },
        { "QoTrePan",     makeCore<QoTrePan, moveTrePan> },
        { "QoSmpTremolo", makeCore<QoSmpTremolo, moveSmpTremolo> },
    };
    return rows;
}

// In each row the number and the move function belong together: a function writing another unit's
// record would leave the unit under test with settings that never move.
const std::vector<AudioSubjectRow>& modulationFxSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoChorusEngine",     makeUnit<7, moveChorusUnit> },
        { "QoTriChorusEngine",  makeUnit<8, moveTriChorusUnit> },
        { "QoVibratoEngine",    makeUnit<9, moveVibratoUnit> },
        { "QoFlangerEngine",    makeUnit<10, moveFlangerUnit> },
        { "QoBbpFlangerEngine", makeUnit<11, moveBbpFlangerUnit> },
        { "QoPhaserEngine",     makeUnit<12, movePhaserUnit> },
        { "QoDualCombEngine",   makeUnit<13, moveDualCombUnit> },
        { "QoTrePanEngine",     makeUnit<14, moveTrePanUnit> },
    };
    return rows;
}
} // namespace qosubject
