/*
 * Decodes the reverb properties, with the letters common to the three units held in one table and
 * the extra letters of the modulated and tremolo units in two more. A derived record passed as its
 * own type reaches just its extra letters. To set a shared field, the caller must pass the same
 * record as a ReverbData reference.
 */
#include "model/fx/records/ReverbRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
constexpr FxField<ReverbData> reverbFields[] {
    { '0', &ReverbData::ctrlSeqTrack }, { 'a', &ReverbData::power },     { 'c', &ReverbData::preDelay },
    { 'd', &ReverbData::hiDamp },       { 'e', &ReverbData::outGain },   { 'f', &ReverbData::hpCutoff },
    { 'g', &ReverbData::lpCutoff },     { 'h', &ReverbData::mix },       { 'i', &ReverbData::decay },
    { 'k', &ReverbData::duckSens },     { 'l', &ReverbData::duckRelease },
};

// '0' and 'a' to 'l' are not repeated here, so power, for example, returns false through this
// table.
constexpr FxField<ModVerbData> modVerbFields[] {
    { 'm', &ModVerbData::modMode }, { 'n', &ModVerbData::modRate }, { 'o', &ModVerbData::modDepth },
};

// 'm' to 'o' mirror the modulated reverb's mode, rate and depth; 'p' to 'r' add the clock
// settings.
constexpr FxField<TremVerbData> tremVerbFields[] {
    { 'm', &TremVerbData::tremMode },     { 'q', &TremVerbData::syncOn },   { 'r', &TremVerbData::clockType },
    { 'p', &TremVerbData::syncDivision }, { 'n', &TremVerbData::tremRate }, { 'o', &TremVerbData::tremDepth },
};
} // namespace FxLetterTables

bool decodeRecordField (ReverbData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::reverbFields, letter, id, value);
}

bool decodeRecordField (ModVerbData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::modVerbFields, letter, id, value);
}

bool decodeRecordField (TremVerbData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::tremVerbFields, letter, id, value);
}
