#pragma once

#include "dsp/filters/QoStereoIir.h"
#include "engine/fx/QoFxEngineBase.h"

#include <array>
#include <optional>

class FxResponseCurve;

/** What the three-band and tilt EQ units share: a chain of IIR stages run per channel, a
    first-order high-pass first and a first-order low-pass last that switch off at the ends of
    their ranges, and the combined magnitude response on an 80-point grid handed to the panel.

    The high-pass and low-pass settings are smoothed one step per block. The high-pass is off at
    0, the low-pass at 1; a stage switched off has its state cleared and passes the signal.
    Designs are made at the host rate with every frequency held at or below 0.499 of it; the
    response is evaluated at the same rate, so the panel shows what the audio does. */
class QoEqEngineBase : public QoFxEngineBase
{
public:
    /** Number of points of the response grid. */
    static constexpr int numResponsePoints = 80;

    /** The response frequency of grid point i in Hz. */
    double getResponseFrequency (int i) const noexcept { return responseGrid[(size_t) i]; }

    /** Hands the response of the record's settings (without modulation) to the panel when they
        changed since the last hand-over, or when that hand-over found the panel holding the
        curve. [message thread] */
    bool syncOwnParts() override;

protected:
    using Stage = QoStereoIir;
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

    static constexpr int maxStages = 5;
    static constexpr int maxMiddleControls = 6;
    static constexpr int curvePoints = 256; // the values the panel takes: the grid, then zeros
    static constexpr int subBlockLength = 64;
    static constexpr double bandRampSeconds = 0.0005;
    static constexpr double edgeRampSeconds = 0.0004;
    static constexpr float maxDesignFraction = 0.499f;
    static constexpr float minDesignHz = 20.0f;

    /** Frequency ends of the high-pass and low-pass; the low-pass top is min(0.499 · rate,
        20 kHz), the low-pass is held at or below lowPassCeilingFraction · rate. */
    struct EdgeRanges
    {
        float highPassLowHz, highPassHighHz, lowPassLowHz, lowPassCeilingFraction;
    };

    /** The grid runs 20 · 1050^(i / gridDivisor) Hz. The derived unit assigns every stage a
        design of its final order before prepare. [message thread] */
    QoEqEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                    FxResponseCurve& curveToUse, int numStagesToUse, double gridDivisor, EdgeRanges ranges);

    /** Stores the spec, sizes the stages, sets the ramps and snaps them, clears everything,
        redesigns every stage for the new rate and publishes the response.
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Ends the gate and edge ramps and clears every stage's state. [audio thread] */
    void reset() override;

    /** The gating road around the chain; the edge filters follow the record once per block,
        the middle stages are redesigned before every 64-sample sub-block while they ramp and
        after a reset; the response is handed over when anything changed. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    using FirstOrder = std::array<float, 4>;
    using SecondOrder = std::array<float, 6>;
    using MiddleControls = std::array<float, maxMiddleControls>;

    /** What the unit's record holds for the shared road. */
    struct RecordView
    {
        int ctrlSeqTrack;
        bool power;
        float highPass, lowPass;
    };

    /** The unit's record as the shared road reads it. [audio thread; message thread] */
    virtual RecordView viewRecord() const noexcept = 0;

    /** The record's middle controls without modulation, held as the audio holds them, in the
        unit's own order. [message thread] */
    virtual MiddleControls viewMiddleControls() const noexcept = 0;

    /** The design of middle stage `stage` (1 to numStages − 2) for middle controls in the order
        of viewMiddleControls, at the prepared rate. [any thread that owns the unit] */
    virtual SecondOrder designMiddleStage (int stage, const MiddleControls& controls) const noexcept = 0;

    /** Reads the middle stages' controls into their ramps; returns whether any ramps.
        [audio thread] */
    virtual bool readMiddleControls (int blockLength) noexcept = 0;

    /** Steps the ramps of the middle stages and redesigns the stages that ramp. [audio thread] */
    virtual void stepMiddleStages() noexcept = 0;

    /** Designs the middle stages at the ramps' present values. [any thread that owns the unit] */
    virtual void designMiddleStages() noexcept = 0;

    /** Assigns a design to a stage, normalised. [any thread that owns the unit] */
    template <size_t N>
    void assign (int stage, const std::array<float, N>& design) noexcept
    {
        *stages[(size_t) stage].state = design;
    }

    /** Hands the combined response of the stages that are on to the panel, when something
        changed since the last hand-over or the panel held the curve's lock then. Never blocks or
        allocates. [audio thread] */
    void publishResponse (bool changed) noexcept;

    /** A frequency held at 20 Hz or above and at 0.499 of the rate or below. */
    float designHz (float hz) const noexcept;

    /** exp (ln lo + v · (ln hi − ln lo)). */
    static float logInterpolate (float lowHz, float highHz, float v) noexcept;

    /** 10^(dB / 20). */
    static float gainFactor (float decibels) noexcept;

    /** floor (seconds · rate) steps. */
    int rampSteps (double seconds) const noexcept;

    /** H: min(0.499 · rate, 20 kHz). */
    float topHz = 20000.0f;
    const int numStages;

private:
    /** The stages' magnitudes multiplied point by point: the grid's entries, then zeros up to
        what the panel takes. Each thread that works out a response has its own. */
    struct Response
    {
        std::array<double, curvePoints> stage {}, product {};
    };

    /** The settings the stages settle to: the record's, without modulation. */
    struct Settings
    {
        float highPass, lowPass;
        MiddleControls middle;

        bool operator== (const Settings& other) const noexcept
        {
            return highPass == other.highPass && lowPass == other.lowPass && middle == other.middle;
        }
    };

    /** Works out the response of the record's settings when they changed (or always, when
        `force`) and hands it to the panel. [message thread] */
    void followRecord (bool force);

    /** Multiplies a stage's magnitudes on the grid into the response, or starts it with them. */
    void multiplyIn (Response& response, const juce::dsp::IIR::Coefficients<float>& design, bool first) const noexcept;

    FirstOrder highPassDesign (float v) const noexcept;
    FirstOrder lowPassDesign (float v) const noexcept;

    /** Moves the high-pass and low-pass one step toward the record's values and redesigns a
        stage that moved; returns whether either moved. */
    bool followEdges (float highPassValue, float lowPassValue) noexcept;

    /** Runs the stages that are on over the block in place. */
    void runChain (juce::dsp::AudioBlock<float> block) noexcept;

    void designHighPass (float v) noexcept;
    void designLowPass (float v) noexcept;
    void setStageOn (int stage, bool on) noexcept;

    FxResponseCurve& curve;
    const EdgeRanges edgeRanges;
    std::array<Stage, maxStages> stages;
    std::array<bool, maxStages> bypassed {};
    Ramp highPass { 0.1f }, lowPass { 0.99f };
    bool responseDirty = true;
    std::array<double, numResponsePoints> responseGrid {};
    std::array<double, numResponsePoints> evaluationGrid {}; // the grid held at or below Nyquist
    Response audioResponse;

    // The record's settings and their response, on the message thread.
    std::optional<Settings> followedSettings;
    Response followedResponse;
    juce::dsp::IIR::Coefficients<float> followedDesign;
    bool followPending = false;
};
