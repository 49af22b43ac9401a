/*
 * Runs three band filters side by side, their centres moved by two LFOs, an envelope follower and
 * modulation. Each chunk first turns the controls into ramp targets, then writes the LFO and
 * envelope signals into rows of modScratch. The bands filter their own copies of the input in
 * short sub-blocks, reading their positions from those rows, and are summed with a stereo spread,
 * with the drive before or after. The positions and the frequency range also go to the display.
 * prepare() sizes the buffers and ends in restart(), which in turn ends in reset().
 */
#include "engine/filter/Filter_ResoEngine.h"

#include "dsp/ModWaveformGenerator.h"
#include "dsp/QoFastMath.h"
#include "dsp/filters/QoCutoffGlide.h"
#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace resoengine
{
constexpr float minBpm = 10.0f;
constexpr float maxLfoRate = 20.0f;
constexpr float minSyncedRate = 0.001f;
constexpr float minFreeRate = 0.01f;
constexpr float rateBRatio = 1.3f;
constexpr float lfoDepthScale = 0.9f;
constexpr float band2Gain = 0.707f;
constexpr float centredSpreadGain = 0.707f;
constexpr float minCentrePos = 0.00001f;
constexpr int syncedRateSampleIndex = 35;
constexpr int syncedRateCurve = 1;
constexpr int freeRateCurve = 0;

/** Which LFO channel moves band 1, 2 and 3 in each routing mode. */
constexpr std::array<std::array<int, 3>, 3> routes { { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 1 } } };

/** Q at a resonance position: 0.707 at 0 to 12 at 1 along a smoothstep. */
float qAt (const juce::dsp::LookupTableTransform<float>& resoTable, float position) noexcept
{
    return 0.707f + 11.293f * resoTable.processSample (position);
}

/** An envelope time in seconds to its one-pole coefficient at rate. */
float envelopeCoefficient (float seconds, float rate) noexcept
{
    // A time shorter than one sample counts as one sample: 10 ms at 48 kHz is 480, while 0 s
    // becomes 1 and not 0.
    return qo::qodsp::onePoleCoefficient (std::max (rate * seconds, 1.0f));
}
} // namespace resoengine

Filter_ResoEngine::Filter_ResoEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                      FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse,
                                      Filter_ResoDisplay& displayToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse),
      display (displayToUse),
      // 50 · 160^x Hz: 50 Hz to 8 kHz.
      rangeTable ([] (float x) { return 50.0f * std::pow (160.0f, x); }, 0.0f, 1.0f, 128)
{
}

Filter_ResoEngine::~Filter_ResoEngine() = default;

void Filter_ResoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const auto rate = spec.sampleRate;
    const auto channels = (int) std::min<juce::uint32> (spec.numChannels, 2);

    for (auto& band : bands)
        band.prepare (spec);
    envelope.prepare (spec);
    // Has to be filled before restart() below, since reset() reads a Q from it.
    resoTable.initialise ([] (float x) { return juce::jlimit (0.0f, 1.0f, x * x * (3.0f - 2.0f * x)); }, 0.0f, 1.0f, 128);

    modScratch.setSize (numModChannels, (int) spec.maximumBlockSize);
    modScratch.clear();
    // One row per band and channel, band b and channel ch at b · channels + ch. In stereo that
    // makes six rows, with the second band's right channel in row 3. Preparing with no channels
    // still leaves a row per band.
    bandScratch.setSize (numBands * std::max (channels, 1), (int) spec.maximumBlockSize);
    bandScratch.clear();

    // The LFO increments and lockLfoPhases() both count in this rate, so a floor here does not put
    // them out of step with each other.
    phasorRate = std::max ((float) rate, 1000.0f);
    for (auto& lfo : lfos)
        lfo.rate.reset (rampSteps (rate, 0.0003));

    offsetRamp.reset (rampSteps (rate, 0.0001));
    qRamp.reset (rampSteps (rate, 0.0001));
    for (auto* ramp : { &driveRamp, &envDepthRamp, &lfoDepthRamp })
        ramp->reset (rampSteps (rate, 0.0005));
    for (auto& ramp : spreadRamps)
        ramp.reset (rampSteps (rate, 0.0005));

    restart();
}

