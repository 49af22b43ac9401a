/*
 * Maps the field letters of the dynamics units' properties to record members. Each unit has its
 * own complete table, including track '0' and power 'a', and the decoder overload for its record
 * type searches only that table. A letter therefore has a meaning only together with its record.
 */
#include "model/fx/records/DynamicsRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// Entries are not in letter order ('i' comes before 'c'), so a lookup must not rely on sorting.
constexpr FxField<CompData> compFields[] {
    { '0', &CompData::ctrlSeqTrack }, { 'a', &CompData::power },     { 'i', &CompData::autoGain },
    { 'c', &CompData::threshold },    { 'd', &CompData::ratio },     { 'e', &CompData::outGain },
    { 'f', &CompData::mix },          { 'g', &CompData::attack },    { 'h', &CompData::release },
};

// Attack and release are 'e' and 'f' here but 'g' and 'h' in the compressor, where 'e' is the
// output gain.
constexpr FxField<GateData> gateFields[] {
    { '0', &GateData::ctrlSeqTrack }, { 'a', &GateData::power }, { 'c', &GateData::threshold },
    { 'd', &GateData::ratio },        { 'e', &GateData::attack }, { 'f', &GateData::release },
};

constexpr FxField<EnvShaperData> envShaperFields[] {
    { '0', &EnvShaperData::ctrlSeqTrack }, { 'a', &EnvShaperData::power },   { 'c', &EnvShaperData::attack },
    { 'd', &EnvShaperData::sustain },      { 'e', &EnvShaperData::mix },
};

// 'e' is the release and 'd' the input gain; the pairs, not their positions, decide.
constexpr FxField<LimiterData> limiterFields[] {
    { '0', &LimiterData::ctrlSeqTrack }, { 'a', &LimiterData::power },     { 'c', &LimiterData::threshold },
    { 'e', &LimiterData::release },      { 'd', &LimiterData::inGain },
};
} // namespace FxLetterTables

bool decodeRecordField (CompData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::compFields, letter, id, value);
}

bool decodeRecordField (GateData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::gateFields, letter, id, value);
}

bool decodeRecordField (EnvShaperData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::envShaperFields, letter, id, value);
}

// The letter 'f', valid for the compressor and the gate, has no entry for this record.
bool decodeRecordField (LimiterData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::limiterFields, letter, id, value);
}
