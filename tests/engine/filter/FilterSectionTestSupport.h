#pragma once

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/SvfEngineFigures.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** Data models and figures the filter-section tests share. */
namespace filtersectiontest
{
/** The four data models an engine reads, at their initial values. */
struct Models
{
    FilterEngineData filter;
    ModDataHandler mod;
    FxDataHandler fx;
    GateCtrlSeqData seq;
};

/** Runs the signal through a processor of the section (the section or an engine) in blocks,
    in place on a copy; returns the output. */
template <typename Processor>
juce::AudioBuffer<float> renderInBlocks (Processor& processor, const juce::AudioBuffer<float>& input, int blockSize)
{
    juce::AudioBuffer<float> output (input);
    juce::dsp::AudioBlock<float> all (output);
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        auto block = all.getSubBlock ((size_t) start, (size_t) std::min (blockSize, input.getNumSamples() - start));
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return output;
}
} // namespace filtersectiontest
