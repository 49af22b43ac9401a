/*
 * Filters one or two channels through four one-pole stages in series, with the saturated last
 * stage fed back to the input. Control calls turn cutoff, resonance, drive and mode into stored
 * constants, and `process` copies these with the channel states into locals, runs the samples and
 * writes back the states and the resonance ramp. The mode only changes how the stage signals are
 * mixed and how much input the feedback is compensated by; the recursion is the same for all
 * modes.
 */
#include "dsp/filters/QoLadderFilter.h"

#include "dsp/filters/QoFilterLimits.h"

#include <cmath>

namespace
{
/** One row of the mode table: the five tap weights before the output gain, and the feedback
    compensation. Rows marked unused are refused by setMode. */
struct LadderModeRow
{
    bool used;
    std::array<float, 5> taps;
    float comp;
};

// Taps weight the ladder input and the four stage outputs in that order. Each stage passes a
// constant signal at unity gain, so the low-pass rows sum to 1 while the high-pass and band-pass
// rows sum to 0 and reject DC, as in 1 - 4 + 6 - 4 + 1 = 0.
constexpr std::array<LadderModeRow, 9> ladderModes { {
    { true, { 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }, 0.5f },    // 0 LPF12
    { true, { 1.0f, -2.0f, 1.0f, 0.0f, 0.0f }, 0.0f },   // 1 HPF12
    { true, { 0.0f, 0.0f, -1.0f, 1.0f, 0.0f }, 0.5f },   // 2 BPF12
    { true, { 0.0f, 0.0f, 0.0f, 1.0f, 0.0f }, 0.5f },    // 3 LPF18
    { true, { 1.0f, -3.0f, 3.0f, -1.0f, 0.0f }, 0.0f },  // 4 HPF18
    { false, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, 0.0f },   // 5 never selected
    { true, { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f }, 0.5f },    // 6 LPF24
    { true, { 1.0f, -4.0f, 6.0f, -4.0f, 1.0f }, 0.0f },  // 7 HPF24
    { true, { 0.0f, 0.0f, 1.0f, -2.0f, 1.0f }, 0.5f },   // 8 BPF24
} };
} // namespace

template <typename SampleType>
QoLadderFilter<SampleType>::QoLadderFilter()
    : saturationTable ([] (SampleType x) { return std::tanh (x); }, SampleType (-5), SampleType (5), 128)
{
    setDrive (SampleType (initialDrive));

    // The mix is set here directly because `mode` already starts as LPF12, so setMode (LPF12)
    // would return early and leave the taps at zero.
    const auto& row = ladderModes[(size_t) LPF12];
    for (size_t i = 0; i < numStates; ++i)
        A[i] = SampleType (row.taps[i] * outputGain);
    comp = SampleType (row.comp);

    // 50 ms at the 1 kHz rate assumed until prepare.
    resonanceRamp.reset (50);
    updateCutoffFreq();
}

template <typename SampleType>
void QoLadderFilter<SampleType>::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    const auto designRate = std::max ((float) spec.sampleRate, QoFilterLimits::minDesignRate);
    cutoffScaler = SampleType (-twoPi / designRate);
    resonanceRamp.reset ((int) std::floor (designRate * resonanceRampSeconds));
    cutoffCeiling = SampleType (QoFilterLimits::cutoffCeiling (designRate));
    // Comes after the scaler and the ceiling, since it reads both. At 48 kHz a 1 kHz cutoff gives
    // exp (-0.1309), about 0.877.
    updateCutoffFreq();
    reset();
}

template <typename SampleType>
void QoLadderFilter<SampleType>::updateCutoffFreq() noexcept
{
    // Channel 0 is held under the ceiling as well, so that no rate puts a cutoff past Nyquist.
    cutoffTransformTarget[0] = std::exp (std::min (cutoff, cutoffCeiling) * cutoffScaler);

    if (spread == SampleType (0))
    {
        cutoffTransformTarget[1] = cutoffTransformTarget[0];
        return;
    }

    // The 20 Hz floor applies only to this spread channel; a spread of 1 turns 1000 Hz into 2000
    // Hz.
    const auto secondCutoff = QoFilterLimits::spreadCutoff ((float) cutoff, (float) spread, (float) cutoffCeiling);
    cutoffTransformTarget[1] = std::exp (SampleType (secondCutoff) * cutoffScaler);
}

template <typename SampleType>
void QoLadderFilter<SampleType>::setMode (int newMode) noexcept
{
    // The range tests come before the table lookup, so a bad index is never read.
    if (newMode == mode || newMode < 0 || newMode >= (int) ladderModes.size() || ! ladderModes[(size_t) newMode].used)
        return;

    const auto& row = ladderModes[(size_t) newMode];
    for (size_t i = 0; i < numStates; ++i)
        A[i] = SampleType (row.taps[i] * outputGain);
    comp = SampleType (row.comp);
    mode = newMode;
    reset();
}

