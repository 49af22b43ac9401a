/*
 * Turns property changes in an effects ValueTree into fields of typed records, one per effect
 * unit. valueTreePropertyChanged reads a family character and unit digit from the property name,
 * findDecoder maps them to a member function, and that function hands the field letter, ID and
 * number to decodeRecordField with its own record. Rack properties take a separate path: one sets
 * the on switch, the other the order text that updateRackOrder parses. The paramChanged and
 * rackChanged flags record that something arrived.
 */
#include "model/fx/FxDataHandler.h"

#include "model/QoIdChars.h"
#include "model/fx/FxPropertyText.h"

#include <algorithm>

FxDataHandler::FxDataHandler() = default;

FxDataHandler::~FxDataHandler() = default;

// Switches to another tree and rebuilds the rack order from it. Binding comes first because
// updateRackOrder looks up the order text in boundTree.
void FxDataHandler::bindToFxTree (const juce::ValueTree& fxTree)
{
    bindToTree (fxTree);
    // updateRackOrder consults the tree only while rackState is empty, so without this reset the
    // previous tree's order would be parsed again and kept.
    rackState = {};
    updateRackOrder();
}

// The character at index 2 picks the path: B to J for effect units, Z for the rack, an underscore
// for the one name A0_0. A name starting with F_D2_ gives family D and unit 2, and so reaches
// handle3BandEqParams.
void FxDataHandler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Set before any test, so a property that no branch below decodes still counts as a change.
    paramChanged = true;

    const auto& name = property.toString();
    const auto family = qo::charAt (name, 2);

    if (family >= 'B' && family <= 'J')
    {
        // A family and digit without a table row give a null decoder, and the property is then
        // skipped before its value is converted.
        if (const auto decoder = findDecoder (family, qo::unitDigit (name)))
            (this->*decoder) (name, FxPropertyText::toNumber (tree[property]));
    }
    else if (family == 'Z')
    {
        const auto letter = qo::fieldLetter (name);

        if (letter == 'a')
        {
            rackOn = FxPropertyText::toNumber (tree[property]) > 0.5f;
        }
        else if (letter == 'b')
        {
            // The order is text, so it bypasses toNumber. rackState has to be set before the call,
            // which parses it.
            rackState = boundTree[property].toString();
            updateRackOrder();
        }
    }
    else if (family == '_' && name == "A0_0")
    {
        // The full name is compared as well, since other names could also have an underscore at
        // index 2.
        mainFilterTrack = FxPropertyText::toInt (tree[property].toString());
    }
}

// Passing a juce::ValueTree by value copies only a handle, so the replay works on the caller's
// tree data.
void FxDataHandler::loadStatesFromVt (juce::ValueTree vt)
{
    replayTree (vt);
}

// Parses the held order text, fetching it from the tree first if there is none. Both bindToFxTree
// and a rack order change end here.
void FxDataHandler::updateRackOrder()
{
    if (rackState.isEmpty())
        rackState = boundTree[rackOrderId].toString();

    rackOrder = parseFxRackOrder (rackState);
    // Raised on each call, even when the parsed order equals the one before.
    rackChanged = true;
}

// Keeps the tempo as given, but limits its inverse.
void FxDataHandler::setHostBpm (float bpm) noexcept
{
    hostBpm = bpm;
    // The floor of 10 prevents a division by zero and keeps the inverse at 0.1 or less: 120 gives
    // about 0.0083, while 0 and 5 both give 0.1. Below 10 the two members are therefore no longer
    // reciprocal.
    hostBpmInv = 1.0f / std::max (bpm, 10.0f);
}

