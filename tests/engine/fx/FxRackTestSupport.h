#pragma once

#include "dsp/AudioFifo.h"
#include "engine/fx/QoVorbel4_FxEngineHandler.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/RackOrderText.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace fxracktest
{
constexpr double sampleRate = 44100.0;
constexpr int maxBlock = 512;
constexpr int numModChannels = 56;

/** The rack order text as the editor stores it. */
inline juce::String orderText (const std::vector<int>& ids) { return rackorder::fxOrderText (ids); }

/** The data models, the scope queue and the modulation block an FX rack or unit needs, bound
    to an FX state tree as the processor binds them. */
struct FxModels
{
    FxModels()
    {
        fx.bindToFxTree (fxTree);
        modBuffer.clear();
    }

    QoFxUnitDeps deps() { return { filter, fx, mod, seq, scopeQueue }; }
    juce::dsp::AudioBlock<float> modBlock() { return juce::dsp::AudioBlock<float> (modBuffer); }

    juce::ValueTree fxTree { "fxmain" };
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    AudioFifo scopeQueue { maxBlock + 1 };
    juce::AudioBuffer<float> modBuffer { numModChannels, maxBlock };
};

/** Stereo audio for one or more blocks. */
struct StereoSignal
{
    StereoSignal (int length) : left ((size_t) length, 0.0f), right ((size_t) length, 0.0f) {}

    static StereoSignal sines (int length, double hzLeft, float ampLeft, double hzRight, float ampRight)
    {
        StereoSignal s (length);
        for (int i = 0; i < length; ++i)
        {
            const auto t = (double) i / sampleRate;
            s.left[(size_t) i] = ampLeft * (float) std::sin (juce::MathConstants<double>::twoPi * hzLeft * t);
            s.right[(size_t) i] = ampRight * (float) std::sin (juce::MathConstants<double>::twoPi * hzRight * t);
        }
        return s;
    }

    std::vector<float> left, right;
};

/** Runs a stereo signal through a processor in blocks of blockSize, in place. */
template <typename Processor>
void runInBlocks (Processor& processor, StereoSignal& signal, int blockSize = maxBlock)
{
    const auto length = (int) signal.left.size();
    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = std::min (blockSize, length - start);
        float* channels[] = { signal.left.data() + start, signal.right.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) n);
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

/** Largest absolute value of samples [from, to). */
inline float peak (const std::vector<float>& samples, int from, int to)
{
    float p = 0.0f;
    for (int i = from; i < to; ++i)
        p = std::max (p, std::abs (samples[(size_t) i]));
    return p;
}
} // namespace fxracktest

namespace fxracktest
{
/** One unit of the factory's table, lent its blocks and prepared as the rack does it. */
struct UnitHarness
{
    explicit UnitHarness (FxId id, double rate = sampleRate, int channels = 2)
        : dry (channels, maxBlock), work (channels, maxBlock), gateCopy (channels, maxBlock)
    {
        unit = QoFxUnitFactory().create (id, models.deps());
        if (unit == nullptr)
            return;

        auto modView = models.modBlock();
        auto dryView = juce::dsp::AudioBlock<float> (dry);
        unit->setModSigBlk (modView);
        unit->setDryBlk (dryView);
        unit->setScratchBlocks (juce::dsp::AudioBlock<float> (work), juce::dsp::AudioBlock<float> (gateCopy));
        unit->prepare ({ rate, (juce::uint32) maxBlock, (juce::uint32) channels });
    }

    /** Runs a signal through the unit in blocks. */
    void run (StereoSignal& signal, int blockSize = maxBlock) { runInBlocks (*unit, signal, blockSize); }

    /** Runs constant input for the given number of samples; returns the last output pair. */
    std::pair<float, float> runConstant (float left, float right, int samples)
    {
        StereoSignal signal (samples);
        std::fill (signal.left.begin(), signal.left.end(), left);
        std::fill (signal.right.begin(), signal.right.end(), right);
        run (signal);
        return { signal.left.back(), signal.right.back() };
    }

    /** Points a control's first assignment at modulation channel 0 holding `source`. */
    void modulate (MyParam<float>& control, float depth, float source)
    {
        control.handleParamVals ("x1", 1.0f);
        control.handleParamVals ("x2", depth);
        juce::FloatVectorOperations::fill (models.modBuffer.getWritePointer (0), source, maxBlock);
    }

    FxModels models;
    juce::AudioBuffer<float> dry, work, gateCopy;
    std::unique_ptr<QoFxEngineBase> unit;
};

/** Peak of the last `samples` samples of a channel: the steady-state amplitude of a sine. */
inline float steadyAmplitude (const std::vector<float>& channel, int samples)
{
    const auto end = (int) channel.size();
    return peak (channel, end - samples, end);
}
} // namespace fxracktest
