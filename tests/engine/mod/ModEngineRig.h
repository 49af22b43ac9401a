#pragma once

#include "engine/mod/QoModEngineFactory.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace modenginetest
{
/** One modulator engine of the product's factory, alone over its own data models and a
    56-channel modulation block, driven as the modulation rack drives it: prepared, then run
    block by block on an audio block it only reads, each block followed by the display update.
    The rack's hold step is left out: each block writes from the start of the view. */
struct ModEngineRig
{
    explicit ModEngineRig (ModId id, double sampleRate = 48000.0, int maxBlockToUse = 512)
        : rate (sampleRate), maxBlock (maxBlockToUse), modBuffer (modids::count, maxBlockToUse), audio (2, maxBlockToUse)
    {
        modBuffer.clear();
        audio.clear();
        engine = QoModEngineFactory().create (id, mod, seq);
        if (engine == nullptr)
        {
            ADD_FAILURE() << "the factory builds no engine for ModId " << id;
            return;
        }
        engine->setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
        engine->prepare ({ rate, (juce::uint32) maxBlock, 2 });
    }

    /** Runs one block of n samples on the first audioChannels channels of the audio buffer as
        it stands. */
    void run (int n)
    {
        auto block = juce::dsp::AudioBlock<float> (audio).getSubsetChannelBlock (0, (size_t) audioChannels).getSubBlock (0, (size_t) n);
        engine->process (juce::dsp::ProcessContextReplacing<float> (block));
        engine->updateDispSig();
    }

    /** Runs `total` samples in blocks of up to blockSize and returns what one channel carried. */
    std::vector<float> record (int channel, int total, int blockSize)
    {
        std::vector<float> samples;
        samples.reserve ((size_t) total);
        for (int done = 0; done < total;)
        {
            const auto n = std::min (blockSize, total - done);
            run (n);
            const auto* data = modBuffer.getReadPointer (channel);
            samples.insert (samples.end(), data, data + n);
            done += n;
        }
        return samples;
    }

    /** Every sample of one modulation channel holds value. */
    void fillChannel (int channel, float value)
    {
        juce::FloatVectorOperations::fill (modBuffer.getWritePointer (channel), value, maxBlock);
    }

    float sample (int channel, int index) const { return modBuffer.getSample (channel, index); }

    double rate;
    int maxBlock;
    int audioChannels = 2;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> modBuffer;
    juce::AudioBuffer<float> audio;
    std::unique_ptr<QoModEngineBase> engine;
};

/** The modulators' output smoothing after a step from 0 to 1, k samples on: a one-pole low-pass
    whose cutoff is 1/t Hz, t = 0.005 + 0.375 (6^amount − 1) / 5 seconds. */
inline double smoothedStep (double amount, int k, double sampleRate = 48000.0)
{
    const auto seconds = 0.005 + 0.375 * (std::pow (6.0, amount) - 1.0) / 5.0;
    const auto b = std::exp (-juce::MathConstants<double>::twoPi / (sampleRate * seconds));
    return 1.0 - std::pow (b, k + 1);
}

/** A control's first assignment reads a source at a depth. */
inline void assign (MyParam<float>& control, int source, float depth)
{
    control.modSrcA = source;
    control.modDepthA = depth;
    control.isModulated = source >= 1 && depth != 0.0f;
}
} // namespace modenginetest