// Starts from nothing: the band positions glide up from 0, the LFO depth, LFO rates and spread
// gains ramp up from 0, and the envelope is empty. reset() by itself leaves the positions, the
// envelope and the range as they are.
void Filter_ResoEngine::restart()
{
    // The full span until a range is applied: 20 Hz to clamp (rate / 2, 8 kHz, 22 kHz).
    centreLowHz = 20.0f;
    centreLogSpan = std::log (juce::jlimit (8000.0f, 22000.0f, (float) spec.sampleRate * 0.5f) / centreLowHz);
    // The stored range applies again at the next block, whether or not it changed meanwhile.
    filterData.resoRangeChanged.store (true);

    smoothedPositions.fill (0.0f);
    envelope.envelope = 0.0f;
    lfoDepthRamp.setCurrentAndTargetValue (0.0f);
    for (auto& ramp : spreadRamps)
        ramp.setCurrentAndTargetValue (0.0f);
    for (auto& lfo : lfos)
    {
        lfo.rate.setCurrentAndTargetValue (0.0f);
        lfo.phasor.increment.setCurrentAndTargetValue (0.0f);
    }

    reset();
}

// Clears the filters, takes the ramps to the stored controls without modulation and starts both
// LFOs at phase 0. The modulation comes back with the next chunk's targets.
void Filter_ResoEngine::reset()
{
    for (auto& band : bands)
        band.prepare (spec); // clears the states

    const auto& data = filterData;
    offsetRamp.setCurrentAndTargetValue (0.0f);
    qRamp.setCurrentAndTargetValue (resoengine::qAt (resoTable, data.resoReso.value));
    driveRamp.setCurrentAndTargetValue (juce::jlimit (0.0f, 1.0f, data.resoDrive.value));
    envDepthRamp.setCurrentAndTargetValue (2.0f * juce::jlimit (0.000001f, 0.999999f, data.resoEnvAmount.value) - 1.0f);

    for (auto& lfo : lfos)
    {
        lfo.phasor.phase = 0.0f;
        lfo.rate.setCurrentAndTargetValue (lfo.rate.getTargetValue());
    }
}

// Equal steps of position are equal musical intervals. With a range of 20 Hz to 22 kHz, position
// 0.5 gives 20 · √1100, about 663 Hz.
float Filter_ResoEngine::mapCentre (float position) const noexcept
{
    return centreLowHz * std::exp (position * centreLogSpan);
}

void Filter_ResoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto maxBlock = (size_t) modScratch.getNumSamples();
    if (context.isBypassed || maxBlock == 0)
        return;

    // Recovers the prepared channel count from the row layout: six rows over three bands make two
    // channels. More channels than that would run past the rows.
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, (size_t) bandScratch.getNumChannels() / numBands });
    if (channels == 0)
        return;

    inPieces (block.getSubsetChannelBlock (0, channels), maxBlock, [this] (auto piece) { processChunk (piece); });
}

void Filter_ResoEngine::applyRange() noexcept
{
    const auto low = mapRange (filterData.resoRangeLow);
    const auto high = std::min (mapRange (filterData.resoRangeHigh), std::max ((float) spec.sampleRate * 0.5f, 8000.0f));
    centreLowHz = low;
    // The ratio is held to at least 1, so the span cannot turn negative. A range entered
    // backwards, say low 1000 Hz and high 500 Hz, puts all positions at 1000 Hz.
    centreLogSpan = std::log (std::max (high, low) / low);
}

// The target rate of the first LFO, in Hz. Modulation is added in Hz to a synced rate, but moves
// the table position of a free one.
float Filter_ResoEngine::readLfoRate (int n, float bpm) const noexcept
{
    const auto& data = filterData;
    const auto& freeRate = data.resoLfoFreeRate;

    if (data.resoLfoSync)
    {
        // The free rate's modulation moves a synced rate too, in Hz per 7.5 bpm.
        float modulation = 0.0f;
        CalcUtils::modSigHandler (modulation, modBlock, freeRate, *curves, n, resoengine::syncedRateSampleIndex,
                                  modAssignments, resoengine::syncedRateCurve);
        const auto division = juce::jlimit (0, 13, qo::truncateToInt (data.resoLfoSyncRate.value));
        // At 120 bpm a modulation of 0.5 adds 8 Hz.
        const auto rate = CalcUtils::getSyncedRateHz (division, std::max (data.resoLfoClockType, 0), bpm) + modulation * bpm / 7.5f;
        return juce::jlimit (resoengine::minSyncedRate, resoengine::maxLfoRate, rate);
    }

    float modulation = 0.0f;
    CalcUtils::modSigHandler (modulation, modBlock, freeRate, *curves, n, modSampleIndex, modAssignments,
                              resoengine::freeRateCurve);
    const auto x = juce::jlimit (0.0000001f, 0.9999999f, freeRate.value + 0.8f * modulation);
    return juce::jlimit (resoengine::minFreeRate, resoengine::maxLfoRate, sharedTable->lut0.processSample (x));
}

