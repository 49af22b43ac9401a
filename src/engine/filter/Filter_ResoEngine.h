#pragma once

#include "dsp/EnvFollower.h"
#include "dsp/QoOverDrive.h"
#include "dsp/QoSmoothPhasor.h"
#include "dsp/filters/QoBandpass2.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_ResoDisplay.h"

#include <array>

/** Filter type 1 ("3BP"): three resonant band-passes in parallel on the same input, at the host
    rate. Three positions place the bands on a centre-frequency range; a built-in LFO with two
    speeds, an envelope follower on the input and the modulation of the first position move them
    together; a spread control pans band 1 to the left and band 3 to the right. A soft-clip drive
    sits before or after the bands. Output: band 1 + 0.707 · band 2 + band 3.

    Centre frequencies, Q and the band coefficients change once per 64-sample sub-block; the LFO,
    the envelope and the spread gains per sample. The display values go to a Filter_ResoDisplay
    the owner keeps, at the end of every block. */
class Filter_ResoEngine : public Filter_EngineBase
{
public:
    static constexpr int numBands = 3;

    /** [message thread] */
    Filter_ResoEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                       GateCtrlSeqData& seqDataToUse, Filter_ResoDisplay& displayToUse);
    ~Filter_ResoEngine() override;

    /** Sizes the scratch blocks and the envelope follower, builds the resonance table, sets the
        ramp lengths, then restart().
        Allocates. [message thread, before the engine runs or while the audio thread is not
        running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Filters up to two channels of the block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the bands, restarts both LFO phases, and snaps the position offset to 0 and the Q,
        drive and envelope depth to what the stored controls give. [audio thread] */
    void reset() override;

    /** As a freshly prepared engine: the bands glide up from the bottom, the LFO rates and depth,
        the spread gains and the envelope start from 0, the stored range applies at the next
        block; then reset(). [audio thread] */
    void restart() override;

    /** Hz of the range control at a position 0..1: 50 · 160^x. [any thread] */
    float mapRange (float position) const noexcept { return rangeTable.processSample (position); }

    /** Hz of the centre-frequency mapping in use at a band position 0..1. [audio thread] */
    float mapCentre (float position) const noexcept;

    /** The band filter i (0..2), for inspection. [audio thread] */
    const QoBandpass2& getBand (int i) const noexcept { return bands[(size_t) i]; }

    /** The glide coefficient per sub-block at the smooth setting (its last computed value). */
    float getSmoothingCoef() const noexcept { return smoothingCoef; }

    /** The LFO depth the last block aimed at: 0 at the depth control's centre. */
    float getLfoDepthTarget() const noexcept { return lfoDepthRamp.getTargetValue(); }

    /** The LFO rates in Hz the last block aimed at (B runs 1.3 times as fast as A). */
    float getLfoRateTarget (int lfo) const noexcept { return lfos[(size_t) lfo].rate.getTargetValue(); }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** One LFO speed: its phase ramp (steady within a block) and its rate in Hz, ramped once per
        block. */
    struct Lfo
    {
        QoSmoothPhasor phasor;
        Ramp rate;
    };

    /** Channels of the modulation scratch block. */
    enum ModChannel
    {
        lfoA,
        lfoB,
        lfoAComplement,
        envelopeChannel,
        numModChannels
    };

    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;
    void applyRange() noexcept;
    float readLfoRate (int n, float bpm) const noexcept;
    void lockLfoPhases (float samplesPerBeat) noexcept;
    void writeModulation (const juce::dsp::AudioBlock<float>& input, int n) noexcept;
    void runBands (int n, int numChannels, const std::array<int, numBands>& route) noexcept;
    float bandPosition (int band, int route, int sample, float offset) const noexcept;
    void postDisplay (int n, const std::array<int, numBands>& route) noexcept;

    Filter_ResoDisplay& display;
    std::array<QoBandpass2, numBands> bands;
    QoOverDrive drive;
    std::array<Lfo, 2> lfos;
    EnvFollower envelope;
    float phasorRate = 1000.0f;
    std::array<float, numBands> smoothedPositions {};
    Ramp offsetRamp, qRamp, driveRamp, envDepthRamp, lfoDepthRamp;
    std::array<Ramp, 4> spreadRamps; // band 1 left and right, band 3 left and right
    juce::dsp::LookupTableTransform<float> rangeTable;
    juce::dsp::LookupTableTransform<float> resoTable;
    // The centre-frequency mapping lo · (H / lo)^x, kept as lo and ln (H / lo): a new range is
    // two numbers, set on the audio thread without rebuilding a table.
    float centreLowHz = 20.0f;
    float centreLogSpan = 0.0f;
    juce::AudioBuffer<float> modScratch;
    juce::AudioBuffer<float> bandScratch;
    float displayResonance = 0.0f;
};
