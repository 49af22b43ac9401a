#pragma once

#include "dsp/QoDelayTimeGlide.h"
#include "dsp/QoDucker_Engine.h"
#include "dsp/QoReverse.h"
#include "dsp/QoSizedDelayLine.h"
#include "dsp/QoTanh.h"
#include "dsp/filters/QoTptOnePole.h"
#include "engine/fx/QoDelayControls.h"
#include "engine/fx/QoFxEngineBase.h"
#include "model/fx/records/DelayRecords.h"

#include <array>
#include <cmath>

/** Base of the simple, grain, resonator and filter delays: a stereo feedback delay whose time
    follows the time knob or the host tempo and glides slowly to a new value, with saturating
    feedback, a high-pass and a low-pass in the loop, ping-pong routing, a reversed input,
    ducking by the input and a dry/wet mixer of its own. The delay keeps running while the
    unit's power is off; only its wet share is muted, and turning the power on clears it.

    process() runs the block road every one of these delays shares; a unit inserts its own work
    through the hooks (shapeInput, runDelayLoops, shapeWet) and runs its loops with delayLoop().

    The delay ring is sized from the tempo (nine beats, at least 1.5 s). A reset that finds the
    tempo changed asks for a ring of the new size, which the message thread builds in
    syncOwnParts() and the audio thread takes at the start of a later block; until then the
    old ring keeps running and the delay times are held inside it. */
