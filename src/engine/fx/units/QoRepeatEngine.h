#pragma once

#include "dsp/QoSmoothPhasor.h"
#include "dsp/filters/QoTptOnePole.h"
#include "engine/fx/QoFxEngineBase.h"
#include "model/ctrlseq/CtrlSeqTypes.h"
#include "model/fx/records/TimeFxRecords.h"

#include <array>

/** The repeat unit ("REPEAT", FxId 40): while its trigger is held it captures a stretch of the
    input (the repeat length, free or tempo-synced), then loops it at a chosen speed through a
    high-pass, a low-pass, a panner and a volume stage; releasing the trigger returns to the live
    input. The trigger is the activate control (manual mode) or the gate of the unit's sequencer
    track (sequencer on and a track chosen); in sequenced mode every new gate captures afresh on
    the second of two players and crossfades to it over 50 ms once that capture is complete.

    The gate only triggers: the common gating gains are not used. A repeat switch fades between
    the live input and the loop in 10 ms; the unit mix blends the result with the input.

    The capture buffers are sized in prepare for the longest repeat any tempo allows (5 s), so a
    tempo change moves only the bound on the length and never reallocates on the audio thread.

    The reverse unit is this engine with the capture stored backwards (QoReverseEngine). */
class QoRepeatEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoRepeatEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Stops both players and snaps every ramp; takes a new tempo's bound on the length.
        [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the repeat switch. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { repeatSwitch.setDryBlock (block); }

    /** The repeat length in seconds for the present controls and tempo, within
        [0.005, maximum length]. [audio thread] */
    float calcRecLeng (int blockLength) const noexcept;

    static constexpr int captureChannels = 2;
    static constexpr int fadeInLength = 128;

protected:
    enum class Capture
    {
        forward,
        backward
    };

    /** [message thread] */
    QoRepeatEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                    ReverseData& recordToUse, Capture direction);

private:
    /** One capture-and-loop voice. */
    struct Player
    {
        QoSmoothPhasor phasor;
        juce::AudioBuffer<float> phases;
        juce::AudioBuffer<float> capture;
        bool engaged = false;
        bool playing = false;
        float passRate = 1.0f;  // loop passes per second at speed 1
        int length = 0;         // samples
        int remaining = 0;      // samples still to capture
        int writePos = 0;
        int startOffset = 0;    // first sample of this block it plays
        Ramp gain;
    };

    bool isSequenced() const noexcept;
    ctrlseq::TrackGate trackGate() const noexcept;
    void readControls (int blockLength, const ctrlseq::TrackGate& gate, bool sequenced) noexcept;
    void trigger (int blockLength, const ctrlseq::TrackGate& gate, bool sequenced) noexcept;
    static void clearCapture (Player& player) noexcept;
    void beginCapture (Player& player, int blockLength) noexcept;
    static void restartPhasor (Player& player) noexcept;
    void capture (Player& player, const juce::dsp::AudioBlock<float>& input, int chunk) noexcept;
    void completeCapture (int index, int chunk, int blockLength, int channels) noexcept;
    void play (Player& player, juce::dsp::AudioBlock<float> block) noexcept;
    void runAudio (juce::dsp::AudioBlock<float> block) noexcept;
    void releaseUnlessHeld (const ctrlseq::TrackGate& gate, bool sequenced) noexcept;
    void setLoopFilters (float lowPassValue, float highPassValue) noexcept;

    ReverseData& record;
    const Capture captureDirection;

    juce::dsp::Panner<float> panner;
    juce::dsp::Gain<float> volume;
    Ramp lowPassControl, highPassControl;
    QoDryWetMixer<float> repeatSwitch { UnitMixer::maxWetLatency };
    juce::dsp::DryWetMixer<float> unitMix { 0 };
    bool switchPending = false;
    int currentPlayer = 0;
    float sampleRate = 44100.0f;
    float maxLength = 5.0f;
    bool triggerLatch = false;
    std::array<float, fadeInLength> fadeIn {};
    juce::dsp::LookupTableTransform<float> lengthCurve;
    juce::dsp::LookupTableTransform<float> window;
    std::array<Player, 2> players;
    QoTptOnePole<float> highPass, lowPass;
    juce::AudioBuffer<float> gainBuffer;
};
