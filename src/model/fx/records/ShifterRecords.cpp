/*
 * Decodes pitch and frequency shifter properties into their records, each unit through its own
 * letter table.
 */
#include "model/fx/records/ShifterRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// 'c' is passed on unscaled, so a value of 7 means seven semitones, while the other modulatable
// fields start from knob positions.
constexpr FxField<PchShifterData> pitchShifterFields[] {
    { '0', &PchShifterData::ctrlSeqTrack }, { 'a', &PchShifterData::power },     { 'c', &PchShifterData::semitones },
    { 'd', &PchShifterData::cents },        { 'e', &PchShifterData::grainSize }, { 'f', &PchShifterData::mix },
};

// 'f' is the overall mix in both shifters, which leaves shiftMix on 'g', out of sequence.
constexpr FxField<FreqShifterData> freqShifterFields[] {
    { '0', &FreqShifterData::ctrlSeqTrack }, { 'a', &FreqShifterData::power },    { 'c', &FreqShifterData::shiftFreq },
    { 'd', &FreqShifterData::lrOffset },     { 'e', &FreqShifterData::sideband }, { 'g', &FreqShifterData::shiftMix },
    { 'f', &FreqShifterData::mix },
};
} // namespace FxLetterTables

bool decodeRecordField (PchShifterData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::pitchShifterFields, letter, id, value);
}

bool decodeRecordField (FreqShifterData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::freqShifterFields, letter, id, value);
}
