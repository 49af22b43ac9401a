#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/reverb/ReverbDelays.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The plate reverb's figure-of-eight tank: two cross-coupled halves, each a modulated all-pass,
    a delay, a damping low-pass, the decay gain, a second all-pass and a second delay whose taps
    two LFOs move. The stereo output (wet only) is a signed sum of seven taps per side, taken
    inside both halves. All lengths are fixed sample counts at every rate.

    The owner writes the targets of the smoothers between blocks: decay (gain per pass),
    damping (0..1: 1 opens the damping low-pass to min (rate / 2, 14 kHz), 0 closes it to 2 kHz),
    and the rate (Hz) and depth (0..1) of the tap modulation. */
class DattoroTank : public juce::dsp::ProcessorBase
{
public:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** [message thread] */
    DattoroTank();

    /** Sizes every delay and the LFO buffer, sets the smoother ramps (snapped), then reset().
        [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Two channels in place (a one-channel block gets the left output); each input channel
        feeds its half. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the delays, the all-passes, the damping filter and the feedback; the LFOs and the
        smoothers keep their state. [audio thread] */
    void reset() override;

    /** The damping low-pass cutoff now in use, in Hz. */
    float getDampingCutoff() const noexcept { return damping.getCutoffFrequency(); }

    Smoother decaySmoother { 0.7420864f };
    Smoother dampingSmoother { 0.5f };
    Smoother rateSmoother { 0.5f };
    Smoother depthSmoother { 0.1f };

private:
    static constexpr float outputGain = 0.6f;

    /** The longest piece run at once. The fixed output taps are read after the piece has been
        written, so the writes must stay short of the farthest of them: delayA's 3623 lies 828
        samples inside its ring. */
    static constexpr size_t maxPieceLength = 512;

    /** The channels of pieceBuffer. */
    enum PieceChannel
    {
        intoB, intoD,  // what each half writes into delayB and delayD, then the feedback it sends
        inputWork,     // a half's input all-pass at work
        tapB1, tapB2, tapD1, tapD2, // the swept output taps
        numPieceChannels
    };

    void fillLfo (size_t n) noexcept;
    void runPiece (juce::dsp::AudioBlock<float> block, float g) noexcept;

    /** The recursion: both halves over n samples of the inputs, writing every delay.
        right may be null (mono: the left input feeds both halves). */
    void runHalves (const float* left, const float* right, size_t n, float g) noexcept;

    /** The stereo output of the piece just run, from the swept taps it kept and the fixed taps
        of delayA and delayC, whose cursors are given as they stood at its start. right may be
        null. */
    void writeOutput (float* left, float* right, int n, const QoRingCursor& startA, const QoRingCursor& startC) const noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    APF_For_Reverb apf1, apf2;
    ModulatedAPF_For_Reverb modApf1, modApf2;
    QoReverbRing delayA, delayB, delayC, delayD; // B and D read at taps the LFOs move
    QoTptOnePole<float> damping;
    float feedbackL = 0.0f, feedbackR = 0.0f;
    juce::dsp::LookupTableTransform<float> lfoTable;
    QoSimdPhasor lfo1, lfo2;
    juce::AudioBuffer<float> lfoBuffer;
    juce::AudioBuffer<float> pieceBuffer; // one piece of each PieceChannel
};