class QoDlEngineBase : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoDlEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Prepares the delay: stores the spec, prepareSliders(), prepareUnit(), prepareGlobalStuff(),
        reset(), and marks the unit prepared. [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** resetGlobalStuff(), the gate ramps snapped, the unit's own reset (resetUnit). [audio thread] */
    void reset() override;

    /** The block road, in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The rack's dry scratch block becomes the dry store of the delay's mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override;

    /** Builds the delay ring a reset asked for. [message thread] */
    bool syncOwnParts() override;

    /** The delay's left and right times in seconds, as last computed. [audio thread] */
    float getTimeLeft() const noexcept { return timeLeft; }
    float getTimeRight() const noexcept { return timeRight; }

protected:
    /** The record of this delay type. */
    const DelayDataBase& record;

    /** Prepares what the unit adds to the road. [message thread] */
    virtual void prepareUnit (const juce::dsp::ProcessSpec&) {}

    /** Resets what the unit adds to the road. [audio thread] */
    virtual void resetUnit() noexcept {}

    /** Works on the (reversed) input before it enters the delay. [audio thread] */
    virtual void shapeInput (const juce::dsp::ProcessContextReplacing<float>&) noexcept {}

    /** Runs the delay loops over the block; the base runs the plain loop. [audio thread] */
    virtual void runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept;

    /** Works on the wet block before ducking and mixing. [audio thread] */
    virtual void shapeWet (juce::dsp::AudioBlock<float>) noexcept {}

    /** The modulation of a control for this block. [audio thread] */
    float modOf (const MyParam<float>& control, int curveIndex) const noexcept
    {
        return getModAmount (control, blockLength, curveIndex);
    }

    /** Sign with which the feedback enters the line in normal routing: −1 subtracts it (the
        echoes alternate in sign), +1 adds it. Invert flips either. */
    enum class FeedbackEntry { subtracted, added };

    /** The delay loops over samples [start, start + count) of the block, in place: normal or
        ping-pong routing as this block's flags say. `insert (popped, index, ringChannel)` turns
        each sample read from a ring into what the loop filters receive. With `clampToUsable`
        the delay is held within the usable part of the ring, else only within the ring.
        [audio thread] */
    template <typename Insert>
    void delayLoop (juce::dsp::AudioBlock<float> block, int start, int count, FeedbackEntry entry, bool clampToUsable,
                    Insert&& insert) noexcept;

    int blockLength = 0;

private:
    static constexpr float minTimeSeconds = 0.03f;
    static constexpr float pingPongInputGain = 0.707f;

    /** Sizes the ring for the tempo right away. [message thread] */
    void prepareGlobalStuff (const juce::dsp::ProcessSpec& spec);
    /** Silences the delay and asks for a ring sized for the current tempo. [audio thread] */
    void resetGlobalStuff() noexcept;
    /** Left and right times for this block into the work block, in samples. [audio thread] */
    void updateDelayTime (int numSamples) noexcept;
    /** Power, delay times, feedback, loop filters, mix and input level for this block.
        [audio thread] */
    void updateParams (int numSamples) noexcept;
    void applyReverse (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    /** Feedback step, input level and time glide. [audio thread] */
    void beginDelay (juce::dsp::AudioBlock<float> block) noexcept;
    /** Ducking and the dry/wet mix. [audio thread] */
    void endDelay (juce::dsp::AudioBlock<float> block) noexcept;
    float delayBound (float samples, bool clampToUsable) const noexcept
    {
        return clampToUsable ? std::min (samples, maxUsableSamples) : samples;
    }
    float loopFilters (float x, int channel) noexcept
    {
        return lowPass.processSample (channel, highPass.processSample (channel, x));
    }

    bool snapTimes = true;
    float maxDelaySeconds = 2.0f;
    float maxUsableSamples = 44100.0f;
    float timeLeft = 0.0f, timeRight = 0.0f;
    QoDelayTimeGlide timeGlide;
    QoSizedDelayLine line;
    QoTptOnePole<float> highPass, lowPass;
    Ramp feedbackRamp, crossFeedbackRamp;
    qoDelayControls::LoopCutoff highPassCutoff { qoDelayControls::highPassLowHz, qoDelayControls::highPassHighHz };
    qoDelayControls::LoopCutoff lowPassCutoff { qoDelayControls::lowPassLowHz, qoDelayControls::lowPassHighHz };
    UnitMixer mixer;
    QoDucker_Engine ducker;
    juce::dsp::Gain<float> inputLevel;
    std::array<float, 2> feedbackState {};
    QoReverse reverse;

    // This block's routing and loop gain.
    float loopGain = 0.0f;
    float crossFeedback = 0.0f;
    bool pingPong = false, swap = false, duckingOn = false, reverseRan = false;
};

template <typename Insert>
void QoDlEngineBase::delayLoop (juce::dsp::AudioBlock<float> block, int start, int count, FeedbackEntry entry,
                                bool clampToUsable, Insert&& insert) noexcept
{
    // The loop filters hold state only for the channels prepared.
    const auto channels = (int) std::min ({ block.getNumChannels(), (size_t) spec.numChannels, (size_t) 2 });
    if (channels == 0 || count <= 0)
        return;

    const float* times[2] = { workBlock.getChannelPointer (0),
                              workBlock.getChannelPointer (std::min ((size_t) 1, workBlock.getNumChannels() - 1)) };
    float* out[2] = { block.getChannelPointer (0), block.getChannelPointer ((size_t) (channels - 1)) };
    const auto end = start + count;

    if (pingPong && channels == 2)
    {
        // The mono sum echoes on channel a after the left time, then on channel b after both;
        // the feedback returns from the second ring into the first.
        const auto a = swap ? 1 : 0, b = 1 - a;
        for (int i = start; i < end; ++i)
        {
            line.push (a, (out[0][i] + out[1][i]) * pingPongInputGain - feedbackState[(size_t) b]);
            const auto y1 = loopFilters (insert (line.pop (a, delayBound (times[0][i], clampToUsable)), i, a), a);
            out[a][i] = y1;
            feedbackState[(size_t) a] = y1;

            line.push (b, y1);
            const auto y2 = loopFilters (insert (line.pop (b, delayBound (times[1][i], clampToUsable)), i, b), b);
            out[b][i] = y2;
            feedbackState[(size_t) b] = qo::qodsp::tanhFloat (loopGain * y2);
        }
        return;
    }

    // The cross-feedback blend feeds each ring a share of the other channel's feedback.
    const auto sign = entry == FeedbackEntry::added ? 1.0f : -1.0f;
    const auto keep = 1.0f - crossFeedback;
    for (int i = start; i < end; ++i)
    {
        const std::array<float, 2> fed { keep * feedbackState[0] + crossFeedback * feedbackState[1],
                                         keep * feedbackState[1] + crossFeedback * feedbackState[0] };
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto c = (size_t) ch;
            line.push (ch, out[ch][i] + sign * (channels == 2 ? fed[c] : feedbackState[c]));
            const auto y = loopFilters (insert (line.pop (ch, delayBound (times[ch][i], clampToUsable)), i, ch), ch);
            out[ch][i] = y;
            feedbackState[c] = qo::qodsp::tanhFloat (loopGain * y);
        }
    }
}
