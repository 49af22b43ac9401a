#pragma once

#include "support/SineFit.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

/** Runs the frequency shifter and ring modulator cores on a stereo sine and measures the tones
    that come out. */
namespace quadraturetest
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
/** 0.1 s: whole cycles of every 10 Hz multiple, so the fits of the tones keep apart. */
constexpr int fitLength = 4800;

struct Output
{
    std::vector<float> left, right;
};

/** Sends `blocks` blocks of a unit sine at hz, the same on both channels, through the core;
    `beforeBlock` runs before each block as an owner writes the controls. */
template <typename Core, typename BeforeBlock>
Output runSine (Core& core, double hz, int blocks, BeforeBlock&& beforeBlock)
{
    Output out;
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, (float) std::sin (juce::MathConstants<double>::twoPi * hz * (b * blockSize + i) / rate));
        beforeBlock();
        juce::dsp::AudioBlock<float> block (buffer);
        core.process (juce::dsp::ProcessContextReplacing<float> (block));
        out.left.insert (out.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        out.right.insert (out.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + blockSize);
    }
    return out;
}

/** Amplitude of the tone at hz over the last fitLength samples. */
inline double amplitudeAt (const std::vector<float>& y, double hz)
{
    return std::abs (filtertest::toneAt (y.data(), (int) y.size() - fitLength, fitLength, hz, rate));
}
} // namespace quadraturetest