void Filter_ResoEngine::lockLfoPhases (float samplesPerBeat) noexcept
{
    // Synced and playing, the phases follow the host position, unless the rate is modulated.
    if (! filterData.resoLfoSync || filterData.resoLfoFreeRate.isModulated || ! seqData.isPlaying.load())
        return;

    const auto position = std::abs (seqData.ppqPosition.load());
    for (auto& lfo : lfos)
    {
        // Beats times samples per beat times cycles per sample. At 120 bpm and 48 kHz a 2 Hz LFO
        // at beat 1.25 has run 1.25 · 24000 · 2 / 48000 = 1.25 cycles, so its phase is 0.25. The
        // increment is the one writeModulation() set for the chunk before.
        const auto cycles = position * (double) samplesPerBeat * (double) lfo.phasor.increment.getCurrentValue();
        lfo.phasor.phase = (float) (cycles - std::floor (cycles));
    }
}

void Filter_ResoEngine::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto numChannels = (int) block.getNumChannels();
    const auto& data = filterData;

    // Reads and clears the flag in one step, so a range change that arrives while this one is
    // applied stays marked for the next chunk.
    if (filterData.resoRangeChanged.exchange (false))
        applyRange();

    const auto bpm = std::max (seqData.bpm.load(), resoengine::minBpm);
    const auto samplesPerBeat = 60.0f * phasorRate / bpm;
    const auto rate = std::abs (readLfoRate (n, bpm));

    // LFO depth: none at the control's centre, up to ±0.9 along the default depth curve.
    const auto depthControl = readControl (data.resoLfoAmount, n, 0.000001f, 0.99f);
    lfoDepthRamp.setTargetValue (Scurve::shapeSigned (curves->table0, 2.0f * depthControl - 1.0f) * resoengine::lfoDepthScale);

    const auto attack = sharedTable->lut3.processSample (readControl (data.resoEnvAttack, n, 0.0f, 1.0f));
    const auto release = sharedTable->lut4.processSample (readControl (data.resoEnvRelease, n, 0.0f, 1.0f));
    // The table gives a time in seconds; the envelope wants a coefficient per sample.
    envelope.attackCoef = resoengine::envelopeCoefficient (attack, (float) spec.sampleRate);
    envelope.releaseCoef = resoengine::envelopeCoefficient (release, (float) spec.sampleRate);
    // The control spans -24 to +24 dB: 0.5 gives 0 dB and 0.75 gives +12 dB.
    const auto inputDb = 48.0f * readControl (data.resoEnvInGain, n, 0.0000001f, 0.9999999f) - 24.0f;
    envelope.inputGain = juce::Decibels::decibelsToGain (inputDb, -100.0f);
    // Signed depth: 0.5 is none, and 0.25 gives -0.5, where a louder input pulls the bands down.
    envDepthRamp.setTargetValue (2.0f * readControl (data.resoEnvAmount, n, 0.000001f, 0.999999f) - 1.0f);

    lfos[0].rate.setTargetValue (rate);
    lfos[1].rate.setTargetValue (rate * resoengine::rateBRatio);
    lockLfoPhases (samplesPerBeat);
    // Has to run before the drive, so that the envelope follows the input as it arrives, and
    // before runBands(), which reads the rows it writes.
    writeModulation (block, n);

    // The first band's modulation is the offset for all three: bandPosition() adds it to each of
    // them.
    offsetRamp.setTargetValue (getModAmount (data.resoBp1, n));
    // Kept in a member because postDisplay() shows it after the bands have run.
    displayResonance = readControl (data.resoReso, n, 0.000001f, 0.9999999f);
    qRamp.setTargetValue (resoengine::qAt (resoTable, displayResonance));
    driveRamp.setTargetValue (readControl (data.resoDrive, n, 0.0f, 1.0f));

    // Spread: band 1 towards the left, band 3 towards the right, by the square-root rule.
    const auto spread = readControl (data.resoSpread, n, 0.0f, 1.0f);
    // Near is the gain of a band on its own side, far on the other. By the square-root rule a
    // spread of 0.5 gives about 0.87 and 0.5, so the summed power stays the same.
    const auto near = spread != 0.0f ? sharedTable->lut12.processSample (0.5f + 0.5f * spread) : resoengine::centredSpreadGain;
    const auto far = spread != 0.0f ? sharedTable->lut12.processSample (0.5f - 0.5f * spread) : resoengine::centredSpreadGain;
    // Indices 0 and 1 are band 1 left and right, 2 and 3 are band 3 left and right. Band 2 stays
    // in the middle without a ramp.
    spreadRamps[0].setTargetValue (near);
    spreadRamps[1].setTargetValue (far);
    spreadRamps[2].setTargetValue (far);
    spreadRamps[3].setTargetValue (near);

    smoothingCoef = QoCutoffGlide::coefficient (readControl (data.resoSmooth, n, 0.0000001f, 0.999999f), (float) spec.sampleRate);
    // Each entry is a row of modScratch: mode 0 moves all bands by one row, mode 1 gives band 2 a
    // row of its own, and mode 2 gives each band a different one.
    const auto& route = resoengine::routes[(size_t) juce::jlimit (0, 2, data.resoMode)];

    // The drive amount advances one ramp step per chunk, not per sample.
    drive.setDrive (driveRamp.getNextValue());
    const auto drivePos = data.resoDrivePos;
    const juce::dsp::ProcessContextReplacing<float> io (block);
    // Position 0 drives the input of the bands and 1 their sum; with another value the drive does
    // not run.
    if (drivePos == 0)
        drive.process (io);

    // Each band filters in place, so each needs its own copy of the input.
    for (int b = 0; b < numBands; ++b)
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::copy (bandScratch.getWritePointer (b * numChannels + ch), block.getChannelPointer ((size_t) ch), n);

    runBands (n, numChannels, route);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // In mono there are no sides to spread to, and bands 1 and 3 enter the sum at full level.
        if (numChannels == 2)
        {
            juce::dsp::AudioBlock<float> band1 (bandScratch.getArrayOfWritePointers() + ch, 1, (size_t) n);
            juce::dsp::AudioBlock<float> band3 (bandScratch.getArrayOfWritePointers() + 2 * numChannels + ch, 1, (size_t) n);
            band1.multiplyBy (spreadRamps[(size_t) ch]);
            band3.multiplyBy (spreadRamps[(size_t) (2 + ch)]);
        }

        auto* out = block.getChannelPointer ((size_t) ch);
        // Copying band 1 overwrites the input in the block, which the bands no longer need; the
        // other two bands are added to it.
        juce::FloatVectorOperations::copy (out, bandScratch.getReadPointer (ch), n);
        juce::FloatVectorOperations::addWithMultiply (out, bandScratch.getReadPointer (numChannels + ch), resoengine::band2Gain, n);
        juce::FloatVectorOperations::add (out, bandScratch.getReadPointer (2 * numChannels + ch), n);
    }

    if (drivePos == 1)
        drive.process (io);

    postDisplay (n, route);
}

