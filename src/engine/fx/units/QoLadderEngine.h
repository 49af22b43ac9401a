#pragma once

#include "dsp/QoOversampler2x.h"
#include "dsp/filters/QoLadderFilter.h"
#include "engine/filter/QoEngineDisplay.h"
#include "engine/fx/QoFxEngineBase.h"

#include <array>
#include <memory>
#include <optional>

/** What the ladder unit posts for its response display, once per block in which it changed. */
struct LadderDisplaySnapshot
{
    float cutoff = 0.0f;    // cutoff position 0..1
    float resonance = 0.0f; // resonance position 0..1, before its curve
    float modeB = 0.0f;     // the record's spare value; a change only redraws
    int mode = 0;           // 0 "LP", 1 "BP", 2 "HP"

    bool sameAs (const LadderDisplaySnapshot& other) const noexcept
    {
        return cutoff == other.cutoff && resonance == other.resonance && modeB == other.modeB && mode == other.mode;
    }
};

/** Unnormalised biquad coefficients b0, b1, b2, a0, a1, a2 for a fixed 44100 Hz display rate. */
using LadderDisplayCoefs = std::array<float, 6>;

/** The ladder panel's response: a second-order stand-in for the ladder at 20 · 1100^c Hz with
    Q 0.707 + 7.293 · (3r^3.2 − 2r^4.8): JUCE's low-pass and high-pass designs, and the
    constant-skirt cookbook band-pass. */
class QoLadderDisplay : public QoEngineDisplay<LadderDisplaySnapshot, LadderDisplayCoefs>
{
public:
    static constexpr double displayRate = 44100.0;

protected:
    /** [message thread] */
    LadderDisplayCoefs compute (const LadderDisplaySnapshot& snapshot) const override;

private:
    juce::SharedResourcePointer<Scurve> curves;
};

/** The ladder unit (FxId 16, "LADDER"): a four-stage ladder filter with tanh saturation, run at
    twice the host rate, with 24 dB low-, band- and high-pass responses, modulatable cutoff,
    resonance and drive, and a cutoff glide set by "Smooth". No mixer of its own: while gated or
    switched off, its input fades out and a copy fades in around it; while it is on, the copy is
    delayed by the oversampler's latency so that it lines up with the filtered signal.

    The ladder's coefficients are those of the host rate while it runs on the oversampled signal,
    so the realised cutoff is twice the cutoff table's. The response display is the unit's own;
    the editor asks the rack for the unit each time rather than keeping a pointer. */
class QoLadderEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoLadderEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);
    ~QoLadderEngine() override;

    /** Builds the 2x oversampler, sizes the copy delay to its latency and prepares the ladder at
        the host rate, then reset(). Allocates. [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate ramps, clears the ladder and the oversampler, restarts the drive from 1 and
        asks for a display refresh. [audio thread] */
    void reset() override;

    /** Hands a new display response to the panel through the unit's record: the response of the
        record's settings when they changed since the last call, else the one the audio posted
        last. [message thread] */
    bool syncOwnParts() override;

    /** The oversampler's latency in whole samples, whatever the power; 0 before prepare.
        [any thread] */
    int getNumLatency() const override;

    /** The response display, computed on demand from what the unit posts. [message thread] */
    QoLadderDisplay& getDisplay() noexcept { return display; }

    /** The ladder mode of a mode control: 0 "LP" → 24 dB low-pass, 1 "BP" → 24 dB band-pass,
        2 "HP" → 24 dB high-pass; -1 outside. [any thread] */
    static int ladderModeFor (int mode) noexcept;

    /** Hz of the cutoff table at a position 0..1: 20 · 1100^v. [any thread, once constructed] */
    float mapCutoff (float position) const noexcept { return cutoffTable.processSample (position); }

    /** The ladder, for inspection. [audio thread] */
    const QoLadderFilter<float>& getLadder() const noexcept { return ladder; }

    /** The glide position and its share per sub-block, for inspection. [audio thread] */
    float getGlidePosition() const noexcept { return glide; }
    float getGlideCoefficient() const noexcept { return glideCoef; }

    /** The drive (1..5) as the ladder last took it. [audio thread] */
    float getDrive() const noexcept { return driveSmoother.getCurrentValue(); }

private:
    static constexpr int maxCopyDelay = 64;
    static constexpr int subBlockLength = 64;

    void readControls (int n) noexcept;
    void runLadder (juce::dsp::AudioBlock<float> block) noexcept;
    void postDisplay() noexcept;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QoLadderDisplay display;
    float workingRate = 44100.0f;
    float glideTarget = 1.0f;
    float glideCoef = 1.0f;
    float glide = 0.0f;
    Smoother resonanceSmoother;
    Smoother driveSmoother;
    LadderDisplaySnapshot current, shown;
    std::optional<LadderDisplaySnapshot> followedSettings; // message thread
    QoLadderFilter<float> ladder;
    std::unique_ptr<QoOversampler2x> oversampler;
    juce::dsp::LookupTableTransform<float> cutoffTable;
    GateCopyDelay copyDelay { maxCopyDelay };
};
