#include "dsp/QoGrainShifter2.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float maxRandom = 0.9999999f;
constexpr double sizeRampSeconds = 0.001;
constexpr double pitchRampSeconds = 0.0001;
} // namespace

QoGrainShifter2::QoGrainShifter2()
    : ring (maxChannels, 11025 + 1)
{
    ring.clear();
    window.initialise ([] (float x) { return std::pow (std::abs (std::sin (juce::MathConstants<float>::pi * x)), 0.6f); },
                       0.0f, 1.0f, 256);
    random.setSeedRandomly();
    restartGrains();
}

void QoGrainShifter2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    sampleRate = (float) spec.sampleRate;
    ringLength = std::max (2, (int) (0.25 * spec.sampleRate));
    ring.setSize (maxChannels, ringLength + 1);

    phasor.prepare (sampleRate);

    phaseBufferLength = (int) spec.maximumBlockSize;
    phaseBuffer.allocate ((size_t) std::max (1, phaseBufferLength), true);

    sizeSmoother.reset ((int) (sizeRampSeconds * spec.sampleRate));
    pitchSmoother.reset ((int) (pitchRampSeconds * spec.sampleRate));
    reset();
}

void QoGrainShifter2::restartGrains() noexcept
{
    for (size_t g = 0; g < grains.size(); ++g)
        grains[g].phaseOffset = g == 0 ? 0.0f : 0.5f;
}

void QoGrainShifter2::reset()
{
    ring.clear();
    for (auto& state : channelStates)
        state.writeIndex = ringLength - 1;
    if (phaseBufferLength > 0)
        std::fill_n (phaseBuffer.get(), phaseBufferLength, 0.0f);

    phasor.phase = 0.0f;
    phasor.smoothedFrequency.setCurrentAndTargetValue (phasor.smoothedFrequency.getTargetValue());
    restartGrains();
    sizeSmoother.setCurrentAndTargetValue (sizeSmoother.getTargetValue());
    pitchSmoother.setCurrentAndTargetValue (pitchSmoother.getTargetValue());
}

void QoGrainShifter2::prepareNextBlkProcess (int numSamples) noexcept
{
    grainSeconds = grainSecondsFor (sizeSmoother.getNextValue());
    const auto p = pitchSmoother.getNextValue();
    phasor.setFrequency (p / std::max (grainSeconds, minGrainSeconds));

    const auto n = juce::jlimit (0, phaseBufferLength, numSamples);
    if (n > 0)
    {
        float* channels[] = { phaseBuffer.get() };
        juce::dsp::AudioBlock<float> phases (channels, 1, (size_t) n);
        phasor.process (juce::dsp::ProcessContextReplacing<float> (phases));
    }

    for (auto& grain : grains)
        grain.restartArmed = true;
}

float QoGrainShifter2::phaseAt (int index) const noexcept
{
    return phaseBuffer[juce::jlimit (0, std::max (0, phaseBufferLength - 1), index)];
}

QoGrainShifter2::Tap QoGrainShifter2::tapOf (Grain& grain, float phase) noexcept
{
    // fmod (x, 1) without the library call: x − trunc (x) is exact, with fmod's sign, for every
    // float below 2^31 in magnitude, so the result is the same bit for bit.
    const auto shifted = phase + grain.phaseOffset;
    const auto grainPhase = shifted - (float) (int) shifted;
    const auto windowLevel = window.processSample (grainPhase);

    // The new length is taken while the window is nearly closed, so the jump is not heard.
    if (windowLevel < restartWindowLevel && grain.restartArmed)
    {
        const auto size = sizeSmoother.getNextValue();
        const auto r = std::min (random.nextFloat(), maxRandom);
        grain.lengthSeconds = grainSeconds = grainSecondsFor (juce::jlimit (0.0f, 1.0f, size + jitter * r));
        grain.restartArmed = false;
    }

    const auto delaySeconds = (1.0f - grainPhase) * grain.lengthSeconds;
    const auto d = delaySeconds * sampleRate;
    const auto whole = (int) d;
    return { windowLevel, std::max (whole, 1), 1.0f - std::min (d - (float) whole, 1.0f) };
}

std::pair<int, int> QoGrainShifter2::readPositions (int write, int delay) const noexcept
{
    auto r0 = write - delay;
    if (r0 < 0)
        r0 += ringLength;
    auto r1 = r0 - 1;
    if (r1 < 0)
        r1 += ringLength;
    return { r0, r1 };
}

