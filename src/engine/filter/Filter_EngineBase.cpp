#include "engine/filter/Filter_EngineBase.h"

#include "engine/fx/CalcUtils.h"

namespace
{
constexpr int modSampleIndex = 128;
constexpr int numAssignments = 2;
constexpr int modCurve = 0;
} // namespace

Filter_EngineBase::Filter_EngineBase (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                      FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse)
    : modData (modDataToUse), filterData (filterDataToUse), fxData (fxDataToUse), seqData (seqDataToUse)
{
}

Filter_EngineBase::~Filter_EngineBase() = default;

float Filter_EngineBase::getModAmount (const MyParam<float>& control, int n) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, n, modSampleIndex, numAssignments, modCurve);
    return amount;
}

float Filter_EngineBase::readControl (const MyParam<float>& control, int n, float low, float high) const noexcept
{
    return juce::jlimit (low, high, control.value + getModAmount (control, n));
}
