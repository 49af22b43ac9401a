/*
 * Builds two tables of test subjects, one for the whole units and one for their bare cores. A unit
 * row hands makeUnit a mover that writes that unit's record in FxDataHandler from a single sweep
 * position. A core row wraps the core in CoreSubject, which stores the position and lets its mover
 * write the controls at the start of each block. Controls are offset from one another by phases,
 * so one pass over the position meets many combinations of settings.
 */
#include "safety/FxUnitSubject.h"

#include "dsp/QoBitCrusher.h"
#include "dsp/QoClip.h"
#include "dsp/QoOdDist.h"
#include "dsp/QoPulseMod.h"
#include "dsp/QoSrr.h"
#include "dsp/QoWavefolder.h"

// The lo-fi and distortion family: its units, each record moved over the sweep as its controls
// move (characters stepped through, filters swept across their switch-off ends), and its cores
// run as the units run them (controls written before every block, reset with the unit).

namespace
{
using namespace qosubject;
using Context = juce::dsp::ProcessContextReplacing<float>;

/** A filter position that sits at each of its ends for part of the sweep. */
float edgeSweep (float p, float phase) noexcept { return juce::jlimit (0.0f, 1.0f, 1.4f * sweep (p, phase) - 0.2f); }

void moveLofi (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.lofi;
    switchUnit (record, p);
    // Steps through modes 0, 1, 2 four times over the sweep: p = 0.45 gives 5 % 3 = 2. The modulo
    // also brings p = 1 (12) back to 0, so the index stays in range.
    record.crushMode = (int) (p * 12.0f) % 3;
    modulate (record.sampleRate, sweep (p, 0.2f), 1, 0.3f);
    modulate (record.bitDepth, sweep (p, 0.5f), 2, -0.4f);
    record.quality.value = sweep (p, 0.7f);
    record.mix.value = sweep (p, 0.1f);
    // The two phases keep the filters from resting at their ends together: the high-pass sits at 0
    // for p from about 0.70 to 0.84, the low-pass from about 0.40 to 0.54.
    record.hpCutoff = edgeSweep (p, 0.3f);
    record.lpCutoff = edgeSweep (p, 0.6f);
}

void moveClip (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.clip;
    switchUnit (record, p);
    // Four modes, each held for a sixteenth of the sweep, so every mode comes round at four
    // different drive levels; mode 0 starts at p = 0, 0.25, 0.5 and 0.75.
    record.clipMode = (int) (p * 16.0f) % 4;
    modulate (record.drive, p, 1, 0.5f);
    record.outGain.value = sweep (p, 0.5f);
    record.mix.value = sweep (p, 0.8f);
    record.hpCutoff = edgeSweep (p, 0.4f);
    record.lpCutoff = edgeSweep (p, 0.9f);
}

void moveOdDist (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.odDist;
    switchUnit (record, p);
    record.distMode = (int) (p * 12.0f) % 3;
    modulate (record.drive, p, 3, -0.3f);
    record.outGain.value = sweep (p, 0.3f);
    record.mix.value = sweep (p, 0.6f);
    // Phases 0.3 apart keep the three bands at different levels: p = 0.5 gives about 0.6, 0.9 and
    // 0.2.
    record.toneLow = sweep (p, 0.1f);
    record.toneMid = sweep (p, 0.4f);
    record.toneHigh = sweep (p, 0.7f);
}

void moveWavefolder (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.wavefolder;
    switchUnit (record, p);
    modulate (record.drive, p, 2, 0.4f);
    record.outGain.value = sweep (p, 0.5f);
    record.mix.value = sweep (p, 0.2f);
    record.hpCutoff = edgeSweep (p, 0.5f);
    record.lpCutoff = edgeSweep (p, 0.1f);
}

void movePulseMod (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.pulseMod;
    switchUnit (record, p);
    record.rectMode = (int) (p * 9.0f) % 3;
    modulate (record.pulseWidth, sweep (p, 0.3f), 1, 0.2f);
    modulate (record.train, sweep (p, 0.6f), 4, -0.2f);
    record.amp.value = sweep (p, 0.9f);
    record.outGain.value = sweep (p, 0.4f);
    record.mix.value = sweep (p, 0.7f);
    record.hpCutoff = edgeSweep (p, 0.2f);
    record.lpCutoff = edgeSweep (p, 0.8f);
}

/** A core prepared with the rack's spec, its controls written by `move` before every block and
    reset on a transport jump, as its unit does. */
template <typename Core, void (*move) (Core&, float)>
class CoreSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { core.prepare ({ rate, (juce::uint32) maxBlock, 2 }); }
    // Only stores the position; the core sees it at the next process().
    void automate (float p) noexcept override { position = p; }
    // The position survives the reset, so the next block writes the same controls again before the
    // core runs.
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (juce::dsp::AudioBlock<float> block) noexcept override
    {
        move (core, position);
        core.process (Context (block));
    }

private:
    Core core;
    float position = 0.0f;
};

