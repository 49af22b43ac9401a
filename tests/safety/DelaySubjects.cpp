#include "safety/FxUnitSubject.h"

#include "dsp/QoDelayTimeGlide.h"
#include "dsp/QoMTapDelay.h"
#include "dsp/QoModDelay.h"
#include "dsp/QoSizedDelayLine.h"

// The delay family's rows. The cores run as their units run them; the units have their record
// moved over the sweep as their controls move, and the host tempo with it, so that the resets of
// the sweep ask for rings of other sizes, which the rack's message-thread sync builds between
// blocks.

namespace
{
using namespace qosubject;
using Context = juce::dsp::ProcessContextReplacing<float>;

juce::dsp::ProcessSpec stereoSpec (double rate, int maxBlock) { return { rate, (juce::uint32) maxBlock, 2 }; }

/** The delays' sized ring as they run it: one push and pop per sample and channel at a delay
    that sweeps the ring; a transport restart clears it and asks for a ring of another size,
    which the message thread builds between blocks and the next block takes. */
class SizedDelayLineSubject : public AudioSubject
{
public:
    void prepare (double rate, int) override
    {
        sampleRate = rate;
        line.prepare ((int) rate);
    }
    void automate (float p) noexcept override { delay = p * (float) line.getTotalSize(); }
    void jumpTransport (double) noexcept override
    {
        line.clear();
        line.requestSize ((int) (sampleRate * (++resizes % 3 + 1)));
    }
    void changeRack (int) override { line.buildRequested(); }
    void process (Block block) noexcept override
    {
        line.takeHandedOver();
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                line.push (ch, block.getSample (ch, (int) i));
                block.setSample (ch, (int) i, line.pop (ch, delay));
            }
    }

private:
    QoSizedDelayLine line;
    double sampleRate = 44100.0;
    float delay = 100.0f;
    int resizes = 0;
};

/** The delays' time glide as they run it: per-sample times filled for the block and glided in
    place on both channels; snapped to the new times after a reset. */
class DelayTimeGlideSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        glide.prepare (rate);
        times.setSize (2, maxBlock);
    }
    void automate (float p) noexcept override { target = 100.0f + 90000.0f * p; }
    void jumpTransport (double) noexcept override { snap = true; }
    void process (Block block) noexcept override
    {
        const auto n = (int) block.getNumSamples();
        for (int ch = 0; ch < 2; ++ch)
        {
            auto* t = times.getWritePointer (ch);
            juce::FloatVectorOperations::fill (t, target * (1.0f + 0.3f * (float) ch), n);
            if (snap)
                glide.snap (ch, t[0]);
            else
                glide.process (ch, t, n);
        }
        snap = false;
    }

private:
    QoDelayTimeGlide glide;
    juce::AudioBuffer<float> times;
    float target = 1000.0f;
    bool snap = true;
};

/** Writes the controls the modulated and multi-tap delay units write into their cores. */
void moveLfoDelay (QoLfoDelayBase& core, float p) noexcept
{
    core.rateHz = 0.05f + 20.0f * p;
    core.feedback = 1.2f * std::fmod (p + 0.3f, 1.0f);
    core.mix = std::fmod (p + 0.6f, 1.2f) - 0.1f;
    core.shapeIndex = (int) (p * 4.0f) % 2;
    core.invertFeedback = p > 0.5f;
    core.reverseOn = p > 0.2f && p < 0.4f;
    core.duckingOn = p < 0.7f;
    core.timeMsL = 30.0f + 970.0f * p;
    core.timeMsR = core.timeMsL * (0.67f + 0.66f * std::fmod (p + 0.5f, 1.0f));
    core.stereoOffsetSmoother.setTargetValue (p);
    core.inputGain.setGainLinear (0.5f + p);
    core.highPass.setCutoffFrequency (20.0f + 500.0f * p);
    core.lowPass.setCutoffFrequency (std::min (20000.0f, 0.45f * (float) core.getSampleRate()) * (1.0f - 0.8f * p));
    core.ducker.setAmount (p);
    core.ducker.setReleaseControl (1.0f - p);
}

/** The modulated delay core as its unit runs it: controls and update() between blocks, the
    ducker fed the dry block when on. A restart resets it and asks for a line sized for another
    tempo, built by the message thread between blocks. */
class ModDelaySubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        sampleRate = rate;
        core.prepare (stereoSpec (rate, maxBlock));
        core.setMaximumDelay ((int) (4.6 * rate) + 128);
    }
    void automate (float p) noexcept override
    {
        moveLfoDelay (core, p);
        core.depth = 0.01f + 0.98f * p;
        core.pingPong = (int) (p * 6.0f) % 2 == 1;
        core.update();
    }
    void jumpTransport (double) noexcept override
    {
        core.reset();
        core.requestMaximumDelay ((int) ((1.6 + 3.0 * (++resizes % 3)) * sampleRate) + 128);
    }
    void changeRack (int) override { core.buildRequestedDelay(); }
    void process (Block block) noexcept override
    {
        if (core.duckingOn)
            core.ducker.pushSourceSamples (block);
        core.process (Context (block));
    }

private:
    QoModDelay core;
    double sampleRate = 44100.0;
    int resizes = 0;
};

