/*
 * Turns the lo-fi controls into settings for three in-place stages: sample-rate reducer, bit
 * crusher, post filters. readControls writes the modulated positions into the stages and publishes
 * the resulting rate and level count through atomics in the shared record. processStages then runs
 * the stages in that fixed order.
 */
#include "engine/fx/units/QoLofiEngine.h"

#include "dsp/QoFastMath.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace lofiunit
{
constexpr float minControl = 0.00001f;
} // namespace lofiunit

// The table samples the step curve at 128 points over 0..1. Position 0.5 gives floor (8.75) = 8
// bits, so 256 levels; position 1 gives 16 bits, so 65536.
QoLofiEngine::QoLofiEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      levelCountTable ([] (float x) { return std::exp2 (std::floor (15.5f * x + 1.0f)); }, 0.0f, 1.0f, 128)
{
}

int QoLofiEngine::holdRateFor (float position) noexcept
{
    const auto x = juce::jlimit (lofiunit::minControl, 1.0f, position);
    return (int) (100.0f + 44000.0f * qo::qodsp::padeExp20Curve (x));
}

float QoLofiEngine::qualityGainFor (float position, int character) noexcept
{
    // Position 0.25 gives p = 0.125: a gain of about 0.87 in character 2 and about 0.41 in the
    // others.
    const auto p = std::pow (std::max (juce::jlimit (lofiunit::minControl, 1.0f, position), 0.000001f), 1.5f);
    const auto base = character == 2 ? 0.85f : 0.33f;
    return std::max (base + (1.0f - base) * p, 0.2f);
}

QoDistEngineBase::Switches QoLofiEngine::viewSwitches() const noexcept
{
    return { fxData.lofi.ctrlSeqTrack, fxData.lofi.power };
}

void QoLofiEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    reducer.prepare (stageSpec);
    crusher.prepare (stageSpec);
    postFilters.prepare (stageSpec);
}

void QoLofiEngine::resetStages() noexcept
{
    reducer.reset();
    crusher.reset();
    postFilters.reset();
}

void QoLofiEngine::readControls (int n) noexcept
{
    auto& record = fxData.lofi;
    postFilters.follow (record.hpCutoff, record.lpCutoff);

    crusher.mode = record.crushMode;
    reducer.setRate (holdRateFor (readControl (record.sampleRate, n, lofiunit::minControl, 1.0f)));
    crusher.setInputGain (qualityGainFor (readControl (record.quality, n, lofiunit::minControl, 1.0f), record.crushMode));

    // Kept in a local so that the crusher and the displayed level count use the same modulated
    // position.
    const auto bits = readControl (record.bitDepth, n, lofiunit::minControl, 1.0f);
    crusher.setBits (bits);

    record.dispRate.store (reducer.getRate(), std::memory_order_relaxed);
    record.dispLevels.store (levelCountFor (bits), std::memory_order_relaxed);
    // The flag goes last with release order: a reader that acquires it as true also sees the rate
    // and level count stored above.
    record.dispChanged.store (true, std::memory_order_release);

    setMix (record.mix, n);
}

void QoLofiEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    reducer.process (context);
    crusher.process (context);
    postFilters.process (block);
}
