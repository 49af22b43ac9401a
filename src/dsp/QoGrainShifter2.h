#pragma once

#include "dsp/BiPhasor.h"
#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <utility>

/** Delay-line pitch shifter: two windowed read heads (grains), half a period apart, sweep
    through a quarter-second ring. Each grain's delay shrinks (pitch up) or grows (pitch down)
    over its length, so its read head runs at (1 + p) times the input speed, p being the pitch
    control (frequency ratio − 1). A grain takes a fresh length, optionally randomised by
    `jitter`, when its window is nearly closed, so the change is never heard.

    Per block the owner writes the pitch and size targets (and the jitter), calls
    prepareNextBlkProcess(), then either process() on the whole block or processSample() once per
    channel for every index of the block. Output is the shifted signal only; one or two
    channels. Everything but prepare() runs on the audio thread and never allocates. */
class QoGrainShifter2 : public juce::dsp::ProcessorBase
{
public:
    QoGrainShifter2();

    /** Sizes the ring (a quarter second of the rate), the phase buffer (the maximum block) and
        the ramps, then resets. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Silences the ring, restarts the phase and both grains, snaps the ramps. [audio thread] */
    void reset() override;

    /** Steps the size and pitch ramps once, sets the grain phase rate p / grain length (running
        backwards for a negative p), writes the block's phases and re-arms both grains' restart.
        Call once before each block of at most the prepared maximum. [audio thread] */
    void prepareNextBlkProcess (int numSamples) noexcept;

    /** Shifts the block in place, sample by sample across its channels (at most two).
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** One sample of one channel (0 or 1) at position `index` of the current block: stores the
        input in the channel's ring and returns the two grains' windowed sum. [audio thread] */
    float processSample (float in, int index, int channel) noexcept;

    /** Target of the pitch control p = frequency ratio − 1 (0 none, 1 an octave up, −0.5 an
        octave down). [audio thread] */
    void setPitchTarget (float ratioMinusOne) noexcept { pitchSmoother.setTargetValue (ratioMinusOne); }

    /** Target of the size control 0..1: grains of 5 + 145 × size ms. [audio thread] */
    void setSizeTarget (float size) noexcept { sizeSmoother.setTargetValue (size); }

    /** Random spread added to the size at each grain restart (0 none). [audio thread] */
    void setJitter (float amount) noexcept { jitter = amount; }

    /** Grain length last computed from the size ramp, in seconds. */
    float getGrainSeconds() const noexcept { return grainSeconds; }

    /** The grain phase ramp's rate in Hz, negative while it runs backwards. */
    float getPhaseRateHz() const noexcept { return phasor.frequency; }

    /** Grain length in seconds for a size value 0..1: 5 to 150 ms. */
    static float grainSecondsFor (float size) noexcept { return minGrainSeconds + grainSpanSeconds * size; }

private:
    static constexpr int maxChannels = 2;
    static constexpr float minGrainSeconds = 0.005f;
    static constexpr float grainSpanSeconds = 0.145f;
    static constexpr float restartWindowLevel = 0.05f;

    struct Grain
    {
        float phaseOffset = 0.0f;
        float lengthSeconds = minGrainSeconds;
        bool restartArmed = true;
    };

    /** A channel's write position in its ring and the all-pass state of each grain's read. */
    struct ChannelState
    {
        int writeIndex = 0;
        std::array<float, 2> apState {};
    };

    /** Two channels at one write position, as the four lanes (left A, right A, left B, right B)
        of one register; each lane does a channel's arithmetic of one grain's read. */
    struct PairState
    {
        int writeIndex = 0;
        QoFloat4 apState;
    };

    /** Where a grain reads at one index of the block, the same for every channel: its window,
        its whole delay in samples and the all-pass interpolation's coefficient. */
    struct Tap
    {
        float window;
        int delay;
        float eta;
    };

    /** The grains' start positions within the phase cycle. */
    void restartGrains() noexcept;
    /** The phase of the block's sample `index`. */
    forcedinline float phaseAt (int index) const noexcept;
    /** The grain's tap at `phase`; takes a new grain length first where the window is nearly
        closed and the grain armed. */
    forcedinline Tap tapOf (Grain& grain, float phase) noexcept;
    /** The ring positions a tap reads from a write position: its delay's and the one before. */
    forcedinline std::pair<int, int> readPositions (int write, int delay) const noexcept;
    /** One channel's sample through the grains' taps: stores `in` in the channel's ring
        `samples`, returns the windowed sum of both grains' reads and steps the write index. */
    forcedinline float shiftSample (float in, float* samples, ChannelState& state, const Tap& a, const Tap& b) const noexcept;
    /** Both channels' samples in place, as shiftSample does each, in the lanes of `state`. */
    forcedinline void shiftPair (float& left, float& right, float* const* lines, PairState& state, const Tap& a,
                                 const Tap& b) const noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    float sampleRate = 44100.0f;
    float grainSeconds = minGrainSeconds;
    float jitter = 0.0f;
    std::array<Grain, 2> grains;
    juce::HeapBlock<float> phaseBuffer;
    int phaseBufferLength = 0;
    juce::dsp::LookupTableTransform<float> window;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> sizeSmoother { 0.5f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> pitchSmoother { 1.0f };
    int ringLength = 11025;
    juce::AudioBuffer<float> ring;
    std::array<ChannelState, maxChannels> channelStates;
    BiPhasor<float> phasor;
    juce::Random random;
};
