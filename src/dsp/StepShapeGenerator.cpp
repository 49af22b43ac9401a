#include "dsp/StepShapeGenerator.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>

// Named rather than anonymous so that unity builds keep it apart from other files' helpers.
namespace qoStepShapes
{
using Table = juce::dsp::LookupTableTransform<float>;

// Shapes 1 to 6, in shape order.
constexpr Table SharedTable::* shapeTables[] = {
    &SharedTable::lut5, &SharedTable::lut6, &SharedTable::lut7,
    &SharedTable::lut8, &SharedTable::lut9, &SharedTable::lut10,
};
static_assert (std::size (shapeTables) == StepShapeGenerator::numShapes - 1);
} // namespace qoStepShapes

StepShapeGenerator::StepShapeGenerator()
{
    phasor.oneShot = true;
}

void StepShapeGenerator::process (juce::dsp::AudioBlock<float>& phaseBlock, juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numPhases = phaseBlock.getNumChannels() > 0 ? (int) phaseBlock.getNumSamples() : 0;
    phasor.process (phaseBlock, numPhases);

    if (output.getNumChannels() == 0)
        return;

    const auto* phases = numPhases > 0 ? phaseBlock.getChannelPointer (0) : nullptr;
    auto* out = output.getChannelPointer (0);
    const auto n = std::min (numPhases, (int) output.getNumSamples());
    const auto a = bipolar ? value - 0.5f : value;

    if (shape == flat)
    {
        output.fill (a);
    }
    else if (shape > flat && shape < numShapes)
    {
        if (bipolar && a == 0.0f)
        {
            qoVec::vclr (out, n);
        }
        else
        {
            (sharedTable.get().*qoStepShapes::shapeTables[shape - 1]).process (phases, out, (size_t) n);
            qoVec::vsmul (out, a, out, n);
        }
    }
    else
    {
        output.clear();
    }

    if (offset != 0.0f)
    {
        output.add (offset);
        if (bipolar)
            qoVec::vclip (out, -0.5f, 0.5f, out, n);
        else
            qoVec::vclip (out, 0.0f, 1.0f, out, n);
    }

    if (gateLength >= 1.0f)
        return;

    if (gateClosed)
        output.clear();
    else if (phasor.oneShotDone)
        closeGateAtRunEnd (phases, numPhases, output);
}

// The step's sounding part ended in this block: silence the trailing run of samples whose phase
// sits at the one-shot end value, and everything after it in this step.
void StepShapeGenerator::closeGateAtRunEnd (const float* phases, int numPhases, juce::dsp::AudioBlock<float>& output) noexcept
{
    gateClosed = true;

    auto start = numPhases;
    while (start > 0 && phases[start - 1] >= QoSimdPhasor::oneShotEnd)
        --start;

    if ((size_t) start < output.getNumSamples())
        output.getSubBlock ((size_t) start).clear();
}