template <typename SampleType>
void QoLadderFilter<SampleType>::setResonance (SampleType newResonance) noexcept
{
    resonance = newResonance;
    // A resonance of 0.5 becomes 0.55, which processSample multiplies by 4 for a loop gain of 2.2.
    resonanceRamp.setTargetValue (SampleType (0.1) + SampleType (0.9) * newResonance);
}

template <typename SampleType>
void QoLadderFilter<SampleType>::setDrive (SampleType newDrive) noexcept
{
    drive = newDrive;
    // The output gain falls as drive rises: about 1.0 at drive 1 and 0.767 at 1.2. Drive must stay
    // above 0 because of the negative power. The feedback path gets a much weaker drive, 1.008 for
    // 1.2.
    gain = std::pow (drive, SampleType (-2.642)) * SampleType (0.6103) + SampleType (0.3903);
    drive2 = drive * SampleType (0.04) + SampleType (0.96);
    gain2 = std::pow (drive2, SampleType (-2.642)) * SampleType (0.6103) + SampleType (0.3903);
}

template <typename SampleType>
void QoLadderFilter<SampleType>::reset() noexcept
{
    for (auto& channelState : state)
        channelState.fill (SampleType (0));

    resonanceRamp.setCurrentAndTargetValue (resonanceRamp.getTargetValue());
}

template <typename SampleType>
void QoLadderFilter<SampleType>::process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
{
    // State and ramp both stand still while the filter is off, so it resumes from where it
    // stopped.
    if (! enabled || context.isBypassed)
        return;

    const auto& block = context.getOutputBlock();
    switch (std::min (block.getNumChannels(), maxChannels))
    {
        case 0: processChannels<0> (block); break;
        case 1: processChannels<1> (block); break;
        default: processChannels<2> (block); break;
    }
}

template <typename SampleType>
template <size_t numChannels>
void QoLadderFilter<SampleType>::processChannels (const juce::dsp::AudioBlock<SampleType>& block) noexcept
{
    const StepConstants k { drive, drive2, gain, gain2, comp, A };
    auto ramp = resonanceRamp;
    std::array<SampleType*, numChannels> samples {};
    std::array<ChannelState, numChannels> s {};
    std::array<SampleType, numChannels> a1 {};
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        samples[ch] = block.getChannelPointer (ch);
        s[ch] = state[ch];
        a1[ch] = cutoffTransformTarget[ch];
    }

    for (size_t n = 0; n < block.getNumSamples(); ++n)
    {
        // Drawn once per sample and shared by the channels; drawing it per channel would make the
        // ramp run twice as fast in stereo.
        const auto scaledResonance = ramp.getNextValue();
        for (size_t ch = 0; ch < numChannels; ++ch)
            samples[ch][n] = processSample (samples[ch][n], s[ch], a1[ch], scaledResonance, k);
    }

    resonanceRamp = ramp;
    for (size_t ch = 0; ch < numChannels; ++ch)
        state[ch] = s[ch];
}

template <typename SampleType>
SampleType QoLadderFilter<SampleType>::processSample (SampleType x, ChannelState& s, SampleType a1,
                                                     SampleType scaledResonance, const StepConstants& k) const noexcept
{
    const auto g = SampleType (1) - a1;
    // The two weights sum to g, so with a1 = 1 - g each stage has unity gain at DC.
    const auto b0 = g * SampleType (0.7692308);
    const auto b1 = g * SampleType (0.23076923);

    const auto dx = k.gain * saturationTable (k.drive * x);
    // The feedback uses the last stage's output from the previous sample. Compensation offsets the
    // level lost to resonance: at scaled resonance 1 and comp 0.5 the input counts 3 dx instead of
    // dx.
    const auto a = dx + scaledResonance * SampleType (-4) * (k.gain2 * saturationTable (k.drive2 * s[4]) - k.comp * dx);
    const auto b = b0 * a + b1 * s[0] + a1 * s[1];
    const auto c = b0 * b + b1 * s[1] + a1 * s[2];
    const auto d = b0 * c + b1 * s[2] + a1 * s[3];
    const auto e = b0 * d + b1 * s[3] + a1 * s[4];

    // Stored only now, because every stage above needs the previous sample's values.
    s = { a, b, c, d, e };
    return k.A[0] * a + k.A[1] * b + k.A[2] * c + k.A[3] * d + k.A[4] * e;
}

template class QoLadderFilter<float>;
