#pragma once

#include "FilterSectionTestSupport.h"

#include <juce_dsp/juce_dsp.h>

namespace filtersectiontest
{
/** One filter engine alone, as the section runs it: lent a modulation block, prepared, run on
    stereo blocks in place. Tests set its controls directly in the data models. */
template <typename Engine, typename Display>
struct EngineRig
{
    explicit EngineRig (double rateToUse = 48000.0, int blockSizeToUse = 256)
        : rate (rateToUse), blockSize (blockSizeToUse), modSignals (56, blockSizeToUse)
    {
        modSignals.clear();
        engine.setModSigBlk (juce::dsp::AudioBlock<float> (modSignals));
        engine.prepare ({ rate, (juce::uint32) blockSize, 2 });
    }

    /** Assigns a modulation source to the control at full depth; the source holds `amount`
        on every sample, so the control's modulation is exactly `amount`. */
    void modulate (MyParam<float>& control, int source, float amount)
    {
        control.modSrcA = source;
        control.modDepthA = 1.0f;
        control.isModulated = true;
        juce::FloatVectorOperations::fill (modSignals.getWritePointer (source - 1), amount, blockSize);
    }

    /** Runs the signal through the engine in blocks; returns the output. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input) { return renderInBlocks (engine, input, blockSize); }

    juce::AudioBuffer<float> renderSilence (int n)
    {
        juce::AudioBuffer<float> silence (2, n);
        silence.clear();
        return render (silence);
    }

    const double rate;
    const int blockSize;
    Models models;
    juce::AudioBuffer<float> modSignals;
    Display display;
    Engine engine { models.filter, models.mod, models.fx, models.seq, display };
};
} // namespace filtersectiontest
