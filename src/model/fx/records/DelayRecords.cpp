#include "model/fx/records/DelayRecords.h"

#include "model/fx/records/FxField.h"

namespace
{
using Base = DelayDataBase;

constexpr FxField<Base> sharedDelayFields[] {
    { '0', &Base::ctrlSeqTrack },   { 'a', &Base::power },         { 'd', &Base::crossFeedback },
    { 'e', &Base::swapChannels },   { 'n', &Base::rampedSwitch },  { 'o', &Base::invertFeedback },
    { 'A', &Base::reverse },        { 'h', &Base::syncOn },        { 'i', &Base::clockType },
    { 'j', &Base::syncDivision },   { 'k', &Base::time },          { 'c', &Base::lrOffset },
    { 'l', &Base::feedback },       { 'f', &Base::hpCutoff },      { 'g', &Base::lpCutoff },
    { 'm', &Base::mix },            { 'u', &Base::inputGain },     { 'w', &Base::duckSens },
    { 'x', &Base::duckRelease },
};

constexpr FxField<GrnDlData> grainFields[] {
    { 't', &GrnDlData::grainOn },    { 'y', &GrnDlData::grainPlace },  { 'p', &GrnDlData::grainPitch },
    { 'q', &GrnDlData::grainFine },  { 'r', &GrnDlData::grainLength }, { 's', &GrnDlData::grainRandom },
};

constexpr FxField<ResoDlData> resoFields[] {
    { 't', &ResoDlData::resoOn },    { 'p', &ResoDlData::resoNote },  { 'q', &ResoDlData::resoFine },
    { 'r', &ResoDlData::resoDecay }, { 's', &ResoDlData::resoColor },
};

constexpr FxField<ModDlData> modFields[] {
    { 'p', &ModDlData::modRate }, { 'q', &ModDlData::modDepth }, { 'r', &ModDlData::modWidth },
};

constexpr FxField<MTapDlData> multiTapFields[] {
    { 'p', &MTapDlData::timeSpread },
};

constexpr FxField<FilterDlData> filterFields[] {
    { 'p', &FilterDlData::filterCenter }, { 'q', &FilterDlData::filterWidth }, { 'r', &FilterDlData::filterGain },
};
} // namespace

bool decodeRecordField (DelayDataBase& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, sharedDelayFields, letter, id, value);
}

bool decodeRecordField (GrnDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, grainFields, letter, id, value);
}

bool decodeRecordField (ResoDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, resoFields, letter, id, value);
}

bool decodeRecordField (ModDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, modFields, letter, id, value);
}

bool decodeRecordField (MTapDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, multiTapFields, letter, id, value);
}

bool decodeRecordField (FilterDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, filterFields, letter, id, value);
}
