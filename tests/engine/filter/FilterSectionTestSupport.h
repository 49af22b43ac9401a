#pragma once

#include "dsp/filters/FilterTestSupport.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "support/SvfEngineFigures.h"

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

/** Runs the buffer through an engine in place, in blocks of at most blockSize samples. */
template <typename Engine>
void renderInBlocks (Engine& engine, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::dsp::AudioBlock<float> all (buffer);
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        auto block = all.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start));
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

/** An engine as the processor a sine measurement drives. */
template <typename Engine>
filtertest::BlockProcessor processorOf (Engine& engine)
{
    return [&engine] (juce::dsp::AudioBlock<float>& block) { engine.process (juce::dsp::ProcessContextReplacing<float> (block)); };
}
} // namespace filtersectiontest
