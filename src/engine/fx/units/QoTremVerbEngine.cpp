/*
 * Adds a tremolo to the reverb base by filling in its hooks. updateOwnControls sets the tremolo's
 * rate, from the tempo or a free law, and its depth, whose ramp also drives the wet proportion;
 * runWet then places the tremolo before or after the base's wet path. The synced rate has a side
 * effect: it can move the LFO's phase to the host position.
 */
#include "engine/fx/units/QoTremVerbEngine.h"

#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr int positionPre = 0, positionPost = 1;
// Record indices 0..8 become divisions 5..13 for CalcUtils.
constexpr int firstDivision = 5, lastDivisionIndex = 8; // "4/1" to "1/64"
constexpr float minBpm = 10.0f;
constexpr float minRateHz = 0.001f, maxRateHz = 20.0f;

/** Free tremolo rate for a control x in 0..1: 0.01 to 20 Hz. */
float freeRateHz (float x) noexcept { return 0.01f + 19.99f * (std::exp (x * std::log (96.0f)) - 1.0f) / 95.0f; }
} // namespace

QoTremVerbEngine::QoTremVerbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoReverbUnitBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

const ReverbData& QoTremVerbEngine::reverbRecord() const noexcept { return fxData.tremVerb; }

float QoTremVerbEngine::syncedRateHz (int n) noexcept
{
    const auto& record = fxData.tremVerb;
    auto& lfo = tremolo.getLfo();
    const auto bpm = std::max (seqData.bpm.load(), minBpm);
    lfo.bpm = bpm;
    lfo.samplesPerBeat = lfo.sampleRate * 60.0f / bpm;
    // A modulated rate leaves the phase running, since it no longer keeps a fixed relation to the
    // song position.
    if (! record.tremRate.isModulated && seqData.isPlaying.load())
    {
        const auto beats = std::abs (seqData.ppqPosition.load());
        // Beats times samples per beat times cycles per sample gives cycles, whose fraction is the
        // phase: at 120 bpm and 2 Hz a cycle lasts one beat, so beat 3.25 gives 0.25.
        const auto cycles = beats * (double) lfo.samplesPerBeat * (double) lfo.increment.getCurrentValue();
        lfo.phase = (float) (cycles - std::floor (cycles));
    }

    const auto division = juce::jlimit (0, lastDivisionIndex, (int) record.syncDivision.value) + firstDivision;
    const auto clock = std::max (record.clockType, 0);
    const auto mod = getModAmount (record.tremRate, n, 1);
    // Full modulation adds eight cycles per beat, 16 Hz at 120 bpm, before the clamp.
    return juce::jlimit (minRateHz, maxRateHz, CalcUtils::getSyncedRateHz (division, clock, bpm) + mod * bpm / 7.5f);
}

void QoTremVerbEngine::updateOwnControls (int n) noexcept
{
    const auto& record = fxData.tremVerb;
    const auto rate = record.syncOn
                          ? syncedRateHz (n)
                          : freeRateHz (juce::jlimit (0.0f, 1.0f, record.tremRate.value + 0.8f * getModAmount (record.tremRate, n, 0)));
    tremolo.rate.setTargetValue (rate);
    tremolo.getLfo().isSynced = record.syncOn;

    const auto depth = juce::jlimit (0.0f, 1.0f, modulated (record.tremDepth, n));
    // The power gives finer control near the bottom: a depth of 0.25 becomes 0.125.
    tremolo.depth.setTargetValue (std::pow (depth, 1.5f));
    tremoloWet = juce::jlimit (0.0f, 1.0f, tremolo.depth.getNextValue());
    tremolo.setWetProportion (tremoloWet);
}

void QoTremVerbEngine::runWet (Block block) noexcept
{
    // Read once, so a mode change during the block cannot run the tremolo twice or skip it.
    const auto position = fxData.tremVerb.tremMode;
    const juce::dsp::ProcessContextReplacing<float> context (block);
    if (position == positionPre)
        tremolo.process (context);
    QoReverbUnitBase::runWet (block);
    if (position == positionPost)
        tremolo.process (context);
}