/** The multi-tap delay core as its unit runs it: controls, spread targets and update() between
    blocks, the ducker fed the dry block when on; reset with its unit. */
class MTapDelaySubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { core.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        moveLfoDelay (core, p);
        for (auto& spread : core.spreadSmoothers)
            spread.setTargetValue (0.01f + 0.99f * std::fmod (p + 0.4f, 1.0f));
        core.update();
    }
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override
    {
        if (core.duckingOn)
            core.ducker.pushSourceSamples (block);
        core.process (Context (block));
    }

private:
    QoMTapDelay core;
};

template <typename Subject>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<Subject>(); }

/** The controls every delay shares, and the tempo from 10 to 180 bpm. */
void moveShared (FxDataHandler& fx, DelayDataBase& d, float p) noexcept
{
    switchUnit (d, p);
    fx.setHostBpm (10.0f + 170.0f * sweep (p, 0.4f));
    d.syncOn = p < 0.5f;
    d.clockType = (int) (p * 9.0f) % 3;
    modulate (d.syncDivision, 8.0f * p, 1, 0.3f);
    modulate (d.time, sweep (p, 0.2f), 2, -0.4f);
    modulate (d.lrOffset, sweep (p, 0.5f), 3, 0.2f);
    modulate (d.feedback, sweep (p, 0.7f), 4, 0.3f);
    d.hpCutoff.value = sweep (p, 0.1f);
    modulate (d.lpCutoff, sweep (p, 0.6f), 5, 0.5f);
    d.mix.value = sweep (p, 0.3f);
    d.inputGain.value = sweep (p, 0.9f);
    d.crossFeedback = (int) (p * 7.0f) % 2 == 1; // ping-pong
    d.swapChannels = (int) (p * 5.0f) % 2 == 1;
    d.rampedSwitch = (int) (p * 3.0f) % 2 == 1;
    d.invertFeedback = p > 0.3f && p < 0.7f;
    d.reverse = p > 0.2f && p < 0.45f;
    d.duckSens = p < 0.7f ? sweep (p, 0.35f) : 0.0f;
    d.duckRelease = sweep (p, 0.15f);
}

void moveSimpleDelay (FxDataHandler& fx, float p) noexcept { moveShared (fx, fx.smpDl, p); }

void moveGrainDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.grnDl;
    moveShared (fx, d, p);
    // On in A, in B, at an unknown position, then off and back on.
    d.grainOn = p < 0.75f || p > 0.8f;
    d.grainPlace = (int) (p * 6.0f) % 3;
    modulate (d.grainPitch, 24.0f * p - 12.0f, 6, 0.5f);
    modulate (d.grainFine, sweep (p, 0.5f), 7, -0.3f);
    modulate (d.grainLength, sweep (p, 0.2f), 8, 0.4f);
    modulate (d.grainRandom, sweep (p, 0.6f), 9, 0.3f);
}

void moveFilterDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.filterDl;
    moveShared (fx, d, p);
    modulate (d.filterCenter, p, 10, 0.5f);
    modulate (d.filterWidth, sweep (p, 0.5f), 11, -0.4f);
    modulate (d.filterGain, sweep (p, 0.25f), 12, 0.3f);
}

void moveResonatorDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.resoDl;
    moveShared (fx, d, p);
    // On, then off and back on (which clears the resonator).
    d.resoOn = p < 0.55f || p > 0.65f;
    modulate (d.resoNote, 80.0f * p - 4.0f, 17, 0.5f);
    modulate (d.resoFine, sweep (p, 0.5f), 18, -0.2f);
    modulate (d.resoDecay, sweep (p, 0.3f), 19, 0.3f);
    modulate (d.resoColor, sweep (p, 0.7f), 20, -0.5f);
}

void moveModulatedDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.modDl;
    moveShared (fx, d, p);
    modulate (d.modRate, p, 13, 0.4f);
    modulate (d.modDepth, sweep (p, 0.5f), 14, -0.3f);
    modulate (d.modWidth, sweep (p, 0.2f), 15, 0.2f);
}

void moveMultiTapDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.mTapDl;
    moveShared (fx, d, p);
    modulate (d.timeSpread, sweep (p, 0.3f), 16, 0.5f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& delayCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoSizedDelayLine", makeCore<SizedDelayLineSubject> },
        { "QoDelayTimeGlide", makeCore<DelayTimeGlideSubject> },
        { "QoModDelay",       makeCore<ModDelaySubject> },
        { "QoMTapDelay",      makeCore<MTapDelaySubject> },
    };
    return rows;
}

const std::vector<AudioSubjectRow>& delaySubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoSmpDlEngine", makeUnit<1, moveSimpleDelay> },
        { "QoGrnDlEngine", makeUnit<2, moveGrainDelay> },
        { "QoResoDlEngine", makeUnit<3, moveResonatorDelay> },
        { "QoModDlEngine", makeUnit<4, moveModulatedDelay> },
        { "QoMTapDlEngine", makeUnit<5, moveMultiTapDelay> },
        { "QoFilterDlEngine", makeUnit<6, moveFilterDelay> },
    };
    return rows;
}
} // namespace qosubject
