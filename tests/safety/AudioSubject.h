#pragma once

#include "model/MyParam.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace qosubject
{
/** One processor of the audio path, driven on stereo blocks the way its owner drives it. The
    safety tests prove that its audio side allocates nothing and takes no lock; the benchmark
    times it. A new DSP core or engine joins both by adding one row to its table. */
class AudioSubject
{
public:
    virtual ~AudioSubject() = default;

    /** Builds and sizes everything for blocks of up to maxBlock samples. [message thread] */
    virtual void prepare (double sampleRate, int maxBlock) = 0;

    /** Moves the controls as automation would, between blocks; position sweeps 0..1.
        [audio thread] */
    virtual void automate (float position) noexcept = 0;

    /** The host's transport jumped to ppq; the subject follows as its owner makes it follow.
        [audio thread] */
    virtual void jumpTransport (double ppq) noexcept = 0;

    /** Processes one block of two channels in place. [audio thread] */
    virtual void process (juce::dsp::AudioBlock<float> block) noexcept = 0;

    /** Rearranges the subject's rack as the editor would, variant by variant; subjects without a
        rack have nothing to rearrange. [message thread] */
    virtual void changeRack (int variant) { juce::ignoreUnused (variant); }
};

/** A position of the automation sweep shifted by phase, wrapped into 0..1. */
inline float sweep (float position, float phase) noexcept { return std::fmod (position + phase, 1.0f); }

/** A control at a value, its first assignment reading a modulation source at a depth. */
inline void modulate (MyParam<float>& control, float value, int source, float depth) noexcept
{
    control.value = value;
    control.modSrcA = source;
    control.modDepthA = depth;
    control.isModulated = depth != 0.0f;
}

struct AudioSubjectRow
{
    const char* name; ///< the class (or classes) the row runs
    std::unique_ptr<AudioSubject> (*make)();
};

/** Sizes the buffer to the 56 modulation channels × maxBlock samples and writes every channel
    as a different slow sine, standing in for what the modulation rack writes, so that engines
    run alone read moving, signed values through their modulation lookups. [message thread] */
void fillModSignals (juce::AudioBuffer<float>& modSignals, int maxBlock);

/** One row per signal processor of src/dsp and src/dsp/filters. [message thread] */
const std::vector<AudioSubjectRow>& dspCoreSubjects();

/** The comb and pluck resonator cores; part of dspCoreSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& combResonatorCoreSubjects();

/** The delay cores (line, glide, modulated and multi-tap delays); part of dspCoreSubjects().
    [message thread] */
const std::vector<AudioSubjectRow>& delayCoreSubjects();

/** The lo-fi and distortion cores; part of dspCoreSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& distortionCoreSubjects();

/** One row per engine of src/engine and per-block engine road of the processor, the FX units'
    rows among them. [message thread] */
const std::vector<AudioSubjectRow>& engineSubjects();

/** One row per FX unit engine of src/engine/fx/units, each alone outside the rack; part of
    engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& fxUnitSubjects();

/** The lo-fi and distortion units' rows; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& distortionSubjects();

/** One row per delay unit, each alone outside the rack; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& delaySubjects();

/** One row per step sequencer, shaper, 2D LFO and gate sequencer engine, each alone outside the
    rack; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& sequencedModulatorSubjects();

/** One row per LFO, random, envelope-follower, XY, macro and math modulator engine, each alone
    outside the rack; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& modulatorSubjects();

/** The formant and resonator filter engines and the vowel unit; part of engineSubjects().
    [message thread] */
const std::vector<AudioSubjectRow>& formantResonatorSubjects();

/** The biquad, three-band EQ and tilt EQ units' rows; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& eqSubjects();

/** One row per filter engine of the 3BP, dual and crossover types and the ladder unit; part of
    engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& filterEngineSubjects();
/** The compressor, gate, envelope-shaper and limiter units' rows, part of engineSubjects(), and
    their cores' rows, part of dspCoreSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& dynamicsSubjects();
const std::vector<AudioSubjectRow>& dynamicsCoreSubjects();
/** The modulation effects' cores (part of dspCoreSubjects()) and units (part of
    engineSubjects()). [message thread] */
const std::vector<AudioSubjectRow>& modulationCoreSubjects();
const std::vector<AudioSubjectRow>& modulationFxSubjects();
/** The plate reverb core and one row per reverb unit; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& reverbSubjects();

/** The envelope trigger's AHDR envelope; part of dspCoreSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& timeFxCoreSubjects();

/** The tape stop, reverse, repeat and envelope trigger units' rows; part of engineSubjects(). [message thread] */
const std::vector<AudioSubjectRow>& timeFxSubjects();

/** The Hilbert pair, frequency shifter and ring modulator cores; part of dspCoreSubjects().
    [message thread] */
const std::vector<AudioSubjectRow>& shifterCoreSubjects();

/** The pitch shifter, frequency shifter and ring modulator units; part of engineSubjects().
    [message thread] */
const std::vector<AudioSubjectRow>& shifterSubjects();
} // namespace qosubject