float QoGrainShifter2::shiftSample (float in, float* samples, ChannelState& state, const Tap& a, const Tap& b) const noexcept
{
    const auto write = state.writeIndex;
    samples[write] = in;

    // First-order all-pass interpolation between the two samples around each grain's delay.
    const auto read = [samples, write, this] (const Tap& tap, float& apState)
    {
        const auto [r0, r1] = readPositions (write, tap.delay);
        const auto y = samples[r1] + tap.eta * samples[r0] - tap.eta * apState;
        apState = y;
        return y;
    };
    const auto yA = read (a, state.apState[0]);
    const auto yB = read (b, state.apState[1]);

    state.writeIndex = write + 1 == ringLength ? 0 : write + 1;
    return a.window * yA + b.window * yB;
}

void QoGrainShifter2::shiftPair (float& left, float& right, float* const* lines, PairState& state, const Tap& a,
                                 const Tap& b) const noexcept
{
    const auto write = state.writeIndex;
    lines[0][write] = left;
    lines[1][write] = right;

    const auto [a0, a1] = readPositions (write, a.delay);
    const auto [b0, b1] = readPositions (write, b.delay);
    const auto* l = lines[0];
    const auto* r = lines[1];
    const QoFloat4 near { { l[a0], r[a0], l[b0], r[b0] } }, far { { l[a1], r[a1], l[b1], r[b1] } };
    const QoFloat4 eta { { a.eta, a.eta, b.eta, b.eta } };
    state.apState = far + eta * near - eta * state.apState;
    const auto y = QoFloat4 { { a.window, a.window, b.window, b.window } } * state.apState;

    left = y[0] + y[2];
    right = y[1] + y[3];
    state.writeIndex = write + 1 == ringLength ? 0 : write + 1;
}

float QoGrainShifter2::processSample (float in, int index, int channel) noexcept
{
    if (channel < 0 || channel >= maxChannels)
        return in;

    const auto phase = phaseAt (index);
    const auto a = tapOf (grains[0], phase);
    const auto b = tapOf (grains[1], phase);
    return shiftSample (in, ring.getWritePointer (channel), channelStates[(size_t) channel], a, b);
}

void QoGrainShifter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto channels = (int) std::min (block.getNumChannels(), (size_t) maxChannels);
    const auto n = (int) block.getNumSamples();

    // Sample by sample across the channels, so both channels see a grain restart at one index;
    // the taps are the same for every channel, so they are taken once per index. Two channels
    // at one write position run in the lanes of one register, others channel by channel; the
    // states are local copies, which stay in registers while the samples are stored.
    // A phase that stands still over the block (no pitch change) gives the same taps at every
    // index, a grain restarting at the first index or not at all: they are taken once then.
    const auto* phases = phaseBuffer.get();
    const auto standing = std::all_of (phases, phases + std::min (n, phaseBufferLength),
                                       [first = phases[0]] (float phase) { return phase == first; });
    const auto forEachIndex = [this, n, standing] (auto&& shift)
    {
        Tap a {}, b {};
        for (int i = 0; i < n; ++i)
        {
            if (i == 0 || ! standing)
            {
                const auto phase = phaseAt (i);
                a = tapOf (grains[0], phase);
                b = tapOf (grains[1], phase);
            }
            shift (i, a, b);
        }
    };
    auto states = channelStates;
    float* lines[maxChannels] = { ring.getWritePointer (0), ring.getWritePointer (1) };

    if (channels == 2 && states[0].writeIndex == states[1].writeIndex)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        PairState pair { states[0].writeIndex, { { states[0].apState[0], states[1].apState[0], states[0].apState[1],
                                                  states[1].apState[1] } } };
        forEachIndex ([&] (int i, const Tap& a, const Tap& b) { shiftPair (left[i], right[i], lines, pair, a, b); });
        states[0] = { pair.writeIndex, { pair.apState[0], pair.apState[2] } };
        states[1] = { pair.writeIndex, { pair.apState[1], pair.apState[3] } };
    }
    else
    {
        forEachIndex ([&] (int i, const Tap& a, const Tap& b)
        {
            for (size_t ch = 0; ch < (size_t) channels; ++ch)
            {
                auto* x = block.getChannelPointer (ch);
                x[i] = shiftSample (x[i], lines[ch], states[ch], a, b);
            }
        });
    }
    channelStates = states;
}
