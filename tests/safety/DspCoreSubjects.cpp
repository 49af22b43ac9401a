#include "safety/AudioSubject.h"

#include "dsp/BiPhasor.h"
#include "dsp/EnvFollower.h"
#include "dsp/ModWaveformGenerator.h"
#include "dsp/QoDryWetMixer.h"
#include "dsp/QoDucker_Engine.h"
#include "dsp/QoGrainShifter2.h"
#include "dsp/QoHaas.h"
#include "dsp/QoOverDrive.h"
#include "dsp/QoReverse.h"
#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoothPhasor.h"
#include "dsp/QoStereoPhasor.h"
#include "dsp/QoStereoWidth.h"
#include "dsp/StepShapeGenerator.h"
#include "dsp/filters/FormantBp2.h"
#include "dsp/filters/NormBp.h"
#include "dsp/filters/QoBandpass2.h"
#include "dsp/filters/QoLadderFilter.h"
#include "dsp/filters/QoMorphSvf.h"
#include "dsp/filters/QoVowelFilter2.h"

// Each adapter runs its core the way the engines run it: controls written between blocks,
// coefficients refreshed per sub-block where the core asks for that, and a transport jump
// handled as the owner handles it (filters with a reset clear, phase generators restart).

namespace
{
using qosubject::AudioSubject;
using Block = juce::dsp::AudioBlock<float>;
using Context = juce::dsp::ProcessContextReplacing<float>;

/** A cutoff swept over the audible range by a 0..1 position. */
float sweptCutoff (float position) noexcept { return 30.0f * std::pow (2.0f, 9.0f * position); }

juce::dsp::ProcessSpec stereoSpec (double rate, int maxBlock) { return { rate, (juce::uint32) maxBlock, 2 }; }

/** Calls fn on consecutive pieces of at most pieceLength samples. */
template <typename Fn>
void inPieces (Block block, size_t pieceLength, Fn&& fn) noexcept
{
    for (size_t start = 0; start < block.getNumSamples(); start += pieceLength)
        fn (block.getSubBlock (start, std::min (pieceLength, block.getNumSamples() - start)));
}

class MorphSvfSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { svf.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { cutoff = sweptCutoff (p); q = 0.7f + 8.0f * p; spread = 2.0f * p - 1.0f; svf.setMorph (p); }
    // The filter has no reset of its own; it keeps ringing across a jump.
    void jumpTransport (double) noexcept override {}
    void process (Block block) noexcept override
    {
        inPieces (block, 32, [this] (Block piece) { svf.setCutoffReso (cutoff, q, spread); svf.process (Context (piece)); });
    }

private:
    QoMorphSvf svf;
    float cutoff = 1000.0f, q = 0.7f, spread = 0.0f;
};

class Bandpass2Subject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { bp.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { bp.cutoff = sweptCutoff (p); bp.resonance = 0.7f + 10.0f * p; }
    void jumpTransport (double) noexcept override {}
    void process (Block block) noexcept override
    {
        inPieces (block, 32, [this] (Block piece) { bp.update(); bp.process (Context (piece)); });
    }

private:
    QoBandpass2 bp;
};

class LadderSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        ladder.prepare (stereoSpec (rate, maxBlock));
        ladder.setMode (QoLadderFilter<float>::LPF24);
    }
    void automate (float p) noexcept override
    {
        ladder.cutoff = sweptCutoff (p);
        ladder.spread = p - 0.5f;
        ladder.setResonance (p);
        ladder.setDrive (1.0f + 4.0f * p);
    }
    void jumpTransport (double) noexcept override { ladder.reset(); }
    void process (Block block) noexcept override
    {
        inPieces (block, 64, [this] (Block piece) { ladder.updateCutoffFreq(); ladder.process (Context (piece)); });
    }

private:
    QoLadderFilter<float> ladder;
};

class VowelSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        vowel.prepare (stereoSpec (rate, maxBlock));
        vowel.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (0.3f, vowel.getSampleRate()));
    }
    void automate (float p) noexcept override
    {
        vowel.setVowel (0, 1, true, { 0, 2, 4 }, p);
        vowel.setReso (p);
    }
    void jumpTransport (double) noexcept override { vowel.reset(); }
    void process (Block block) noexcept override { vowel.process (Context (block)); }

private:
    QoVowelFilter2 vowel;
};

class NormBpSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { bp.prepare (rate); }
    void automate (float p) noexcept override { bp.targetFrequency = sweptCutoff (p); bp.setQ (0.7f + 10.0f * p); }
    void jumpTransport (double) noexcept override { bp.reset(); }
    void process (Block block) noexcept override
    {
        inPieces (block, 32, [this] (Block piece)
        {
            bp.updateCoefs();
            for (size_t ch = 0; ch < 2; ++ch)
            {
                auto* x = piece.getChannelPointer (ch);
                for (size_t i = 0; i < piece.getNumSamples(); ++i)
                    x[i] = bp.processSample (x[i], (int) ch);
            }
        });
    }

private:
    NormBp bp;
};

class FormantBandSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { band.prepare (rate); }
    void automate (float p) noexcept override
    {
        band.setTargetFrequency (300.0f + 2500.0f * p);
        band.setQ (1.0f + 11.0f * p);
        band.setLevel (0.5f + 0.5f * p);
    }
    void jumpTransport (double) noexcept override { band.reset(); }
    // The band reads each input sample before it writes that output sample, so it runs in place.
    void process (Block block) noexcept override { band.processBlock (block, block); }

private:
    FormantBp2 band;
};

class DryWetMixerSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        mixer.prepare (stereoSpec (rate, maxBlock));
        dry = Block (dryMemory, 2, (size_t) maxBlock);
        mixer.setDryBlock (dry);
    }
    void automate (float p) noexcept override { mixer.setWetMixProportion (p); }
    void jumpTransport (double) noexcept override { mixer.reset(); }
    void process (Block block) noexcept override
    {
        mixer.pushDrySamples (block);
        block.multiplyBy (0.5f);
        mixer.mixWetSamples (block);
    }

private:
    QoDryWetMixer<float> mixer { 64 };
    juce::HeapBlock<char> dryMemory;
    Block dry;
};

class EnvFollowerSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        follower.prepare (stereoSpec (rate, maxBlock));
        envelope = Block (envelopeMemory, 1, (size_t) maxBlock);
    }
    void automate (float p) noexcept override
    {
        follower.attackCoef = 0.9f * p;
        follower.releaseCoef = 0.999f - 0.1f * p;
        follower.inputGain = 0.5f + p;
    }
    void jumpTransport (double) noexcept override { follower.envelope = 0.0f; }
    void process (Block block) noexcept override
    {
        auto out = envelope.getSubBlock (0, block.getNumSamples());
        follower.processBlock (block, out, 2, (int) block.getNumSamples());
    }

private:
    EnvFollower follower;
    juce::HeapBlock<char> envelopeMemory;
    Block envelope;
};

/** Phase generators write their phases over the block's first channel (and the second where
    they make two). */
class SimdPhasorSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { phasor.increment.reset (rate, 0.01); }
    void automate (float p) noexcept override { phasor.increment.setTargetValue (0.0001f + 0.01f * p); phasor.phaseOffset = p; }
    void jumpTransport (double) noexcept override { phasor.phase = 0.0f; }
    void process (Block block) noexcept override { phasor.process (block, (int) block.getNumSamples()); }

private:
    QoSimdPhasor phasor;
};

class SmoothPhasorSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { phasor.increment.reset (rate, 0.01); }
    void automate (float p) noexcept override { phasor.increment.setTargetValue (0.0001f + 0.01f * p); }
    void jumpTransport (double) noexcept override { phasor.phase = 0.0f; }
    void process (Block block) noexcept override { phasor.process (block, (int) block.getNumSamples()); }

private:
    QoSmoothPhasor phasor;
};

class StereoPhasorSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override
    {
        phasor.increment.reset (rate, phasor.rampTime);
        phasor.stereoOffset.reset (rate, 0.01);
        phasor.phaseOffsetSmoothed.reset (rate, 0.01);
    }
    void automate (float p) noexcept override
    {
        phasor.increment.setTargetValue (0.0001f + 0.01f * p);
        phasor.stereoOffset.setTargetValue (0.5f * p);
        phasor.phaseOffsetSmoothed.setTargetValue (p);
    }
    void jumpTransport (double) noexcept override { phasor.phase = 0.0f; }
    void process (Block block) noexcept override { phasor.process (block, (int) block.getNumSamples()); }

private:
    QoStereoPhasor phasor;
};

class BiPhasorSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override
    {
        phasor.sampleRate = (float) rate;
        phasor.inverseSampleRate = 1.0f / (float) std::max (rate, 1000.0);
        phasor.smoothedFrequency.reset (rate, 0.05);
    }
    void automate (float p) noexcept override { phasor.setFrequency (40.0f * p - 20.0f); }
    void jumpTransport (double) noexcept override { phasor.phase = 0.0f; }
    void process (Block block) noexcept override { phasor.process (Context (block)); }

