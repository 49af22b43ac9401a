/*
 * Splits a block into three bands, processes them separately in a scratch buffer and writes their
 * sum back over the input. process() cuts the block into pieces the scratch can hold; for a piece,
 * processChunk() updates gates, splits and band settings, fills the scratch through split(), then
 * runs the bands and adds them up. Controls are therefore read once per piece. prepare() sizes the
 * scratch and must come first, as process() returns at once while it is empty.
 */
#include "engine/filter/Filter_XoverEngine.h"

#include "dsp/filters/QoFilterLimits.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace xoverengine
{
constexpr float silentDb = -100.0f;
constexpr float maxBoostDb = 16.0f;
constexpr double maxHaasSeconds = 0.04;
constexpr double gateRampSeconds = 0.05;

/** Pairs of the band scratch block: the three bands and a spare for the all-pass. */
enum Pair
{
    // The first three values double as band indices: processChunk() passes its band counter to
    // bandPair(), so their order has to match the bands array.
    lowPair,
    midPair,
    highPair,
    sparePair,
    numPairs
};
} // namespace xoverengine

Filter_XoverEngine::Filter_XoverEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                        FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse),
      // 50 · 300^x Hz: 50 Hz to 15 kHz.
      splitTable ([] (float x) { return std::exp (5.7037826f * x + 3.912023f); }, 0.0f, 1.0f, 256),
      // y^0.6 in dB, silence at 0.
      levelTable ([] (float y) { return y <= 0.0f ? xoverengine::silentDb : std::max (20.0f * std::log10 (std::pow (y, 0.6f)), xoverengine::silentDb); },
                  0.0f, 1.0f, 128)
{
    for (auto* split : { &lowSplit, &highSplit, &highSplitAllPass })
        split->setCutoffFrequency (2000.0f);
    for (auto& gate : gates)
    {
        gate.setRampDurationSeconds (xoverengine::gateRampSeconds);
        gate.setGainLinear (1.0f);
    }
}

Filter_XoverEngine::~Filter_XoverEngine() = default;

void Filter_XoverEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const auto channels = std::max<juce::uint32> (1, std::min<juce::uint32> (spec.numChannels, 2));
    const juce::dsp::ProcessSpec bandSpec { spec.sampleRate, spec.maximumBlockSize, channels };

    for (auto& ramp : splitRamps)
        ramp.reset (rampSteps (spec.sampleRate, 0.0005));
    for (auto* split : { &lowSplit, &highSplit, &highSplitAllPass })
        split->prepare (bandSpec);
    for (auto& band : bands)
        band.prepare (bandSpec);
    for (auto& gate : gates)
        gate.prepare (bandSpec);

    // Laid out as numPairs groups of one or two channels; process() divides by numPairs to find
    // the prepared channel count again.
    bandScratch.setSize (xoverengine::numPairs * (int) channels, (int) spec.maximumBlockSize);
    bandScratch.clear();
    restart();
}

void Filter_XoverEngine::restart()
{
    // Rather than sweep up from 50 Hz, the splits start where they are set.
    splitRamps[0].setCurrentAndTargetValue (juce::jlimit (0.0f, 1.0f, filterData.xoverPointLow));
    splitRamps[1].setCurrentAndTargetValue (juce::jlimit (0.0f, 1.0f, filterData.xoverPointHigh));
    for (auto& band : bands)
        band.restart();
    // Set before reset(), which snaps the gates to this target, so they stand open at once.
    for (auto& gate : gates)
        gate.setGainLinear (1.0f);
    reset();
}

void Filter_XoverEngine::reset()
{
    for (auto& ramp : splitRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    for (auto* split : { &lowSplit, &highSplit, &highSplitAllPass })
        split->reset();
    for (auto& band : bands)
        band.reset();
    for (auto& gate : gates)
        gate.reset();
}

float Filter_XoverEngine::levelGain (float level) const noexcept
{
    // A level of 0.25 looks up 0.5, about −3.6 dB; 0.75 gives 16 · 0.5 = 8 dB; the halves meet at
    // 0 dB. The table joins its 128 points by straight lines, so for inputs below 1/127 the level
    // runs from about −25 dB down to −100 dB.
    const auto db = level <= 0.5f ? levelTable.processSample (2.0f * level) : xoverengine::maxBoostDb * (2.0f * level - 1.0f);
    return db > xoverengine::silentDb ? juce::Decibels::decibelsToGain (db, xoverengine::silentDb) : 0.0f;
}

void Filter_XoverEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto maxBlock = (size_t) bandScratch.getNumSamples();
    const auto channels = std::min (block.getNumChannels(), (size_t) bandScratch.getNumChannels() / xoverengine::numPairs);
    if (context.isBypassed || maxBlock == 0 || channels == 0)
        return;

    inPieces (block.getSubsetChannelBlock (0, channels), maxBlock, [this] (auto piece) { processChunk (piece); });
}

void Filter_XoverEngine::updateGates() noexcept
{
    const auto& params = filterData.xoverBands;

    // The highest soloed band plays alone; a muted band never plays.
    int soloed = -1;
    for (int b = numBands - 1; b >= 0 && soloed < 0; --b)
        if (params[(size_t) b].solo)
            soloed = b;

    for (int b = 0; b < numBands; ++b)
    {
        const auto& band = params[(size_t) b];
        // A band that is both soloed and muted leaves all three silent, since it also shuts out
        // the others.
        const auto plays = ! band.mute && (soloed < 0 || soloed == b);
        gates[(size_t) b].setGainLinear (plays ? 1.0f : 0.0f);
    }
}

