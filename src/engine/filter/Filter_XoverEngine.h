#pragma once

#include "dsp/filters/QoLinkwitzRiley.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/XoverBandProc.h"

#include <array>

struct XoverBandParams;

/** Filter type 3 ("Xover"): a three-band Linkwitz-Riley crossover (24 dB per octave) at two
    movable split frequencies. Each band (low, mid, high) runs through drive, a Haas delay, pan
    and level with a mix against its own input, can be muted or soloed, and the three bands are
    summed. The low band also passes an all-pass at the upper split, so that with neutral bands
    the sum is an all-pass: flat in magnitude. Host rate, no latency, no display. */
class Filter_XoverEngine : public Filter_EngineBase
{
public:
    static constexpr int numBands = 3;

    /** [message thread] */
    Filter_XoverEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                        GateCtrlSeqData& seqDataToUse);
    ~Filter_XoverEngine() override;

    /** Prepares the split filters, the band chains and gates, builds the split table and sizes
        the band scratch block, then restart(). Allocates. [message thread, before the engine runs
        or while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Splits up to two channels of the block into the bands, runs them and sums them in place.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the split ramps, the band chains and the gates; clears the split filters.
        [audio thread] */
    void reset() override;

    /** As a freshly prepared engine, its splits standing at the stored positions; then reset().
        [audio thread] */
    void restart() override;

    /** Hz of a split position 0..1: 50 · 300^x. [any thread, once constructed] */
    float mapSplit (float position) const noexcept { return splitTable.processSample (position); }

    /** The linear gain of a band's level control 0..1: 0 dB at 0.5, +16 dB at 1, silence at 0.
        [any thread, once constructed] */
    float levelGain (float level) const noexcept;

    /** The split frequencies in Hz the last block used. [audio thread] */
    float getSplitHz (int split) const noexcept { return splitHz[(size_t) split]; }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;
    void updateGates() noexcept;
    void updateSplits() noexcept;
    void updateBand (XoverBandProc& band, const XoverBandParams& params, int n) noexcept;
    void split (const juce::dsp::AudioBlock<float>& input) noexcept;
    juce::dsp::AudioBlock<float> bandPair (int pair, size_t channels, size_t samples) noexcept;

    QoLinkwitzRiley<float> lowSplit, highSplit, highSplitAllPass;
    std::array<Ramp, 2> splitRamps;
    std::array<float, 2> splitHz { 2000.0f, 2000.0f };
    std::array<XoverBandProc, numBands> bands;
    std::array<juce::dsp::Gain<float>, numBands> gates;
    juce::dsp::LookupTableTransform<float> splitTable;
    juce::dsp::LookupTableTransform<float> levelTable;
    juce::AudioBuffer<float> bandScratch;
};