private:
    BiPhasor<float> phasor;
};

class LfoWaveformSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { phasor.increment.reset (rate, 0.01); }
    void automate (float p) noexcept override
    {
        phasor.increment.setTargetValue (0.0001f + 0.001f * p);
        shape = (int) (p * ModWaveformGenerator::numShapes) % ModWaveformGenerator::numShapes;
    }
    void jumpTransport (double) noexcept override { phasor.phase = 0.0f; }
    void process (Block block) noexcept override
    {
        auto first = block.getSingleChannelBlock (0);
        phasor.process (first, (int) block.getNumSamples());
        ModWaveformGenerator::processLfoWaveform (first, shape, shape % 2 == 1);
    }

private:
    QoSmoothPhasor phasor;
    int shape = ModWaveformGenerator::sine;
};

class StepShapeSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        phases = Block (phaseMemory, 1, (size_t) maxBlock);
        generator.phasor.sampleRate = (float) rate;
        generator.phasor.inverseSampleRate = 1.0f / (float) rate;
        generator.phasor.oneShot = true;
    }
    void automate (float p) noexcept override
    {
        // A new step: the owner writes every field and restarts the phasor.
        generator.value = p;
        generator.shape = (int) (p * StepShapeGenerator::numShapes) % StepShapeGenerator::numShapes;
        generator.gateLength = 0.25f + p;
        generator.bipolar = generator.shape % 2 == 0;
        generator.gateClosed = false;
        generator.phasor.oneShotDone = false;
        generator.phasor.increment.setCurrentAndTargetValue (0.0005f + 0.002f * p);
        generator.phasor.phase = 0.0f;
    }
    void jumpTransport (double) noexcept override { generator.phasor.phase = 0.0f; }
    void process (Block block) noexcept override
    {
        auto phaseBlock = phases.getSubBlock (0, block.getNumSamples());
        auto out = block.getSingleChannelBlock (0);
        generator.process (phaseBlock, out);
    }

private:
    StepShapeGenerator generator;
    juce::HeapBlock<char> phaseMemory;
    Block phases;
};

/** The drive stage as the SVF engine runs it: never prepared (the engine ramps the drive itself,
    one step per 64-sample piece over floor(rate × 0.0005) steps), given the ramp's next value
    before every piece. A transport restart snaps the engine's ramp, not the stage. */
class OverDriveSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override { driveRamp.reset ((int) std::floor (rate * 0.0005)); }
    void automate (float p) noexcept override { driveRamp.setTargetValue (p); }
    void jumpTransport (double) noexcept override { driveRamp.setCurrentAndTargetValue (driveRamp.getTargetValue()); }
    void process (Block block) noexcept override
    {
        inPieces (block, 64, [this] (Block piece) { drive.setDrive (driveRamp.getNextValue()); drive.process (Context (piece)); });
    }

private:
    QoOverDrive drive;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> driveRamp { 0.0f };
};

/** The Haas core as the Haas unit runs it: both delay targets written before every block from
    the unit's offset control (the left channel lags up to 40 ms at one end, the right one at
    the other). The unit never resets its core, so the glides carry across a jump. */
class HaasSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { haas.prepare (stereoSpec (rate, maxBlock)); }
    // Shifted by a quarter so the middle of the sweep lags the right channel by 20 ms.
    void automate (float p) noexcept override { offset = juce::jlimit (0.00001f, 0.999999f, std::fmod (p + 0.25f, 1.0f)); }
    void jumpTransport (double) noexcept override {}
    void process (Block block) noexcept override
    {
        const auto maxLag = 0.04 * haas.getSampleRate();
        haas.setDelaySamples (0, offset < 0.5f ? (float) (maxLag * (1.0 - 2.0 * offset)) : 0.0f);
        haas.setDelaySamples (1, offset > 0.5f ? (float) (maxLag * (2.0 * offset - 1.0)) : 0.0f);
        haas.process (Context (block));
    }

private:
    QoHaas haas;
    float offset = 0.5f;
};

/** The width core as the utility unit runs it: a new target (0 mono .. 2 twice as wide) before
    every block, reset with the unit. */
class StereoWidthSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { width.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { target = 2.0f * p; }
    void jumpTransport (double) noexcept override { width.reset(); }
    void process (Block block) noexcept override
    {
        width.setTargetWidth (target);
        width.process (Context (block));
    }

private:
    QoStereoWidth width;
    float target = 1.0f;
};