void Filter_ResoEngine::writeModulation (const juce::dsp::AudioBlock<float>& input, int n) noexcept
{
    juce::dsp::AudioBlock<float> all (modScratch.getArrayOfWritePointers(), numModChannels, (size_t) n);

    for (int i = 0; i < 2; ++i)
    {
        auto& lfo = lfos[(size_t) i];
        // The rate ramp moves one step per chunk, and the increment is fixed for the chunk's
        // length.
        lfo.phasor.increment.setCurrentAndTargetValue (lfo.rate.getNextValue() / phasorRate);
        auto channel = all.getSingleChannelBlock ((size_t) i);
        // The phasor writes phases into the row, and the wave shape then replaces them in place.
        lfo.phasor.process (channel, n);
        ModWaveformGenerator::processLfoWaveform (channel, filterData.resoLfoWave, false);
    }

    auto* a = modScratch.getWritePointer (lfoA);
    auto* complement = modScratch.getWritePointer (lfoAComplement);
    // The complement mirrors the first LFO within its range. A wave value of 0.3 becomes -0.2 with
    // complement 0.2 when bipolar, and stays 0.3 with complement 0.7 otherwise. This comes before
    // the depth is applied, so a depth of 0 stills both.
    if (filterData.resoLfoBipolar)
    {
        all.getSubsetChannelBlock (lfoA, 2).add (-0.5f);
        juce::FloatVectorOperations::negate (complement, a, n);
    }
    else
    {
        juce::FloatVectorOperations::negate (complement, a, n);
        juce::FloatVectorOperations::add (complement, 1.0f, n);
    }

    // One depth for all three LFO channels, stepped per sample.
    all.getSubsetChannelBlock (lfoA, 3).multiplyBy (lfoDepthRamp);

    auto in = input;
    auto env = all.getSingleChannelBlock (envelopeChannel);
    envelope.processBlock (in, env, (int) input.getNumChannels(), n);
    // Scaled after following, so a change of depth acts at its ramp's pace and not at the
    // envelope's attack or release.
    env.multiplyBy (envDepthRamp);
}

