/*
 * Maps the property letters of the filter and EQ units onto the fields of their records. The type
 * of the record passed in picks a decodeRecordField overload, which hands that unit's table to
 * decodeFxFields; the first row with a matching letter converts the value and stores it. A letter
 * has meaning just within its own table, so changing a row changes which property reaches the
 * field.
 */
#include "model/fx/records/FilterFxRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// A filterType value of 2.9 is stored as 2. dispChanged and dispCoefs have no row, so no property
// can overwrite what the engine's timer writes there.
constexpr FxField<BiquadData> biquadFields[] {
    { '0', &BiquadData::ctrlSeqTrack }, { 'a', &BiquadData::power }, { 'f', &BiquadData::filterType },
    { 'c', &BiquadData::cutoff },       { 'd', &BiquadData::q },     { 'e', &BiquadData::gain },
};

// smooth is a plain float, so 'h' ignores the last character of the id, unlike the modulatable
// 'c', 'd' and 'e'.
constexpr FxField<LadderData> ladderFields[] {
    { '0', &LadderData::ctrlSeqTrack }, { 'a', &LadderData::power },     { 'f', &LadderData::filterMode },
    { 'g', &LadderData::modeB },        { 'h', &LadderData::smooth },    { 'c', &LadderData::cutoff },
    { 'd', &LadderData::resonance },    { 'e', &LadderData::drive },
};

// A band's gain sits three letters after its frequency: 'c' and 'f' are band 1, 'd' and 'g' band
// 2, 'e' and 'h' band 3.
constexpr FxField<ThreeBandEqData> threeBandEqFields[] {
    { '0', &ThreeBandEqData::ctrlSeqTrack }, { 'a', &ThreeBandEqData::power }, { 'i', &ThreeBandEqData::hpCutoff },
    { 'j', &ThreeBandEqData::lpCutoff },     { 'e', &ThreeBandEqData::freq3 }, { 'h', &ThreeBandEqData::gain3 },
    { 'd', &ThreeBandEqData::freq2 },        { 'g', &ThreeBandEqData::gain2 }, { 'c', &ThreeBandEqData::freq1 },
    { 'f', &ThreeBandEqData::gain1 },
};

// The three morph vowels are ints: 'k' with 3.7 stores 3.
constexpr FxField<FormantData> formantFields[] {
    { '0', &FormantData::ctrlSeqTrack }, { 'a', &FormantData::power },       { 'g', &FormantData::morphOn },
    { 'h', &FormantData::vowelMode },    { 'c', &FormantData::vowel },       { 'd', &FormantData::smooth },
    { 'e', &FormantData::outGain },      { 'f', &FormantData::mix },         { 'l', &FormantData::morph },
    { 'i', &FormantData::morphVowel1 },  { 'j', &FormantData::morphVowel2 }, { 'k', &FormantData::morphVowel3 },
};

// 'f' and 'g' are the cutoffs here but gains in the three-band EQ, so rows cannot be carried over
// between the two tables.
constexpr FxField<TiltEqData> tiltEqFields[] {
    { '0', &TiltEqData::ctrlSeqTrack }, { 'a', &TiltEqData::power },  { 'f', &TiltEqData::hpCutoff },
    { 'g', &TiltEqData::lpCutoff },     { 'c', &TiltEqData::center }, { 'd', &TiltEqData::tilt },
    { 'e', &TiltEqData::q },
};
} // namespace FxLetterTables

bool decodeRecordField (BiquadData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::biquadFields, letter, id, value);
}

bool decodeRecordField (LadderData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::ladderFields, letter, id, value);
}

bool decodeRecordField (ThreeBandEqData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::threeBandEqFields, letter, id, value);
}

bool decodeRecordField (FormantData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::formantFields, letter, id, value);
}

bool decodeRecordField (TiltEqData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::tiltEqFields, letter, id, value);
}
