#pragma once

#include "dsp/filters/QoStereoIir.h"
#include "engine/filter/QoEngineDisplay.h"
#include "engine/fx/QoFxEngineBase.h"

#include <array>
#include <optional>

struct BiquadData;

/** What the biquad unit posts for its response display, once per block in which it changed. */
struct BiquadDisplaySnapshot
{
    float cutoff = 0.0f; // cutoff position 0..1
    float q = 0.0f;      // Q position 0..1
    float gain = 0.0f;   // gain factor
    int mode = 0;        // 0 "LP" .. 6 "HI"

    bool operator== (const BiquadDisplaySnapshot& other) const noexcept
    {
        return cutoff == other.cutoff && q == other.q && gain == other.gain && mode == other.mode;
    }
};

/** Unnormalised biquad coefficients b0, b1, b2, a0, a1, a2. */
using BiquadCoefs = std::array<float, 6>;

/** The biquad panel's response: the unit's design for a fixed 44100 Hz display rate at
    20 · 1100^c Hz (a wider span than the audio's), left unnormalised. A mode outside 0..6
    keeps the last response. */
class QoBiquadDisplay : public QoEngineDisplay<BiquadDisplaySnapshot, BiquadCoefs>
{
public:
    static constexpr double displayRate = 44100.0;

protected:
    /** [message thread] */
    BiquadCoefs compute (const BiquadDisplaySnapshot& snapshot) const override;
};

/** The biquad unit (FxId 15, "BIQUAD"): one second-order section per channel in one of seven
    modes (0 "LP", 1 "BP", 2 "HP", 3 "NOTCH", 4 "LO" shelf, 5 "BELL", 6 "HI" shelf) with
    modulatable cutoff (20 Hz to 20 kHz), Q (0.1 to 10) and gain (±12 dB, shelves and bell).
    The three settings ramp over 0.5 ms in steps of one per 64-sample sub-block; the section is
    redesigned once per block, or before every sub-block while a setting ramps or after a reset,
    so that its coefficients are valid from the first sample. Design frequencies are held below
    0.49 of the rate. No mixer of its own: while gated or while its power is off, its input fades
    out and a copy fades in around it. The response display is the unit's own. */
class QoBiquadEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoBiquadEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the section, ends every ramp at its target and asks for a redesign before the
        first sample of the next block. [audio thread] */
    void reset() override;

    /** Hands a new display response to the panel through the unit's record: the response of the
        record's settings when they changed since the last call, else the one the audio posted
        last. [message thread] */
    bool syncOwnParts() override;

    /** The response display, computed on demand from what the unit posts. [message thread] */
    QoBiquadDisplay& getDisplay() noexcept { return display; }

    /** The section's design for a mode 0..6 at a rate, unnormalised, the frequency held at or
        below 0.49 of the rate; nothing for a mode outside. [any thread] */
    static std::optional<BiquadCoefs> design (int mode, double rate, float hz, float q, float gainFactor) noexcept;

    /** 20 · 1000^v Hz. [any thread] */
    static float cutoffHz (float v) noexcept;

    /** 0.1 + 9.9 · (128^v − 1) / 127. [any thread] */
    static float qFor (float v) noexcept;

    /** The gain factor of a gain position: −12 dB at 0 to +12 dB at 1. [any thread] */
    static float gainFactor (float v) noexcept;

    /** The normalised coefficients in use. [audio thread] */
    const juce::dsp::IIR::Coefficients<float>& getCoefficients() const noexcept { return *filter.state; }

    /** Coefficient designs made since prepare, for inspection. [audio thread] */
    int getNumDesigns() const noexcept { return numDesigns; }

private:
    static constexpr int curveIndex = 0;
    static constexpr int subBlockLength = 64;
    static constexpr double rampSeconds = 0.0005;

    /** The display values of the record's settings, each control moved by modulation. */
    static BiquadDisplaySnapshot snapshotOf (const BiquadData& record, float cutoffModulation, float qModulation,
                                             float gainModulation) noexcept;

    /** Steps the three ramps and designs the section from their values. */
    void updateFilterState() noexcept;

    using Stage = QoStereoIir;

    QoBiquadDisplay display;
    Ramp cutoffRamp, qRamp, gainRamp;
    BiquadDisplaySnapshot current, shown;
    std::optional<BiquadDisplaySnapshot> followedSettings; // message thread
    Stage filter;
    int numDesigns = 0;
};