void Filter_XoverEngine::updateSplits() noexcept
{
    const float positions[] = { filterData.xoverPointLow, filterData.xoverPointHigh };
    // The table reaches 15 kHz, which a low host rate may not be able to carry, so the result is
    // held to a ceiling that depends on the rate.
    const auto ceiling = QoFilterLimits::nyquistGuard ((float) spec.sampleRate);

    for (size_t i = 0; i < splitRamps.size(); ++i)
    {
        auto& ramp = splitRamps[i];
        ramp.setTargetValue (juce::jlimit (0.0f, 1.0f, positions[i]));
        // The ramp moves one step per piece, not per sample, so shorter pieces make a split arrive
        // sooner.
        splitHz[i] = std::min (mapSplit (ramp.getNextValue()), ceiling);
    }

    lowSplit.setCutoffFrequency (splitHz[0]);
    highSplit.setCutoffFrequency (splitHz[1]);
    // Has to follow highSplit exactly, or the low band's phase no longer matches the other two.
    highSplitAllPass.setCutoffFrequency (splitHz[1]);
}

void Filter_XoverEngine::updateBand (XoverBandProc& band, const XoverBandParams& params, int n) noexcept
{
    band.setLevel (levelGain (readControl (params.level, n, 0.0f, 1.0f)));
    band.setDrive (readControl (params.drive, n, 0.0f, 1.0f));

    // Haas: the left channel lags below the centre, the right one above it, by up to 40 ms.
    const auto haas = readControl (params.haas, n, 0.0f, 1.0f);
    const auto maxLag = spec.sampleRate * xoverengine::maxHaasSeconds;
    // At 48000 Hz maxLag is 1920 samples: a haas of 0.25 delays the left by 960 samples, or 20 ms,
    // and the right by none; 0.5 delays neither.
    const auto left = haas < 0.5f ? maxLag * (1.0 - 2.0 * haas) : 0.0;
    const auto right = haas > 0.5f ? maxLag * (2.0 * haas - 1.0) : 0.0;
    band.setDelays ((float) left, (float) right);

    band.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * readControl (params.pan, n, 0.0f, 1.0f) - 1.0f));
    band.setMix (readControl (params.mix, n, 0.0f, 1.0f));
}

juce::dsp::AudioBlock<float> Filter_XoverEngine::bandPair (int pair, size_t channels, size_t samples) noexcept
{
    // Pairs are packed by the channel count given, so they start at channels 0, 2, 4 in stereo and
    // 0, 1, 2 in mono. Calls within one piece must agree on that count, or the pairs overlap.
    return juce::dsp::AudioBlock<float> (bandScratch.getArrayOfWritePointers() + (size_t) pair * channels, channels, samples);
}

void Filter_XoverEngine::split (const juce::dsp::AudioBlock<float>& input) noexcept
{
    const auto channels = input.getNumChannels();
    const auto n = input.getNumSamples();
    auto low = bandPair (xoverengine::lowPair, channels, n);
    auto mid = bandPair (xoverengine::midPair, channels, n);
    auto high = bandPair (xoverengine::highPair, channels, n);

    for (size_t ch = 0; ch < channels; ++ch)
    {
        const auto* in = input.getChannelPointer (ch);
        auto* lo = low.getChannelPointer (ch);
        auto* mi = mid.getChannelPointer (ch);
        auto* hi = high.getChannelPointer (ch);
        const auto c = (int) ch;

        for (size_t i = 0; i < n; ++i)
        {
            float below, above;
            lowSplit.processSample (c, in[i], below, above);
            highSplit.processSample (c, above, mi[i], hi[i]);

            // The low band through the upper split's all-pass keeps it in phase with the others.
            float allPassLow, allPassHigh;
            highSplitAllPass.processSample (c, below, allPassLow, allPassHigh);
            lo[i] = allPassLow + allPassHigh;
        }
    }
}

void Filter_XoverEngine::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto channels = block.getNumChannels();

    updateGates();
    updateSplits();
    for (int b = 0; b < numBands; ++b)
        updateBand (bands[(size_t) b], filterData.xoverBands[(size_t) b], n);

    // The block is both input and output, so the bands have to be in the scratch before it is
    // cleared for the sum.
    split (block);

    block.clear();
    for (int b = 0; b < numBands; ++b)
    {
        auto pair = bandPair (b, channels, (size_t) n);
        const juce::dsp::ProcessContextReplacing<float> context (pair);
        // Runs even for a band whose gate is shut, so its delay keeps up with the input and the
        // band can fade back in with current signal.
        bands[(size_t) b].process (context);

        auto& gate = gates[(size_t) b];
        // Asked before the gate runs, so the piece in which a fade ends is still faded. A gate
        // settled at 1 needs no processing.
        if (gate.isSmoothing())
            gate.process (context);
        else if (gate.getGainLinear() == 0.0f)
            continue; // settled shut: nothing to add

        block.add (pair);
    }
}
