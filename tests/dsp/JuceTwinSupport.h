#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** For the tests that hold an inline filter to the framework filter it stands in for. */
namespace jucetwin
{
/** Prepares both filters when the step's rate differs from the one they run at, then gives
    both the step's type and cutoff. */
template <typename Reference, typename Twin, typename Step>
void setUp (Reference& reference, Twin& twin, const Step& step, double& preparedRate, size_t length, size_t channels)
{
    if (step.rate != preparedRate)
    {
        reference.prepare ({ step.rate, (juce::uint32) length, (juce::uint32) channels });
        twin.prepare ({ step.rate, (juce::uint32) length, (juce::uint32) channels });
        preparedRate = step.rate;
    }
    reference.setType (step.type);
    twin.setType (step.type);
    reference.setCutoffFrequency (step.cutoff);
    twin.setCutoffFrequency (step.cutoff);
}

/** Noise per channel that fades towards the denormal range in its second half, where the
    snapping of tiny states acts. */
template <typename SampleType, size_t channels>
std::array<std::vector<SampleType>, channels> fadingNoise (juce::Random& random, size_t length)
{
    std::array<std::vector<SampleType>, channels> noise;
    for (auto& x : noise)
    {
        x.resize (length);
        for (size_t i = 0; i < length; ++i)
            x[i] = SampleType (random.nextFloat() * 2 - 1) * (i < length / 2 ? SampleType (1) : SampleType (1.0e-30));
    }
    return noise;
}
} // namespace jucetwin
