#include "dsp/Hilbert.h"

#include <algorithm>

namespace
{
/** A section's coefficients, whose numerator is its denominator reversed (b0 = a2, b1 = a1,
    b2 = 1): an all-pass. */
struct AllPass
{
    float a2, a1;
};

/** The stage of a section of the real chain and one of the imaginary chain. */
HilbertStage stageOf (AllPass real, AllPass imag)
{
    const auto lanes = [] (float r, float i) { return QoFloat4 { { r, r, i, i } }; };
    return { lanes (real.a2, imag.a2), lanes (real.a1, imag.a1), lanes (1.0f, 1.0f),
             lanes (real.a1, imag.a1), lanes (real.a2, imag.a2), {}, {} };
}
} // namespace

Hilbert::Hilbert()
    : first (stageOf ({ 0.94657f, -1.94632f }, { -0.260502f, 0.02569f })),
      second (stageOf ({ 0.06338f, -0.83774f }, { 0.870686f, -1.8685f }))
{
}

void Hilbert::reset() noexcept
{
    for (auto* stage : { &first, &second })
        stage->s1 = stage->s2 = {};
}

void Hilbert::processBlock (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& real,
                            juce::dsp::AudioBlock<float>& imag, int) noexcept
{
    const auto channels = std::min ({ io.getNumChannels(), real.getNumChannels(), imag.getNumChannels(), maxChannels });
    const auto n = std::min ({ io.getNumSamples(), real.getNumSamples(), imag.getNumSamples() });
    if (channels == 0)
        return;

    // A single channel runs in the left lanes and also in the right ones, whose state is not
    // kept. The right channel's pointers are the left's then, written first.
    const auto right = channels - 1;
    auto* ioLeft = io.getChannelPointer (0);
    auto* ioRight = io.getChannelPointer (right);
    auto* realLeft = real.getChannelPointer (0);
    auto* realRight = real.getChannelPointer (right);
    auto* imagLeft = imag.getChannelPointer (0);
    auto* imagRight = imag.getChannelPointer (right);

    // Local copies, so that the state stays in registers while the outputs are stored.
    auto a = first, b = second;
    for (size_t i = 0; i < n; ++i)
    {
        const auto l = ioLeft[i], r = ioRight[i];
        const auto y = b.process (a.process (QoFloat4 { { l, r, l, r } }));
        realRight[i] = y[1];
        imagRight[i] = ioRight[i] = y[3];
        realLeft[i] = y[0];
        imagLeft[i] = ioLeft[i] = y[2];
    }

    const auto laneStep = channels == 2 ? 1 : 2;
    for (auto [stage, ran] : { std::pair { &first, &a }, std::pair { &second, &b } })
        for (int lane = 0; lane < QoFloat4::numLanes; lane += laneStep)
        {
            stage->s1.lane[lane] = ran->s1.lane[lane];
            stage->s2.lane[lane] = ran->s2.lane[lane];
        }
}
