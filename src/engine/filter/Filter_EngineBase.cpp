/*
 * Gives the engines one way to read a control: its value plus modulation taken once per block,
 * then limited.
 */
#include "engine/filter/Filter_EngineBase.h"

#include "engine/fx/CalcUtils.h"

// Keeps references only, so the data objects must outlive the engine.
Filter_EngineBase::Filter_EngineBase (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                      FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse)
    : modData (modDataToUse), filterData (filterDataToUse), fxData (fxDataToUse), seqData (seqDataToUse)
{
}

Filter_EngineBase::~Filter_EngineBase() = default;

float Filter_EngineBase::getModAmount (const MyParam<float>& control, int n) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, n, modSampleIndex, modAssignments, modCurve);
    return amount;
}

float Filter_EngineBase::readControl (const MyParam<float>& control, int n, float low, float high) const noexcept
{
    // Limiting follows the sum: 0.9 plus 0.3 within 0..1 gives 1.
    return juce::jlimit (low, high, control.value + getModAmount (control, n));
}
