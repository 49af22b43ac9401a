/*
 * Decodes properties of the modulation effects into their records by looking up a letter in a
 * table kept per unit. The overload chosen by the record's type supplies the table, and the
 * matching row's member pointer decides both the target field and the conversion. The tables
 * resemble one another but give several letters different meanings, so a record must be decoded
 * with its own table. Fields that have no row keep their value whatever property arrives.
 */
#include "model/fx/records/ModulationFxRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// invertFeedback turns on strictly above 0.5, so a value of exactly 0.5 leaves it off. The cutoffs
// are plain floats and take no modulation slot.
constexpr FxField<ChorusData> chorusFields[] {
    { '0', &ChorusData::ctrlSeqTrack }, { 'a', &ChorusData::power },    { 'i', &ChorusData::waveform },
    { 'j', &ChorusData::hpCutoff },     { 'l', &ChorusData::lpCutoff }, { 'k', &ChorusData::invertFeedback },
    { 'c', &ChorusData::rate },         { 'd', &ChorusData::delay },    { 'e', &ChorusData::depth },
    { 'f', &ChorusData::feedback },     { 'g', &ChorusData::width },    { 'h', &ChorusData::mix },
};

// 'i', the waveform letter of the chorus, has no row here, so such a property returns false. 'c'
// to 'e' hold the three depths, which puts rate on 'f'.
constexpr FxField<TriChorusData> triChorusFields[] {
    { '0', &TriChorusData::ctrlSeqTrack }, { 'a', &TriChorusData::power },       { 'j', &TriChorusData::hpCutoff },
    { 'l', &TriChorusData::lpCutoff },     { 'c', &TriChorusData::depthLeft },   { 'd', &TriChorusData::depthCenter },
    { 'e', &TriChorusData::depthRight },   { 'f', &TriChorusData::rate },        { 'g', &TriChorusData::width },
    { 'h', &TriChorusData::mix },
};

// The low-pass cutoff is on 'k' here, while both choruses have it on 'l'; an 'l' property is
// refused.
constexpr FxField<VibratoData> vibratoFields[] {
    { '0', &VibratoData::ctrlSeqTrack }, { 'a', &VibratoData::power }, { 'j', &VibratoData::hpCutoff },
    { 'k', &VibratoData::lpCutoff },     { 'c', &VibratoData::rate },  { 'd', &VibratoData::depth },
    { 'e', &VibratoData::width },        { 'f', &VibratoData::outGain },
};

// 'l' is the sync switch here, not a low-pass cutoff as in the choruses. Of the clock settings,
// clockType is truncated to an int, while syncDivision is modulatable and needs the id to find its
// slot.
constexpr FxField<FlangerData> flangerFields[] {
    { '0', &FlangerData::ctrlSeqTrack }, { 'a', &FlangerData::power },          { 'i', &FlangerData::waveform },
    { 'j', &FlangerData::hpCutoff },     { 'k', &FlangerData::invertFeedback }, { 'l', &FlangerData::syncOn },
    { 'm', &FlangerData::clockType },    { 'n', &FlangerData::syncDivision },   { 'c', &FlangerData::rate },
    { 'd', &FlangerData::delay },        { 'e', &FlangerData::depth },          { 'f', &FlangerData::feedback },
    { 'g', &FlangerData::width },        { 'h', &FlangerData::mix },
};

// 'i' to 'n' match the flanger, but 'd' to 'g' do not: an 'f' property sets width here and
// feedback there.
constexpr FxField<BbpFlangerData> bbpFlangerFields[] {
    { '0', &BbpFlangerData::ctrlSeqTrack }, { 'a', &BbpFlangerData::power },          { 'i', &BbpFlangerData::waveform },
    { 'j', &BbpFlangerData::hpCutoff },     { 'k', &BbpFlangerData::invertFeedback }, { 'l', &BbpFlangerData::syncOn },
    { 'm', &BbpFlangerData::clockType },    { 'n', &BbpFlangerData::syncDivision },   { 'c', &BbpFlangerData::rate },
    { 'd', &BbpFlangerData::depth },        { 'e', &BbpFlangerData::feedback },       { 'f', &BbpFlangerData::width },
    { 'g', &BbpFlangerData::outGain },      { 'h', &BbpFlangerData::mix },
};

// 'j' is an int here, where the flangers have a float cutoff. Truncation means 0.9 stores stage
// setting 0, which is 4 all-passes, and 2.0 stores 2, which is 8.
constexpr FxField<PhaserData> phaserFields[] {
    { '0', &PhaserData::ctrlSeqTrack }, { 'a', &PhaserData::power },          { 'i', &PhaserData::waveform },
    { 'j', &PhaserData::stages },       { 'k', &PhaserData::invertFeedback }, { 'l', &PhaserData::syncOn },
    { 'm', &PhaserData::clockType },    { 'n', &PhaserData::syncDivision },   { 'c', &PhaserData::rate },
    { 'd', &PhaserData::center },       { 'e', &PhaserData::depth },          { 'f', &PhaserData::feedback },
    { 'g', &PhaserData::width },        { 'h', &PhaserData::mix },
};

// The three switches take 'i' to 'k', and there are no sync rows, so 'l' to 'n' are refused.
constexpr FxField<DuCombData> duCombFields[] {
    { '0', &DuCombData::ctrlSeqTrack }, { 'a', &DuCombData::power },         { 'i', &DuCombData::longRange1 },
    { 'j', &DuCombData::longRange2 },   { 'k', &DuCombData::crossFeedback }, { 'c', &DuCombData::time1 },
    { 'd', &DuCombData::time2 },        { 'e', &DuCombData::feedback },      { 'f', &DuCombData::tone },
    { 'g', &DuCombData::outGain },      { 'h', &DuCombData::mix },
};

// The rows are not in letter order, which does no harm because the lookup compares letters and
// ignores position. Letters must stay unique, though, as a second row with the same letter would
// never be reached. dispTrigger has no row: it is a signal between engine and panel, not a
// setting.
constexpr FxField<TrePanData> trePanFields[] {
    { '0', &TrePanData::ctrlSeqTrack }, { 'a', &TrePanData::power },        { 'i', &TrePanData::syncOn },
    { 'j', &TrePanData::clockType },    { 'h', &TrePanData::waveform },     { 'c', &TrePanData::rate },
    { 'k', &TrePanData::syncDivision }, { 'd', &TrePanData::depth },        { 'e', &TrePanData::shape },
    { 'g', &TrePanData::lrOffset },     { 'f', &TrePanData::shapeCurve },   { 'l', &TrePanData::outGain },
};
} // namespace FxLetterTables

bool decodeRecordField (ChorusData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    // The table is passed by reference to an array, so its length is deduced and a new row needs
    // no change here.
    return decodeFxFields (r, FxLetterTables::chorusFields, letter, id, value);
}

bool decodeRecordField (TriChorusData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::triChorusFields, letter, id, value);
}

bool decodeRecordField (VibratoData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::vibratoFields, letter, id, value);
}

bool decodeRecordField (FlangerData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::flangerFields, letter, id, value);
}

bool decodeRecordField (BbpFlangerData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::bbpFlangerFields, letter, id, value);
}

bool decodeRecordField (PhaserData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::phaserFields, letter, id, value);
}

bool decodeRecordField (DuCombData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::duCombFields, letter, id, value);
}

bool decodeRecordField (TrePanData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::trePanFields, letter, id, value);
}