// The parameter route is one band's row in modScratch, not a mode. The limit applies to the sum:
// base 0.6, LFO 0.3 and envelope 0.2 give 1, not 1.1.
float Filter_ResoEngine::bandPosition (int band, int route, int sample, float offset) const noexcept
{
    const auto& data = filterData;
    const float base[] = { data.resoBp1.value, data.resoBp2, data.resoBp3 };
    return juce::jlimit (0.0f, 1.0f, base[band] + modScratch.getSample (route, sample) + modScratch.getSample (envelopeChannel, sample) + offset);
}

// Updates the filters once per sub-block, which spares a coefficient calculation per sample. The
// modulation is read at the sub-block's first sample and holds to its end; the Q and offset ramps
// also advance one step per sub-block, shared by the three bands.
void Filter_ResoEngine::runBands (int n, int numChannels, const std::array<int, numBands>& route) noexcept
{
    for (int start = 0; start < n; start += subBlockLength)
    {
        const auto length = std::min (subBlockLength, n - start);
        const auto q = qRamp.getNextValue();
        const auto offset = offsetRamp.getNextValue();

        for (int b = 0; b < numBands; ++b)
        {
            auto& position = smoothedPositions[(size_t) b];
            // One-pole glide towards the target: with a coefficient of 0.25, a band at 0.2 heading
            // for 0.6 moves to 0.3. The state outlives the chunk, so the glide carries on across
            // blocks.
            position += (bandPosition (b, route[(size_t) b], start, offset) - position) * smoothingCoef;

            auto& band = bands[(size_t) b];
            // Cutoff and resonance are both set before update(), and update() runs before the
            // sub-block is filtered.
            band.cutoff = mapCentre (juce::jlimit (resoengine::minCentrePos, 1.0f, position));
            band.resonance = q;
            band.update();

            juce::dsp::AudioBlock<float> sub (bandScratch.getArrayOfWritePointers() + b * numChannels, (size_t) numChannels,
                                              (size_t) start, (size_t) length);
            band.process (juce::dsp::ProcessContextReplacing<float> (sub));
        }
    }
}

// Has to follow runBands(), so that the offset ramp stands where the chunk left it. The positions
// are recomputed from the modulation rows at the last sample and therefore leave out the glide.
void Filter_ResoEngine::postDisplay (int n, const std::array<int, numBands>& route) noexcept
{
    ResoDisplaySnapshot snapshot;
    const auto offset = offsetRamp.getCurrentValue();
    for (int b = 0; b < numBands; ++b)
        snapshot.positions[(size_t) b] = bandPosition (b, route[(size_t) b], n - 1, offset);
    snapshot.resonance = displayResonance;
    snapshot.lowHz = centreLowHz;
    // Position 1 is the top of the range in use, after its limits.
    snapshot.highHz = mapCentre (1.0f);
    display.post (snapshot);
}
