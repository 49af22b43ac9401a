#pragma once

#include "dsp/QoOdDist.h"
#include "dsp/filters/QoStereoIir.h"
#include "engine/fx/units/QoDistEngineBase.h"

#include <array>

/** The OD/distortion unit ("OD/DIST", FxId 22): one of three characters ("OverDrive",
    "Distortion", "Saturation") at twice the host rate, an output gain of −12..+12 dB and a
    fixed tone stage of three bands, each ±10 dB (flat at 0.5): a peak at 100 Hz, a peak at
    976 Hz and a high shelf at 1380 Hz; then the unit's own mix. No high-pass or low-pass. */
class QoOdDistEngine : public QoDistEngineBase
{
public:
    enum Band
    {
        lowBand,
        midBand,
        highBand,
        numBands
    };

    /** The band gain position of 0 dB. */
    static constexpr float flatPosition = 0.5f;

    /** Biquad coefficients b0, b1, b2, a0, a1, a2 (not normalised) of a band at a gain position
        0..1 (−10..+10 dB) and a sample rate. [any thread] */
    static std::array<float, 6> bandCoefficients (Band band, float position, double sampleRate) noexcept;

    /** [message thread] */
    QoOdDistEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread, or any thread while the unit does not run] */
    const QoOdDist& getShaper() const noexcept { return shaper; }

protected:
    Switches viewSwitches() const noexcept override;
    void prepareStages (const juce::dsp::ProcessSpec& spec) override;
    void resetStages() noexcept override;
    float stageLatency() const noexcept override { return shaper.getLatency(); }
    void readControls (int blockLength) noexcept override;
    void processStages (juce::dsp::AudioBlock<float> block) noexcept override;

private:
    using Glide = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    void followBand (Band band, float position) noexcept;
    void design (Band band, float position) noexcept;
    void processBands (juce::dsp::AudioBlock<float> block) noexcept;

    QoOdDist shaper;
    juce::dsp::Gain<float> outputGain;
    std::array<QoStereoIir, numBands> bands; // on the first two channels, which the shaper runs on
    std::array<Glide, numBands> bandGlides;
    std::array<float, numBands> designedPositions { flatPosition, flatPosition, flatPosition };
};
