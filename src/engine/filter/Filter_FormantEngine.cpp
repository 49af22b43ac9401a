/*
 * Blends four vowel filters by a position on an XY pad. For each piece of a block, processPiece()
 * sets the vowels, works out the rotary offset, adds it to the set point and posts the result for
 * display, then turns the position into four weights. Each unit filters its own copy of the input,
 * and the weighted copies are summed, raised and sent through the output gain. Positions and
 * controls hold for a whole piece while the weights and the gain ramp inside it, so prepare() has
 * to set the ramp lengths first.
 */
#include "engine/filter/Filter_FormantEngine.h"

#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace formantengine
{
constexpr float minPos = 0.0000001f, maxPos = 0.9999999f;
constexpr float minGainPos = 0.000001f, maxGainPos = 0.999999f;
constexpr double weightRampSeconds = 0.005;
constexpr double gainRampSeconds = 0.05;
constexpr double phasorRampSeconds = 0.005;
constexpr float minBpm = 10.0f;
constexpr float sumGain = 1.8f;
constexpr int maxDivision = 13;
constexpr float maxSyncedHz = 20.0f, minSyncedHz = 0.001f;
constexpr float maxFreeHz = 10.0f, minFreeHz = 0.01f;
constexpr float freeModScale = 0.8f;
constexpr float maxRadius = 0.4999999f;
constexpr float centre = 127.0f;
constexpr float weightScale = 0.00155038f * 0.01f;

/** The corner coordinate 0..254 of a position 0..1, 127 at the middle. */
float corner (float x) noexcept { return 127.0f * (2.0f * x - 1.0f) + 127.0f; }

float clampPos (float x) noexcept { return juce::jlimit (minPos, maxPos, x); }
} // namespace formantengine

Filter_FormantEngine::Filter_FormantEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                            FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse,
                                            Filter_FormantDisplay& displayToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse), display (displayToUse)
{
    outputGain.setGainLinear (1.0f);
    outputGain.setRampDurationSeconds (formantengine::gainRampSeconds);
}

Filter_FormantEngine::~Filter_FormantEngine() = default;

// Truncation comes before the wrap: 0 with modulation -0.1 gives -0.4, which truncates to 0 and
// does not wrap. Value 1 with modulation -0.75 gives -2 and wraps to 3; value 3 with modulation 1
// gives 7 and is held at 4.
int Filter_FormantEngine::vowelIndex (float value, float modulation) noexcept
{
    auto index = (int) (value + 4.0f * modulation);
    if (index < 0)
        index += 5;
    return juce::jlimit (0, 4, index);
}

std::array<float, Filter_FormantEngine::numUnits> Filter_FormantEngine::cornerWeights (float x, float y) noexcept
{
    using namespace formantengine;
    const auto cx = corner (x), cy = corner (y);
    // The formula alone is slightly uneven here, because it mirrors around 127.5 and not 127: it
    // would give about 0.250, 0.252 and 0.254 for units 1, 3 and 2, leaving 0.243 for unit 0.
    if (cx == centre && cy == centre)
        return { 0.25f, 0.25f, 0.25f, 0.25f };

    const auto w1 = juce::jlimit (0.0f, 1.0f, cx * cy * weightScale);
    const auto w3 = juce::jlimit (0.0f, 1.0f, cx * (255.0f - cy) * weightScale);
    const auto w2 = juce::jlimit (0.0f, 1.0f, (255.0f - cx) * (255.0f - cy) * weightScale);
    // Unit 0 takes what the others leave, so the weights sum to 1 unless a limit bites. At x = 1,
    // y = 0 unit 3 comes to 1.004 and is held at 1, unit 2 gets 0.004, and the remainder of -0.004
    // is held at 0.
    const auto w0 = juce::jlimit (0.0f, 1.0f, 1.0f - w1 - w2 - w3);
    return { w0, w1, w2, w3 };
}

void Filter_FormantEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    scratch.prepare ((size_t) spec.maximumBlockSize);
    // The weights' ramp length in whole samples: 220 at 44.1 kHz.
    for (auto& weight : weights)
        weight.reset ((int) std::floor (spec.sampleRate * formantengine::weightRampSeconds));
    for (auto& unit : units)
        unit.prepare (spec);
    rotaryPhasor.prepare (spec.sampleRate, formantengine::phasorRampSeconds);
    outputGain.prepare (spec);
    reset();
}

void Filter_FormantEngine::reset()
{
    for (auto& weight : weights)
        weight.setCurrentAndTargetValue (weight.getTargetValue());
    outputGain.reset();
}

// Unlike reset(), which keeps the targets, this zeroes the weights as well, so the first piece's
// setTargetValue() starts a fade-in.
void Filter_FormantEngine::restart()
{
    for (auto& unit : units)
        unit.reset();
    for (auto& weight : weights)
        weight.setCurrentAndTargetValue (0.0f);
    outputGain.setGainLinear (1.0f);
    outputGain.reset();
    rotaryPhasor.phase = 0.0f;
    // Makes postPosition() post once even if the position equals the last one shown.
    refreshRequested = true;
}

