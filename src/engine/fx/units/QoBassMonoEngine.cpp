/*
 * Splits up to two channels into a low and a high band, scales the low band, makes it mono and
 * writes the sum of the bands back over the input. Crossover position and level are read once per
 * block, before the audio is touched. The bands live in a buffer sized in prepare(), so a longer
 * block skips the split. A gate opened at the start of process() has to be closed on each way out
 * after it.
 */
#include "engine/fx/units/QoBassMonoEngine.h"

#include "dsp/QoVectorOps.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

float QoBassMonoEngine::crossoverHz (float position) noexcept
{
    // 50 · 10^position: 0.5 gives about 158 Hz, which is also where the constructor puts both
    // filters to agree with appliedCrossover.
    return std::exp (2.3025851f * position + 3.912023f);
}

QoBassMonoEngine::QoBassMonoEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    lowPass.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
    highPass.setType (juce::dsp::LinkwitzRileyFilterType::highpass);
    lowPass.setCutoffFrequency (crossoverHz (0.5f));
    highPass.setCutoffFrequency (crossoverHz (0.5f));
    lowLevel.setRampDurationSeconds (levelRampSeconds);
}

void QoBassMonoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    bands.setSize (4, (int) newSpec.maximumBlockSize);
    lowPass.prepare (newSpec);
    highPass.prepare (newSpec);
    lowLevel.prepare (newSpec);
    // Comes after the base's prepare, since reset() turns the ramp time into steps with
    // spec.sampleRate.
    reset();
    prepared = true;
}

void QoBassMonoEngine::reset()
{
    QoFxEngineBase::reset();
    lowPass.reset();
    highPass.reset();
    lowLevel.reset();
    bands.clear();
    // The steps are counted in samples but taken once per block: at 48 kHz, 0.0004 s is 19 steps,
    // so a move of the crossover spreads over 19 blocks.
    crossover.reset (spec.sampleRate, crossoverRampSeconds);
}

void QoBassMonoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.bassMono;
    const auto n = (int) block.getNumSamples();
    const auto numChannels = std::min ((int) block.getNumChannels(), 2);
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    crossover.setTargetValue (juce::jlimit (0.0f, 1.0f, record.monoFreq.value + getModAmount (record.monoFreq, n, curveIndex)));
    const auto position = crossover.getNextValue();
    // Follows every move, including a jump by reset() that landed between two cutoffs.
    if (position != appliedCrossover)
    {
        lowPass.setCutoffFrequency (crossoverHz (position));
        highPass.setCutoffFrequency (crossoverHz (position));
        appliedCrossover = position;
    }

    const auto level = juce::jlimit (0.0f, 1.0f, record.bassGain.value + getModAmount (record.bassGain, n, curveIndex));
    // 0.5 is 0 dB and 0.75 is +6 dB, a factor of about 2.
    lowLevel.setGainLinear (std::pow (10.0f, (24.0f * level - 12.0f) / 20.0f));

    if (numChannels < 1 || n < 1 || n > bands.getNumSamples())
    {
        // The block passes without a split, but the gate begun above must still be ended.
        if (gated)
            endGate (block);
        return;
    }

    juce::dsp::AudioBlock<float> work (bands);
    auto low = work.getSubsetChannelBlock (lowBand, (size_t) numChannels).getSubBlock (0, (size_t) n);
    auto high = work.getSubsetChannelBlock (highBand, (size_t) numChannels).getSubBlock (0, (size_t) n);
    auto input = block.getSubsetChannelBlock (0, (size_t) numChannels);
    // Both bands in one pass, so that the two filters' recursions overlap.
    lowPass.processPair (input, low, highPass, high);
    lowLevel.process (juce::dsp::ProcessContextReplacing<float> (low));

    if (numChannels == 2)
    {
        auto* left = low.getChannelPointer (0);
        auto* right = low.getChannelPointer (1);
        // The sum lands in the left channel and is copied to the right. A signal on one side only,
        // at 1, becomes 0.707 on both and keeps its power; equal sides at 0.5 both become 0.707, 3
        // dB louder.
        qoVec::vadd (left, right, left, n);
        qoVec::vsmul (left, monoSumGain, left, n);
        juce::FloatVectorOperations::copy (right, left, n);
    }

    input.replaceWithSumOf (low, high);

    if (gated)
        endGate (block);
}
