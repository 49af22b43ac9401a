#pragma once

#include "engine/mod/QoVorbel4_ModEngineHandler.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"
#include "support/RackOrderText.h"

#include <cmath>
#include <vector>

namespace modenginetest
{
/** One modulator of the factory in the real modulation rack, as the processor runs it: the
    rack holds the channels between blocks, runs the engine and updates its display. Tests set
    the unit's record fields directly, as the decoder leaves them, and read its channels. */
struct ModEngineRig
{
    explicit ModEngineRig (ModId idToUse, double rate = 48000.0, int maxBlockToUse = 512)
        : id (idToUse), sampleRate (rate), maxBlock (maxBlockToUse)
    {
        mod.bindToTree (modTree);
        modBuffer.clear();
        rack.setModSigBlk (juce::dsp::AudioBlock<float> (modBuffer));
        rack.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        modTree.setProperty ("M_Z0_b0", rackorder::modOrderText ({ id }), nullptr);
        rack.syncToRackOrder();
    }

    QoModEngineBase& engine() const { return *rack.getEngine (id); }

    /** One block of n samples; afterwards each watched channel has its n samples appended. */
    void runBlock (int n)
    {
        auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
        rack.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (size_t c = 0; c < watched.size(); ++c)
            for (int i = 0; i < n; ++i)
                outputs[c].push_back (modBuffer.getSample (watched[c], i));
    }

    /** Runs numSamples in blocks of blockSize (the last one shorter). */
    void run (int numSamples, int blockSize = 256)
    {
        for (int done = 0; done < numSamples; done += blockSize)
            runBlock (std::min (blockSize, numSamples - done));
    }

    /** Starts collecting a channel; output (k) is the k-th watched channel. */
    void watch (int channel)
    {
        watched.push_back (channel);
        outputs.emplace_back();
    }

    const std::vector<float>& output (size_t k = 0) const { return outputs[k]; }

    const ModId id;
    const double sampleRate;
    const int maxBlock;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::ValueTree modTree { "modmain" };
    juce::AudioBuffer<float> modBuffer { modids::count, maxBlock };
    juce::AudioBuffer<float> audio { 2, maxBlock };
    QoVorbel4_ModEngineHandler rack { mod, seq };
    std::vector<int> watched;
    std::vector<std::vector<float>> outputs;
};

/** The phase a modulator's clock plays at sample i at 48 kHz, counted from its first block: a
    clock prepared at rest ramps its rate up over 5 ms (240 samples), after which it lags a clock
    that ran at full rate from the start by 118.5 samples. Valid from sample 239 on. */
inline double phaseAt (size_t i, double cyclesPerSample)
{
    return std::fmod (((double) i - 118.5) * cyclesPerSample, 1.0);
}

/** Collapses runs of equal values: the sequence of distinct values in playing order. */
template <typename T>
std::vector<T> collapse (const std::vector<T>& values)
{
    std::vector<T> runs;
    for (const auto& v : values)
        if (runs.empty() || runs.back() != v)
            runs.push_back (v);
    return runs;
}
} // namespace modenginetest