void Filter_FormantEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    scratch.forEachPiece (context, [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void Filter_FormantEngine::updateVowels (int n) noexcept
{
    using namespace formantengine;
    auto& data = filterData;

    for (size_t u = 0; u < units.size(); ++u)
    {
        // With morph on, the vowel value goes in as it stands and modulation acts through the
        // morph position; without it, modulation moves the vowel index.
        const auto& params = data.formantUnits[u];
        if (params.morphOn)
            units[u].setVowel ((int) params.vowel.value, params.vowelMode, true, params.morphVowels,
                               readControl (params.morph, n, 0.0f, 1.0f));
        else
            units[u].setVowel (vowelIndex (params.vowel.value, getModAmount (params.vowel, n)), params.vowelMode, false,
                               params.morphVowels, 0.0f);
    }

    const auto resonance = readControl (data.formantQ, n, minPos, maxPos);
    const auto smooth = readControl (data.formantSmooth, n, minPos, maxPos);
    for (auto& unit : units)
    {
        unit.setReso (resonance);
        unit.setGlideCoefficient (QoVowelFilter2::glideCoefficientFor (smooth, unit.getSampleRate()));
    }

    // The control spans -12 to +12 dB: 0.5 gives 0 dB and 0.75 gives +6 dB.
    const auto decibels = 24.0f * readControl (data.formantGain, n, minGainPos, maxGainPos) - 12.0f;
    outputGain.setGainLinear (juce::Decibels::decibelsToGain (decibels));
}

float Filter_FormantEngine::rotaryRateHz (int n, float bpm) noexcept
{
    using namespace formantengine;
    auto& data = filterData;
    const auto speedMod = getModAmount (data.rotarySpeed, n);

    if (data.rotarySync)
    {
        const auto division = juce::jlimit (0, maxDivision, (int) data.rotarySyncSpeed.value);
        // Modulation shifts a synced rate in proportion to tempo: at 120 bpm an amount of 0.5 adds
        // 2 Hz. It can push the sum below 0, hence the lower limit.
        const auto hz = CalcUtils::getSyncedRateHz (division, std::max (data.rotaryClockType, 0), bpm) + speedMod * bpm / 30.0f;
        return std::max (std::min (hz, maxSyncedHz), minSyncedHz);
    }

    // Modulation moves the position in the rate table, not the rate itself: value 0.5 with
    // modulation 0.25 reads the table at 0.7.
    const auto hz = sharedTable->lut1.processSample (clampPos (data.rotarySpeed.value + freeModScale * speedMod));
    return std::max (std::min (hz, maxFreeHz), minFreeHz);
}

std::array<float, 2> Filter_FormantEngine::rotaryOffset (int n) noexcept
{
    using namespace formantengine;
    auto& data = filterData;
    auto& phasor = rotaryPhasor;
    // The floor of 10 bpm keeps a stopped or unset tempo of 0 out of the rate calculation.
    const auto bpm = std::max (seqData.bpm.load (std::memory_order_relaxed), minBpm);
    phasor.setTempo (bpm);
    phasor.increment.setTargetValue (std::abs (rotaryRateHz (n, bpm)) * phasor.inverseSampleRate);

    // Synced to a playing host: the phase follows the host's position at this block's rate.
    if (data.rotarySync && ! data.rotarySpeed.isModulated && seqData.isPlaying.load (std::memory_order_relaxed))
    {
        // Only the fraction of the cycle count is kept: 3.25 cycles give phase 0.25.
        const auto cycles = std::abs (phasor.cyclesAtPosition (seqData.ppqPosition.load (std::memory_order_relaxed)));
        phasor.phase = (float) (cycles - std::floor (cycles));
    }

    // Comes after the tempo and phase steps, so a synced phase keeps following the host while the
    // motion is off. A free phase stands still, since the phasor does not run.
    if (! data.rotaryOn)
        return { 0.0f, 0.0f };

    auto& phases = scratch.phaseBlock();
    phasor.process (phases, n);
    // The phasor advances by n samples, but the piece's first phase alone sets the position, so
    // the circle moves in steps of one piece.
    auto p = phases.getSample (0, 0);
    if (data.rotaryDir == 1)
        p = 1.0f - p;

    auto radius = 0.5f * data.rotaryWidth.value;
    if (data.rotaryWidth.isModulated)
        radius = juce::jlimit (minPos, maxRadius, radius + 0.5f * getModAmount (data.rotaryWidth, n));

    // With width 1 the radius is 0.5; at phase 0.25 the offset is then about (0, 0.5), and
    // reversed about (0, -0.5).
    const auto angle = juce::MathConstants<float>::twoPi * p;
    return { radius * std::cos (angle), radius * std::sin (angle) };
}

void Filter_FormantEngine::postPosition() noexcept
{
    // An exact comparison, so an unmoved position costs the display nothing.
    if (position == shown && ! refreshRequested)
        return;
    refreshRequested = false;
    shown = position;
    display.post (position);
}

void Filter_FormantEngine::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    using namespace formantengine;
    const auto n = (int) block.getNumSamples();
    if (n < 1 || block.getNumChannels() == 0)
        return;

    updateVowels (n);
    const auto offset = rotaryOffset (n);
    // The limit applies to the sum, so a circle that crosses the pad's edge is flattened there:
    // 0.9 plus an offset of 0.25 stays just below 1.
    position.x = clampPos (filterData.formantX.value + getModAmount (filterData.formantX, n) + offset[0]);
    position.y = clampPos (filterData.formantY.value + getModAmount (filterData.formantY, n) + offset[1]);
    postPosition();

    const auto targets = cornerWeights (position.x, position.y);
    for (size_t u = 0; u < units.size(); ++u)
        weights[u].setTargetValue (targets[u]);

    // All copies are made before the block is cleared, because the block is both the input of the
    // units and the place where their outputs are summed.
    for (size_t u = 0; u < units.size(); ++u)
        scratch.voice (u, block).copyFrom (block);
    block.clear();

    for (size_t u = 0; u < units.size(); ++u)
    {
        auto pair = scratch.voice (u, block);
        units[u].process (juce::dsp::ProcessContextReplacing<float> (pair));
        // Applies one ramp step per sample to the whole pair, so the channels of a unit stay at
        // equal weight.
        pair.multiplyBy (weights[u]);
        block.add (pair);
    }

    block.multiplyBy (sumGain);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
}
