/*
 * Feeds the swept delay core from its record and sizes its delay line from the host tempo.
 * Preparing sets the new length directly, while a reset merely requests it, because a reset must
 * not allocate. The control update writes rate, depth and stereo offset in turn, with core updates
 * in between.
 */
#include "engine/fx/units/QoModDlEngine.h"

#include "model/fx/FxDataHandler.h"

namespace
{
// Room beyond the tempo's longest delay for the sweep.
constexpr double sweepRoomSeconds = 0.1;
} // namespace

QoModDlEngine::QoModDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                              GateCtrlSeqData& seqDataToUse)
    : QoLfoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.modDl, modDelay),
      modRecord (fxDataToUse.modDl)
{
}

int QoModDlEngine::maxDelayForTempo() const noexcept
{
    // The sweep can lengthen the delay past the tempo's maximum, so the line gets 0.1 s more: 4800
    // samples at 48 kHz.
    const auto seconds = (double) qoDelayControls::maxDelaySecondsFor (fxData.hostBpmInv) + sweepRoomSeconds;
    return qoDelayControls::ringSizeFor (seconds, spec.sampleRate) - 1;
}

void QoModDlEngine::prepareCore (const juce::dsp::ProcessSpec& newSpec)
{
    modDelay.prepare (newSpec);
    modDelay.setMaximumDelay (maxDelayForTempo());
}

void QoModDlEngine::resetUnit() noexcept
{
    // Resizing allocates: the line for the tempo is asked for here and built off this thread.
    modDelay.requestMaximumDelay (maxDelayForTempo());
}

void QoModDlEngine::applyOwnControls (int blockLength) noexcept
{
    const auto& d = modRecord;
    auto mod = [this, blockLength] (const MyParam<float>& control, int curve) { return getModAmount (control, blockLength, curve); };

    // Ping-pong is switched by the record's crossFeedback field.
    modDelay.pingPong = d.crossFeedback;
    modDelay.rateHz = qoDelayControls::lfoRateHzFor (d.modRate.value + mod (d.modRate, 1));
    modDelay.update();
    // Depth runs from 0.01 to 0.99, so it reaches neither zero nor full scale; control 0.5 gives
    // 0.5.
    modDelay.depth = 0.01f + 0.98f * juce::jlimit (0.00001f, 1.0f, d.modDepth.value + mod (d.modDepth, 0));
    modDelay.update();
    modDelay.stereoOffsetSmoother.setTargetValue (juce::jlimit (0.00001f, 1.0f, d.modWidth.value + mod (d.modWidth, 0)));
}
