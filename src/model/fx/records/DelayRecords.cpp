/*
 * Maps the field letter of a delay property to the record member that stores it. One table holds
 * the letters common to the delays, and each richer delay adds a table of its own. An overload per
 * record type picks the table, and all of them pass it to the same decodeFxFields lookup. A full
 * decode of such a delay therefore needs two calls, one on its DelayDataBase part and one on the
 * record itself.
 */
#include "model/fx/records/DelayRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
using Base = DelayDataBase;

// Case matters here: 'a' is the power switch and 'A' is reverse. The own tables below use none of
// these letters; a letter in both would be ambiguous, since the shared ones are tried first.
constexpr FxField<Base> sharedDelayFields[] {
    { '0', &Base::ctrlSeqTrack },   { 'a', &Base::power },         { 'd', &Base::crossFeedback },
    { 'e', &Base::swapChannels },   { 'n', &Base::rampedSwitch },  { 'o', &Base::invertFeedback },
    { 'A', &Base::reverse },        { 'h', &Base::syncOn },        { 'i', &Base::clockType },
    { 'j', &Base::syncDivision },   { 'k', &Base::time },          { 'c', &Base::lrOffset },
    { 'l', &Base::feedback },       { 'f', &Base::hpCutoff },      { 'g', &Base::lpCutoff },
    { 'm', &Base::mix },            { 'u', &Base::inputGain },     { 'w', &Base::duckSens },
    { 'x', &Base::duckRelease },
};

// For "F_B1_p0" the letter 'p' is not a shared one, so it is found here and sets grainPitch.
constexpr FxField<GrnDlData> grainDelayFields[] {
    { 't', &GrnDlData::grainOn },    { 'y', &GrnDlData::grainPlace },  { 'p', &GrnDlData::grainPitch },
    { 'q', &GrnDlData::grainFine },  { 'r', &GrnDlData::grainLength }, { 's', &GrnDlData::grainRandom },
};

// The same letters mean other things per record: 'p' is a note here but a pitch, a rate, a spread
// or a centre in the other tables.
constexpr FxField<ResoDlData> resoDelayFields[] {
    { 't', &ResoDlData::resoOn },    { 'p', &ResoDlData::resoNote },  { 'q', &ResoDlData::resoFine },
    { 'r', &ResoDlData::resoDecay }, { 's', &ResoDlData::resoColor },
};

constexpr FxField<ModDlData> modDelayFields[] {
    { 'p', &ModDlData::modRate }, { 'q', &ModDlData::modDepth }, { 'r', &ModDlData::modWidth },
};

constexpr FxField<MTapDlData> multiTapDelayFields[] {
    { 'p', &MTapDlData::timeSpread },
};

// dispChanged and dispCoefs have no letter, because the engine fills them and no property does.
constexpr FxField<FilterDlData> filterDelayFields[] {
    { 'p', &FilterDlData::filterCenter }, { 'q', &FilterDlData::filterWidth }, { 'r', &FilterDlData::filterGain },
};
} // namespace FxLetterTables

// SmpDlData has no overload of its own and binds to this one. Any derived record whose overload is
// removed would do the same and still compile, losing its own letters.
bool decodeRecordField (DelayDataBase& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::sharedDelayFields, letter, id, value);
}

bool decodeRecordField (GrnDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::grainDelayFields, letter, id, value);
}

bool decodeRecordField (ResoDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::resoDelayFields, letter, id, value);
}

bool decodeRecordField (ModDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::modDelayFields, letter, id, value);
}

bool decodeRecordField (MTapDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::multiTapDelayFields, letter, id, value);
}

bool decodeRecordField (FilterDlData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::filterDelayFields, letter, id, value);
}