// Looks a unit up by the two characters at index 2 and 3 of its head. Family E with unit 5 matches
// F_E5_ in the last row and returns handleRingModParams. A new unit needs a row with its own pair,
// as the first match wins.
FxDataHandler::Decoder FxDataHandler::findDecoder (juce::juce_wchar family, int unit) noexcept
{
    struct Row
    {
        const char* head;
        Decoder decode;
    };

    // The unit heads in FxId order, 1 to 42.
    static constexpr Row rows[] {
        { "F_B0_", &FxDataHandler::handleSmpDlParams },      { "F_B1_", &FxDataHandler::handleGrnDlParams },
        { "F_B2_", &FxDataHandler::handleResoDlParams },     { "F_B3_", &FxDataHandler::handleModDlParams },
        { "F_B4_", &FxDataHandler::handleMTapDlParams },     { "F_B5_", &FxDataHandler::handleFilterDlParams },
        { "F_C0_", &FxDataHandler::handleChorusParams },     { "F_C1_", &FxDataHandler::handleTriChorusParams },
        { "F_C2_", &FxDataHandler::handleVibratoParams },    { "F_C3_", &FxDataHandler::handleFlangerParams },
        { "F_C4_", &FxDataHandler::handleBbpFlangerParams }, { "F_C5_", &FxDataHandler::handlePhaserParams },
        { "F_C6_", &FxDataHandler::handleDuCombParams },     { "F_C7_", &FxDataHandler::handleTrePanParams },
        { "F_D0_", &FxDataHandler::handleBiquadParams },     { "F_D1_", &FxDataHandler::handleLadderParams },
        { "F_D2_", &FxDataHandler::handle3BandEqParams },    { "F_D3_", &FxDataHandler::handleFormantParams },
        { "F_D4_", &FxDataHandler::handleTiltEqParams },     { "F_E0_", &FxDataHandler::handleLofiParams },
        { "F_E1_", &FxDataHandler::handleClipParams },       { "F_E2_", &FxDataHandler::handleOdDistParams },
        { "F_E3_", &FxDataHandler::handleWavefolderParams }, { "F_E4_", &FxDataHandler::handlePulseModParams },
        { "F_F0_", &FxDataHandler::handlePchShifterParams }, { "F_F1_", &FxDataHandler::handleFreqShifterParams },
        { "F_G0_", &FxDataHandler::handleCompParams },       { "F_G1_", &FxDataHandler::handleGateParams },
        { "F_G2_", &FxDataHandler::handleEnvShaperParams },  { "F_G3_", &FxDataHandler::handleLimiterParams },
        { "F_H0_", &FxDataHandler::handleReverbParams },     { "F_H1_", &FxDataHandler::handleModVerbParams },
        { "F_H2_", &FxDataHandler::handleTremVerbParams },   { "F_I0_", &FxDataHandler::handleUtilityParams },
        { "F_I1_", &FxDataHandler::handleHaasParams },       { "F_I2_", &FxDataHandler::handleBassMonoParams },
        { "F_I3_", &FxDataHandler::handleScopeParams },      { "F_J0_", &FxDataHandler::handleTapeStopParams },
        { "F_J1_", &FxDataHandler::handleReverseParams },    { "F_J2_", &FxDataHandler::handleRptParams },
        { "F_J3_", &FxDataHandler::handleEnvTrigParams },    { "F_E5_", &FxDataHandler::handleRingModParams },
    };

    // The digit character becomes a number by subtracting '0', to compare with the int unit.
    for (const auto& row : rows)
        if ((juce::juce_wchar) row.head[2] == family && row.head[3] - '0' == unit)
            return row.decode;

    return nullptr;
}

// Takes the record as DelayDataBase, so one call serves the fields common to the delays. The
// result tells handleDelayParams whether the letter was taken.
bool FxDataHandler::handleDlGlbParams (DelayDataBase& record, juce::juce_wchar letter, const juce::String& id, float value)
{
    return decodeRecordField (record, letter, id, value);
}

// The delays: the shared letters first, then the record's own.

void FxDataHandler::handleSmpDlParams (const juce::String& id, float value)
{
    // The result is dropped because this delay has no second step for letters of its own.
    handleDlGlbParams (smpDl, qo::fieldLetter (id), id, value);
}

// Tries the shared fields, then the record's own if the letter was not taken. A letter used in
// both places would always go to the shared field, so a delay's own letters must differ from the
// shared ones.
template <typename Record>
void FxDataHandler::handleDelayParams (Record& record, const juce::String& id, float value)
{
    const auto letter = qo::fieldLetter (id);
    if (! handleDlGlbParams (record, letter, id, value))
        decodeRecordField (record, letter, id, value);
}

// Record is deduced from the member passed in, so the second step sees the full type rather than
// the base.
void FxDataHandler::handleGrnDlParams (const juce::String& id, float value) { handleDelayParams (grnDl, id, value); }
void FxDataHandler::handleResoDlParams (const juce::String& id, float value) { handleDelayParams (resoDl, id, value); }
void FxDataHandler::handleModDlParams (const juce::String& id, float value) { handleDelayParams (modDl, id, value); }
void FxDataHandler::handleMTapDlParams (const juce::String& id, float value) { handleDelayParams (mTapDl, id, value); }
void FxDataHandler::handleFilterDlParams (const juce::String& id, float value) { handleDelayParams (filterDl, id, value); }

// The reverbs: the letters all three share first, then the record's own.

