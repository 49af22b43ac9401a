/*
 * Decodes the properties of the utility, Haas, bass mono and scope units, using the record's type
 * to choose the table and the letter to choose the field.
 */
#include "model/fx/records/UtilityRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
constexpr FxField<UtilityData> utilityFields[] {
    { '0', &UtilityData::ctrlSeqTrack }, { 'a', &UtilityData::power }, { 'c', &UtilityData::gain },
    { 'd', &UtilityData::pan },          { 'e', &UtilityData::width },
};

constexpr FxField<HaasData> haasFields[] {
    { '0', &HaasData::ctrlSeqTrack }, { 'a', &HaasData::power }, { 'c', &HaasData::haasOffset },
};

// 'd' is bassGain here but pan in the utility table, so the letter alone does not identify a
// setting.
constexpr FxField<BassMonoData> bassMonoFields[] {
    { '0', &BassMonoData::ctrlSeqTrack }, { 'a', &BassMonoData::power }, { 'c', &BassMonoData::monoFreq },
    { 'd', &BassMonoData::bassGain },
};

// Unlike the other tables here, this one has no '0' row, so a '0' property returns false and
// leaves the record as it was.
constexpr FxField<ScopeData> scopeFields[] {
    { 'a', &ScopeData::power }, { 'c', &ScopeData::source },
};
} // namespace FxLetterTables

bool decodeRecordField (UtilityData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::utilityFields, letter, id, value);
}

bool decodeRecordField (HaasData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::haasFields, letter, id, value);
}

bool decodeRecordField (BassMonoData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::bassMonoFields, letter, id, value);
}

// A false result can therefore come from a letter the neighbouring units accept, and a caller
// should not expect all units to take the same set.
bool decodeRecordField (ScopeData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::scopeFields, letter, id, value);
}
