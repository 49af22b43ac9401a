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
#include <limits>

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
    /** The longest stretch the delay loop reads before it pushes. */
    static constexpr int maxStretch = 64;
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
    /** loopFilters on n samples of each ring channel in place, the rings and both filters'
        recursions side by side. */
    template <size_t capacity>
    void loopFilters (std::array<std::array<float, capacity>, 2>& rings, int channels, int n) noexcept
    {
        float* pointers[] = { rings[0].data(), rings[1].data() };
        highPass.processRunThen (lowPass, juce::dsp::AudioBlock<float> (pointers, (size_t) channels, (size_t) n));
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
    const auto pingPongNow = pingPong && channels == 2;
    const auto a = pingPongNow && swap ? 1 : 0, b = 1 - a;
    const auto ab = (size_t) a, bb = (size_t) b;
    // Ring r reads with the time of channel timeOf[r]: ring a (the left ring but in swapped
    // ping-pong) with the left time, ring b with the right.
    const int timeOf[2] = { a, b };
    const auto delayAt = [&] (int ring, int i) { return delayBound (times[timeOf[ring]][i], clampToUsable); };

    // A stretch of samples whose delays all reach past the stretch's own pushes is read first,
    // each ring up to the first sample whose delay reaches its own push, and handed to the
    // inserts in the sample by sample loop's order (for inserts that hold state across the
    // rings); then its loop filters run over both rings side by side, its saturations four at
    // a time, and its pushes in one run per ring, with the results of the sample by sample
    // loop. A sample whose delay reaches its own push runs alone, push first, as that loop runs
    // it. wet: the filtered reads; fed: the saturated feedback before each sample, [0] the state.
    std::array<std::array<float, maxStretch>, 2> wet, pushed;
    std::array<std::array<float, maxStretch + 1>, 2> fed;
    const auto longest = clampToUsable ? maxUsableSamples : std::numeric_limits<float>::infinity();
    const auto readRing = [&] (int ring, int i, int limit)
    {
        return line.popStretchAfter<maxStretch> (ring, times[timeOf[ring]] + i, longest, wet[(size_t) ring].data(), limit);
    };
    const auto readStretch = [&] (int i)
    {
        auto length = std::min (end - i, maxStretch);
        for (int ring = 0; ring < channels; ++ring)
            length = readRing (ring, i, length);
        for (int k = 0; k < length; ++k)
            for (int r = 0; r < channels; ++r)
            {
                const auto ring = pingPongNow ? (r == 0 ? a : b) : r;
                auto& x = wet[(size_t) ring][(size_t) k];
                x = insert (x, i + k, ring);
            }
        return length;
    };
    const auto saturate = [&] (size_t ring, int length)
    {
        fed[ring][0] = feedbackState[ring];
        for (int k = 0; k < length; ++k)
            fed[ring][(size_t) k + 1] = loopGain * wet[ring][(size_t) k];
        qo::qodsp::tanhFloats (fed[ring].data() + 1, fed[ring].data() + 1, length);
    };

    if (pingPongNow)
    {
        // The mono sum echoes on channel a after the left time, then on channel b after both;
        // the feedback returns from the second ring into the first.
        for (int i = start; i < end;)
        {
            const auto length = readStretch (i);
            if (length == 0)
            {
                line.push (a, (out[0][i] + out[1][i]) * pingPongInputGain - feedbackState[bb]);
                const auto y1 = loopFilters (insert (line.pop (a, delayAt (a, i)), i, a), a);
                out[a][i] = y1;
                feedbackState[ab] = y1;

                line.push (b, y1);
                const auto y2 = loopFilters (insert (line.pop (b, delayAt (b, i)), i, b), b);
                out[b][i] = y2;
                feedbackState[bb] = qo::qodsp::tanhFloat (loopGain * y2);
                ++i;
                continue;
            }

            loopFilters (wet, 2, length);
            saturate (bb, length);
            for (int k = 0; k < length; ++k)
                pushed[ab][(size_t) k] = (out[0][i + k] + out[1][i + k]) * pingPongInputGain - fed[bb][(size_t) k];
            line.pushRun (a, pushed[ab].data(), length);
            line.pushRun (b, wet[ab].data(), length);
            std::copy_n (wet[ab].data(), length, out[a] + i);
            std::copy_n (wet[bb].data(), length, out[b] + i);
            feedbackState[ab] = wet[ab][(size_t) length - 1];
            feedbackState[bb] = fed[bb][(size_t) length];
            i += length;
        }
        return;
    }

    // The cross-feedback blend feeds each ring a share of the other channel's feedback.
    const auto sign = entry == FeedbackEntry::added ? 1.0f : -1.0f;
    const auto keep = 1.0f - crossFeedback;
    for (int i = start; i < end;)
    {
        const auto length = readStretch (i);
        if (length == 0)
        {
            const std::array<float, 2> blend { keep * feedbackState[0] + crossFeedback * feedbackState[1],
                                               keep * feedbackState[1] + crossFeedback * feedbackState[0] };
            for (int ch = 0; ch < channels; ++ch)
            {
                const auto c = (size_t) ch;
                line.push (ch, out[ch][i] + sign * (channels == 2 ? blend[c] : feedbackState[c]));
                const auto y = loopFilters (insert (line.pop (ch, delayAt (ch, i)), i, ch), ch);
                out[ch][i] = y;
                feedbackState[c] = qo::qodsp::tanhFloat (loopGain * y);
            }
            ++i;
            continue;
        }

        loopFilters (wet, channels, length);
        for (int ch = 0; ch < channels; ++ch)
            saturate ((size_t) ch, length);
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto c = (size_t) ch, other = 1 - c;
            for (int k = 0; k < length; ++k)
            {
                const auto n = (size_t) k;
                pushed[c][n] = out[ch][i + k] + sign * (channels == 2 ? keep * fed[c][n] + crossFeedback * fed[other][n] : fed[c][n]);
            }
            line.pushRun (ch, pushed[c].data(), length);
        }
        for (int ch = 0; ch < channels; ++ch)
        {
            std::copy_n (wet[(size_t) ch].data(), length, out[ch] + i);
            feedbackState[(size_t) ch] = fed[(size_t) ch][(size_t) length];
        }
        i += length;
    }
}