template <typename Shared, typename Record>
void FxDataHandler::handleSharedThenOwnParams (Record& record, const juce::String& id, float value)
{
    const auto letter = qo::fieldLetter (id);
    // The cast yields a reference to the same object, so shared fields are written into record
    // itself and not into a copy. As with the delays, a shared letter hides an own one.
    if (! decodeRecordField (static_cast<Shared&> (record), letter, id, value))
        decodeRecordField (record, letter, id, value);
}

void FxDataHandler::handleReverbParams (const juce::String& id, float value)
{
    decodeRecordField (reverb, qo::fieldLetter (id), id, value);
}

// Shared must be named because it cannot be deduced from the arguments; Record follows from the
// member.
void FxDataHandler::handleModVerbParams (const juce::String& id, float value) { handleSharedThenOwnParams<ReverbData> (modVerb, id, value); }
void FxDataHandler::handleTremVerbParams (const juce::String& id, float value) { handleSharedThenOwnParams<ReverbData> (tremVerb, id, value); }

// Every other unit: its record's letters alone.

void FxDataHandler::handleChorusParams (const juce::String& id, float value) { decodeRecordField (chorus, qo::fieldLetter (id), id, value); }
// These units need a single step, so the result of decodeRecordField is ignored and a letter it
// does not take has no second try.
void FxDataHandler::handleTriChorusParams (const juce::String& id, float value) { decodeRecordField (triChorus, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleVibratoParams (const juce::String& id, float value) { decodeRecordField (vibrato, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleFlangerParams (const juce::String& id, float value) { decodeRecordField (flanger, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleBbpFlangerParams (const juce::String& id, float value) { decodeRecordField (bbpFlanger, qo::fieldLetter (id), id, value); }
void FxDataHandler::handlePhaserParams (const juce::String& id, float value) { decodeRecordField (phaser, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleDuCombParams (const juce::String& id, float value) { decodeRecordField (duComb, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleTrePanParams (const juce::String& id, float value) { decodeRecordField (trePan, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleBiquadParams (const juce::String& id, float value) { decodeRecordField (biquad, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleLadderParams (const juce::String& id, float value) { decodeRecordField (ladder, qo::fieldLetter (id), id, value); }
void FxDataHandler::handle3BandEqParams (const juce::String& id, float value) { decodeRecordField (threeBandEq, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleFormantParams (const juce::String& id, float value) { decodeRecordField (formant, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleTiltEqParams (const juce::String& id, float value) { decodeRecordField (tiltEq, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleLofiParams (const juce::String& id, float value) { decodeRecordField (lofi, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleClipParams (const juce::String& id, float value) { decodeRecordField (clip, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleOdDistParams (const juce::String& id, float value) { decodeRecordField (odDist, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleWavefolderParams (const juce::String& id, float value) { decodeRecordField (wavefolder, qo::fieldLetter (id), id, value); }
void FxDataHandler::handlePulseModParams (const juce::String& id, float value) { decodeRecordField (pulseMod, qo::fieldLetter (id), id, value); }
// Reached through the last row of findDecoder, apart from the other family E units; the lookup
// does not depend on row order.
void FxDataHandler::handleRingModParams (const juce::String& id, float value) { decodeRecordField (ringMod, qo::fieldLetter (id), id, value); }
void FxDataHandler::handlePchShifterParams (const juce::String& id, float value) { decodeRecordField (pchShifter, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleFreqShifterParams (const juce::String& id, float value) { decodeRecordField (freqShifter, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleCompParams (const juce::String& id, float value) { decodeRecordField (comp, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleGateParams (const juce::String& id, float value) { decodeRecordField (gate, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleEnvShaperParams (const juce::String& id, float value) { decodeRecordField (envShaper, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleLimiterParams (const juce::String& id, float value) { decodeRecordField (limiter, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleUtilityParams (const juce::String& id, float value) { decodeRecordField (utility, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleHaasParams (const juce::String& id, float value) { decodeRecordField (haas, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleBassMonoParams (const juce::String& id, float value) { decodeRecordField (bassMono, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleScopeParams (const juce::String& id, float value) { decodeRecordField (scope, qo::fieldLetter (id), id, value); }
// J is the last family valueTreePropertyChanged lets through, so a unit in a later family needs
// that range widened as well as a table row.
void FxDataHandler::handleTapeStopParams (const juce::String& id, float value) { decodeRecordField (tapeStop, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleReverseParams (const juce::String& id, float value) { decodeRecordField (reverse, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleRptParams (const juce::String& id, float value) { decodeRecordField (rpt, qo::fieldLetter (id), id, value); }
void FxDataHandler::handleEnvTrigParams (const juce::String& id, float value) { decodeRecordField (envTrig, qo::fieldLetter (id), id, value); }
