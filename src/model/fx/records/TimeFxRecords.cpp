/*
 * Decodes the properties of the tape stop, reverse, repeat and trigger envelope units. Three
 * overloads serve the four units, because repeat uses the reverse record and therefore its table
 * too.
 */
#include "model/fx/records/TimeFxRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// trigger is modulatable, so 'e' goes through handleParamVals with the id and is not cut to on or
// off at 0.5 as syncOn is.
constexpr FxField<TapeStopData> tapeStopFields[] {
    { '0', &TapeStopData::ctrlSeqTrack }, { 'a', &TapeStopData::power },   { 'f', &TapeStopData::syncOn },
    { 'c', &TapeStopData::time },         { 'd', &TapeStopData::syncDivision }, { 'e', &TapeStopData::trigger },
    { 'g', &TapeStopData::clockType },
};

// 'c' to 'g' carry the same meanings as in the tape stop; 'h' to 'm' are extra.
constexpr FxField<ReverseData> reverseFields[] {
    { '0', &ReverseData::ctrlSeqTrack }, { 'a', &ReverseData::power },     { 'f', &ReverseData::syncOn },
    { 'c', &ReverseData::time },         { 'd', &ReverseData::syncDivision }, { 'g', &ReverseData::clockType },
    { 'e', &ReverseData::trigger },      { 'h', &ReverseData::playSpeed }, { 'i', &ReverseData::volume },
    { 'j', &ReverseData::mix },          { 'm', &ReverseData::pan },       { 'k', &ReverseData::lpCutoff },
    { 'l', &ReverseData::hpCutoff },
};

// trigger is on 'g' here, not 'e' as in the units above, where 'e' now sets decay.
constexpr FxField<EnvTrigData> envTrigFields[] {
    { '0', &EnvTrigData::ctrlSeqTrack }, { 'a', &EnvTrigData::power }, { 'g', &EnvTrigData::trigger },
    { 'c', &EnvTrigData::attack },       { 'd', &EnvTrigData::hold },  { 'e', &EnvTrigData::decay },
    { 'f', &EnvTrigData::mix },          { 'h', &EnvTrigData::shape }, { 'i', &EnvTrigData::level },
};
} // namespace FxLetterTables

bool decodeRecordField (TapeStopData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::tapeStopFields, letter, id, value);
}

// RptData is an alias of ReverseData, so repeat records arrive here as well; an overload for
// RptData would redefine this function.
bool decodeRecordField (ReverseData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::reverseFields, letter, id, value);
}

bool decodeRecordField (EnvTrigData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::envTrigFields, letter, id, value);
}