// Below 0.9 the rate climbs from 100 towards 39700, for example 22100 at p = 0.5; the last tenth
// switches to the full-rate setting.
void moveSrr (QoSrr& srr, float p) { srr.setRate (p < 0.9f ? (int) (100.0f + 44000.0f * p) : QoSrr::fullRate); }
void moveCrusher (QoBitCrusher& crusher, float p)
{
    crusher.mode = (int) (p * 12.0f) % 3;
    crusher.setBits (sweep (p, 0.4f));
    crusher.setInputGain (0.33f + 0.67f * p);
}
void moveClipCore (QoClip& clip, float p) { clip.mode = (int) (p * 16.0f) % 4; }
void moveOdDistCore (QoOdDist& stage, float p)
{
    stage.mode = (int) (p * 12.0f) % 3;
    stage.setDrive (p);
}
// Runs from 0.025 to 1.02, so the top of the sweep goes slightly past 1.
void moveFolder (QoWavefolder& folder, float p) { folder.setFold (0.025f + 0.995f * p); }
void movePulse (QoPulseMod& pulse, float p)
{
    pulse.mode = (int) (p * 9.0f) % 3;
    // The limits keep the value strictly between 0 and 1, since the wrapped sweep can land on
    // exactly 0.
    pulse.stepNote = juce::jlimit (0.000001f, 0.9999999f, sweep (p, 0.3f));
    pulse.tailNote = juce::jlimit (0.000001f, 0.9999999f, sweep (p, 0.6f));
    pulse.amount = juce::jlimit (0.000001f, 0.9999999f, p);
}

// Taking the mover as a template argument leaves a function without parameters, which fits the
// row's plain function pointer; each call makes a fresh subject that the caller owns.
template <typename Core, void (*move) (Core&, float)>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<CoreSubject<Core, move>>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& distortionSubjects()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<AudioSubjectRow> rows {
        { "QoLofiEngine",       makeUnit<20, moveLofi> },
        { "QoClipperEngine",    makeUnit<21, moveClip> },
        { "QoOdDistEngine",     makeUnit<22, moveOdDist> },
        { "QoWavefolderEngine", makeUnit<23, moveWavefolder> },
        { "QoPulseModEngine",   makeUnit<24, movePulseMod> },
    };
    return rows;
}

const std::vector<AudioSubjectRow>& distortionCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoSrr",        makeCore<QoSrr, moveSrr> },
        { "QoBitCrusher", makeCore<QoBitCrusher, moveCrusher> },
        { "QoClip",       makeCore<QoClip, moveClipCore> },
        { "QoOdDist",     makeCore<QoOdDist, moveOdDistCore> },
        { "QoWavefolder", makeCore<QoWavefolder, moveFolder> },
        { "QoPulseMod",   makeCore<QoPulseMod, movePulse> },
    };
    return rows;
}
} // namespace qosubject
