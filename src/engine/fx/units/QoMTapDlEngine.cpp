/*
 * Adds the multi-tap delay's own controls to the shared delay base: the spread, taken from the
 * record with its modulation, and a tap modulation held at constant settings.
 */
#include "engine/fx/units/QoMTapDlEngine.h"

#include "model/fx/FxDataHandler.h"

namespace
{
// The position the tap modulation's rate and stereo laws are fed: a control at zero.
constexpr float tapModulationPosition = 0.00001f;
} // namespace

QoMTapDlEngine::QoMTapDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoLfoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.mTapDl, taps),
      tapRecord (fxDataToUse.mTapDl)
{
}

void QoMTapDlEngine::applyOwnControls (int blockLength) noexcept
{
    const auto& d = tapRecord;
    // Modulation counts for 0.9 of its amount: a spread of 0.4 modulated by +0.5 becomes 0.85. The
    // lower limit keeps the spread above zero.
    const auto spread = juce::jlimit (0.01f, 1.0f, d.timeSpread.value + 0.9f * getModAmount (d.timeSpread, blockLength, 1));
    for (auto& ramp : taps.spreadSmoothers)
        ramp.setTargetValue (spread);

    taps.rateHz = qoDelayControls::lfoRateHzFor (tapModulationPosition);
    taps.update();
    taps.stereoOffsetSmoother.setTargetValue (tapModulationPosition);
    taps.update();
}
