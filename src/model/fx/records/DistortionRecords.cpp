/*
 * Maps the field letters of the distortion family's properties to record members, one table and
 * one decoder overload per unit. The records have no common base, so every table also lists the
 * control sequencer track '0' and the power switch 'a', and a single call decodes any letter of a
 * unit. The letters are part of the stored property names, so changing one here would cut existing
 * states off from that field.
 */
#include "model/fx/records/DistortionRecords.h"

#include "model/fx/records/FxField.h"

namespace FxLetterTables
{
// The three display atomics have no entry: the engine writes them, and a property must not
// overwrite them.
constexpr FxField<LofiData> lofiFields[] {
    { '0', &LofiData::ctrlSeqTrack }, { 'a', &LofiData::power },      { 'i', &LofiData::crushMode },
    { 'g', &LofiData::hpCutoff },     { 'h', &LofiData::lpCutoff },   { 'c', &LofiData::sampleRate },
    { 'd', &LofiData::bitDepth },     { 'e', &LofiData::quality },    { 'f', &LofiData::mix },
};

// The letters do not line up with the lo-fi table: the high-pass cutoff is 'f' here and 'g' there,
// and the mix is 'e' here and 'f' there. An entry copied between tables needs its letter checked.
constexpr FxField<ClipData> clipFields[] {
    { '0', &ClipData::ctrlSeqTrack }, { 'a', &ClipData::power },    { 'h', &ClipData::clipMode },
    { 'f', &ClipData::hpCutoff },     { 'g', &ClipData::lpCutoff }, { 'c', &ClipData::drive },
    { 'd', &ClipData::outGain },      { 'e', &ClipData::mix },
};

// This unit has three tone bands in place of the two cutoffs, so 'f' selects the distortion mode
// instead of a cutoff.
constexpr FxField<OdDistData> odDistFields[] {
    { '0', &OdDistData::ctrlSeqTrack }, { 'a', &OdDistData::power },   { 'f', &OdDistData::distMode },
    { 'j', &OdDistData::toneLow },      { 'k', &OdDistData::toneMid }, { 'l', &OdDistData::toneHigh },
    { 'c', &OdDistData::drive },        { 'd', &OdDistData::outGain }, { 'e', &OdDistData::mix },
};

// 'f' and 'g' are the cutoffs as in the clipper, but there is no mode letter. dispDrive is left
// out because it is engine output.
constexpr FxField<WavefolderData> wavefolderFields[] {
    { '0', &WavefolderData::ctrlSeqTrack }, { 'a', &WavefolderData::power }, { 'f', &WavefolderData::hpCutoff },
    { 'g', &WavefolderData::lpCutoff },     { 'c', &WavefolderData::drive }, { 'd', &WavefolderData::outGain },
    { 'e', &WavefolderData::mix },
};

// With five sound controls on 'c' to 'g', the mix moves to 'g' and the cutoffs to 'j' and 'k'.
constexpr FxField<PulseModData> pulseModFields[] {
    { '0', &PulseModData::ctrlSeqTrack }, { 'a', &PulseModData::power },      { 'i', &PulseModData::rectMode },
    { 'j', &PulseModData::hpCutoff },     { 'k', &PulseModData::lpCutoff },   { 'c', &PulseModData::pulseWidth },
    { 'd', &PulseModData::train },        { 'e', &PulseModData::amp },        { 'f', &PulseModData::outGain },
    { 'g', &PulseModData::mix },
};

constexpr FxField<RingModData> ringModFields[] {
    { '0', &RingModData::ctrlSeqTrack }, { 'a', &RingModData::power },    { 'c', &RingModData::modFreq },
    { 'd', &RingModData::lrOffset },     { 'e', &RingModData::mix },
};
} // namespace FxLetterTables

// The type of r alone selects the overload, and with it the table, at compile time.
bool decodeRecordField (LofiData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::lofiFields, letter, id, value);
}

bool decodeRecordField (ClipData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::clipFields, letter, id, value);
}

bool decodeRecordField (OdDistData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::odDistFields, letter, id, value);
}

bool decodeRecordField (WavefolderData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::wavefolderFields, letter, id, value);
}

bool decodeRecordField (PulseModData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::pulseModFields, letter, id, value);
}

// Uses this family's table although the ring modulator's effect type, 42, stands apart at the end
// of the rack's numbering.
bool decodeRecordField (RingModData& r, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeFxFields (r, FxLetterTables::ringModFields, letter, id, value);
}