/** The reverse as a delay unit runs it in front of its line: on the block in place while the
    unit's reverse switch is on; once the switch goes off, the ring and its position are cleared,
    as they are when the unit resets. The switch is off over the top fifth of the sweep. */
class ReverseSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { reverse.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { switchedOn = p < 0.8f; }
    void jumpTransport (double) noexcept override { reverse.clear(); }
    void process (Block block) noexcept override
    {
        if (switchedOn)
        {
            reverse.process (Context (block));
            ran = true;
        }
        else if (ran)
        {
            reverse.clear();
            ran = false;
        }
    }

private:
    QoReverse reverse;
    bool switchedOn = true, ran = false;
};

/** The grain shifter as its owners run it: pitch, size and jitter targets written between
    blocks, the phases prepared once per block, then the whole block shifted (the pitch shifter)
    or every sample through processSample across both channels (the grain delay's loop), in
    turn. Reset with its owner. */
class GrainShifterSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { shifter.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        shifter.setPitchTarget (1.5f * p - 0.5f);
        shifter.setSizeTarget (p);
        shifter.setJitter (0.1f * p * p);
    }
    void jumpTransport (double) noexcept override { shifter.reset(); }
    void process (Block block) noexcept override
    {
        const auto n = (int) block.getNumSamples();
        shifter.prepareNextBlkProcess (n);
        if ((blocks++ % 2) == 0)
        {
            shifter.process (Context (block));
            return;
        }
        for (int i = 0; i < n; ++i)
            for (size_t ch = 0; ch < 2; ++ch)
                block.setSample ((int) ch, i, shifter.processSample (block.getSample ((int) ch, i), i, (int) ch));
    }

private:
    QoGrainShifter2 shifter;
    int blocks = 0;
};

/** The ducker as the delays and reverbs run it: amount and release set before every push of
    the dry block, the gain curve applied to the wet block (here the block itself). Switched
    off over the top fifth of the sweep, and reset with its owner. */
class DuckerSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { ducker.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { amount = p; release = 1.0f - p; }
    void jumpTransport (double) noexcept override { ducker.reset(); }
    void process (Block block) noexcept override
    {
        const auto on = amount <= 0.8f;
        ducker.listen (on, amount, release, block);
        ducker.duck (on, block);
    }

private:
    QoDucker_Engine ducker;
    float amount = 0.5f, release = 0.5f;
};

template <typename Subject>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& dspCoreSubjects()
{
    static const auto rows = []
    {
        std::vector<AudioSubjectRow> all {
            { "QoMorphSvf",            makeCore<MorphSvfSubject> },
            { "QoBandpass2",           makeCore<Bandpass2Subject> },
            { "QoLadderFilter",        makeCore<LadderSubject> },
            { "QoVowelFilter2",        makeCore<VowelSubject> },
            { "NormBp",                makeCore<NormBpSubject> },
            { "FormantBp2",            makeCore<FormantBandSubject> },
            { "QoDryWetMixer",         makeCore<DryWetMixerSubject> },
            { "EnvFollower",           makeCore<EnvFollowerSubject> },
            { "QoSimdPhasor",          makeCore<SimdPhasorSubject> },
            { "QoSmoothPhasor",        makeCore<SmoothPhasorSubject> },
            { "QoStereoPhasor",        makeCore<StereoPhasorSubject> },
            { "BiPhasor",              makeCore<BiPhasorSubject> },
            { "ModWaveformGenerator",  makeCore<LfoWaveformSubject> },
            { "StepShapeGenerator",    makeCore<StepShapeSubject> },
            { "QoOverDrive",           makeCore<OverDriveSubject> },
            { "QoHaas",                makeCore<HaasSubject> },
            { "QoStereoWidth",         makeCore<StereoWidthSubject> },
            { "QoReverse",             makeCore<ReverseSubject> },
            { "QoGrainShifter2",       makeCore<GrainShifterSubject> },
            { "QoDucker_Engine",       makeCore<DuckerSubject> },
        };
        for (const auto* family : { &combResonatorCoreSubjects(), &delayCoreSubjects(), &dynamicsCoreSubjects(),
                                    &modulationCoreSubjects(), &distortionCoreSubjects(), &timeFxCoreSubjects(),
                                    &shifterCoreSubjects() })
            all.insert (all.end(), family->begin(), family->end());
        return all;
    }();
    return rows;
}
} // namespace qosubject
