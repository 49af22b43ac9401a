/*
 * Builds the table that describes the effect records of FxDataHandler field by field, and the
 * checks that run from it. A row gives a property letter, the member it writes and the value that
 * member is constructed with; makeCase turns the rows of one record into closures that check
 * construction values, write letters one at a time, and write and verify a full set for a replay.
 * The closures take the model or tree as an argument and keep only copies of the rows, so one
 * table can serve many tests. buildCases lists the records, and allRecordCases builds that list
 * once.
 */
#include "FxModelTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace fxtest
{
// The letter '0' stands for the sequencer track and has no slot, so the slot argument is dropped
// for it: head F_C0_ gives F_C0_0, while letter c with slot 1 gives F_C0_c1.
juce::String propertyName (const std::string& head, char letter, int slot)
{
    if (letter == '0')
        return juce::String (head) + "0";
    return juce::String (head) + juce::String::charToString ((juce::juce_wchar) letter) + juce::String (slot);
}

namespace
{
// Builds the state a parameter is expected to have, including the derived isModulated flag. A
// source counts only when it is at least 1 and its depth is not zero: source 3 with depth 0 leaves
// the flag false, and source 3 with depth 0.25 sets it. Either pair is enough.
MyParam<float> makeParam (float value, int srcA = 0, float depthA = 0.0f, int srcB = 0, float depthB = 0.0f)
{
    MyParam<float> p;
    p.value = value;
    p.modSrcA = srcA;
    p.modDepthA = depthA;
    p.modSrcB = srcB;
    p.modDepthB = depthB;
    p.isModulated = (srcA >= 1 && depthA != 0.0f) || (srcB >= 1 && depthB != 0.0f);
    return p;
}

void expectParam (const MyParam<float>& actual, const MyParam<float>& expected, const juce::String& where)
{
    EXPECT_FLOAT_EQ (actual.value, expected.value) << where;
    EXPECT_EQ (actual.modSrcA, expected.modSrcA) << where;
    EXPECT_FLOAT_EQ (actual.modDepthA, expected.modDepthA) << where;
    EXPECT_EQ (actual.modSrcB, expected.modSrcB) << where;
    EXPECT_FLOAT_EQ (actual.modDepthB, expected.modDepthB) << where;
    EXPECT_EQ (actual.isModulated, expected.isModulated) << where;
}

// Works on any record type: the member pointer picks the record out of whichever model a closure
// is given. The closures capture the head, pointer and rows by value, because the parameters here
// are gone by the time a test calls them. A row left out of the list is unknown to all of them, so
// a new record field needs its row to be tested.
template <typename Rec>
RecordCase makeCase (std::string head, Rec FxDataHandler::*record, std::vector<Field<Rec>> fields)
{
    RecordCase c;
    c.head = head;
    for (const auto& f : fields)
        c.letters += f.letter;

    // Returns a copy of the row. An unknown letter is reported as a failure and the first row is
    // used instead, so the caller can run on; that needs a list with at least one row.
    auto find = [fields] (char letter) {
        for (const auto& f : fields)
            if (f.letter == letter)
                return f;
        ADD_FAILURE() << "no field " << letter;
        return fields.front();
    };

    // Compares each field with its row, choosing the comparison by the member's type, since
    // initial is a plain number for all of them: a bool is true for any non-zero number, an int
    // takes the cast value, and a parameter is expected with no sources or depths. The letter to
    // skip leaves out the field a test has just written.
    c.expectInitial = [head, record, fields] (const FxDataHandler& h, char skipLetter) {
        const Rec& r = h.*record;
        for (const auto& f : fields)
        {
            if (f.letter == skipLetter)
                continue;
            const auto where = propertyName (head, f.letter) + " keeps its construction value";
            std::visit ([&] (auto m) {
                using T = std::decay_t<decltype (r.*m)>;
                if constexpr (std::is_same_v<T, MyParam<float>>)
                    expectParam (r.*m, makeParam ((float) f.initial), where);
                else if constexpr (std::is_same_v<T, bool>)
                    EXPECT_EQ (r.*m, f.initial != 0.0) << where;
                else if constexpr (std::is_same_v<T, int>)
                    EXPECT_EQ (r.*m, (int) f.initial) << where;
                else
                    EXPECT_FLOAT_EQ (r.*m, (float) f.initial) << where;
            },
                        f.member);
        }
    };

    // Writes one letter in several forms, checks the field after each write, and then checks that
    // the others still hold their construction values. The record must therefore be fresh for each
    // letter, or an earlier letter's result would fail that last check. The copy of expectInitial
    // is taken here, so the assignment above has to come first.
    c.exerciseLetter = [head, record, find, expectInitial = c.expectInitial] (FxDataHandler& h, juce::ValueTree& unit, char letter) {
        const auto f = find (letter);
        const Rec& r = h.*record;

        // The unit tree must be one the model listens to, as nothing else here carries the write
        // across to the record. The returned text serves as the failure message.
        auto write = [&] (int slot, const juce::var& v) {
            const auto id = propertyName (head, letter, slot);
            unit.setProperty (id, v, nullptr);
            return id + " = " + v.toString();
        };

        std::visit ([&] (auto m) {
            using T = std::decay_t<decltype (r.*m)>;
            if constexpr (std::is_same_v<T, MyParam<float>>)
            {
                // Slots 0 to 4 are the value, source A, depth A, source B and depth B. Each write
                // adds to the ones before, so the expected parameter grows by one argument per
                // step and a slot that disturbed another would show.
                auto where = write (0, 0.77);
                expectParam (r.*m, makeParam (0.77f), where);
                where = write (1, 3.9);
                // Source 3.9 is cut to 3. The depth is still zero, so isModulated stays false
                // until the next write.
                expectParam (r.*m, makeParam (0.77f, 3), where);
                where = write (2, 0.25);
                expectParam (r.*m, makeParam (0.77f, 3, 0.25f), where);
                where = write (3, 5);
                expectParam (r.*m, makeParam (0.77f, 3, 0.25f, 5), where);
                where = write (4, -0.5);
                expectParam (r.*m, makeParam (0.77f, 3, 0.25f, 5, -0.5f), where);
                where = write (7, 9.0);
                expectParam (r.*m, makeParam (0.77f, 3, 0.25f, 5, -0.5f), where + " (no such slot)");
                where = write (1, 0);
                // Clearing source A keeps its depth of 0.25, and the flag stays true because
                // source B with depth -0.5 still modulates.
                expectParam (r.*m, makeParam (0.77f, 0, 0.25f, 5, -0.5f), where);
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                // Alternating results, so that every write is seen; plain fields ignore the slot digit.
                const std::tuple<int, juce::var, bool> cases[] { { 0, 0.51, true }, { 0, 0.5, false }, { 0, "1", true },
                                                                 { 3, 0.0, false }, { 0, "0.9 dB", true } };
                // 0.5 is still off and 0.51 is on. Text is read by its leading number, so "0.9 dB"
                // counts as 0.9 and switches on.
                for (const auto& [slot, v, expected] : cases)
                {
                    const auto where = write (slot, v);
                    EXPECT_EQ (r.*m, expected) << where;
                }
            }
            else if constexpr (std::is_same_v<T, int>)
            {
                // Fractions are cut towards zero, not rounded down: -0.5 gives 0 and -3.9 gives
                // -3. Text gives its leading number, 12 for "12abc", and 0 when it has none.
                const std::tuple<int, juce::var, int> cases[] { { 0, 2.7, 2 }, { 0, -0.5, 0 }, { 4, -3.9, -3 },
                                                                { 0, "12abc", 12 }, { 0, "x", 0 } };
                for (const auto& [slot, v, expected] : cases)
                {
                    const auto where = write (slot, v);
                    EXPECT_EQ (r.*m, expected) << where;
                }
            }
            else
            {
                // A plain float is stored as written, with no limit to the range 0 to 1, so -7.5
                // must come back as -7.5.
                const std::tuple<int, juce::var, float> cases[] { { 0, 0.123, 0.123f }, { 0, -7.5, -7.5f }, { 2, "0.25x", 0.25f } };
                for (const auto& [slot, v, expected] : cases)
                {
                    const auto where = write (slot, v);
                    EXPECT_FLOAT_EQ (r.*m, expected) << where;
                }
            }
        },
                    f.member);

        // Catches a letter that writes into a neighbouring field as well as its own.
        expectInitial (h, letter);
    };

    // Fills a unit tree with one value per property and takes no model, so the caller can replay
    // the tree afterwards. The expected results are in expectDistinct, which repeats these sums;
    // the two have to be changed together.
    c.writeDistinct = [head, fields] (juce::ValueTree& unit) {
        for (const auto& f : fields)
        {
            std::visit ([&] (auto m) {
                using T = typename std::decay_t<decltype (std::declval<Rec&>().*m)>;
                if constexpr (std::is_same_v<T, MyParam<float>>)
                {
                    // The array index is the slot number. The four modulation numbers differ from
                    // each other, so two swapped slots would show. A value constructed as 1 is
                    // written as 1.25, which means the model has to store it without clamping.
                    const double slots[] { f.initial + 0.25, 2, 0.5, 4, -0.25 };
                    for (int s = 0; s < 5; ++s)
                        unit.setProperty (propertyName (head, f.letter, s), slots[s], nullptr);
                }
                else if constexpr (std::is_same_v<T, bool>)
                    unit.setProperty (propertyName (head, f.letter), f.initial != 0.0 ? 0 : 1, nullptr);
                else if constexpr (std::is_same_v<T, int>)
                    unit.setProperty (propertyName (head, f.letter), 3.6, nullptr);
                else
                    unit.setProperty (propertyName (head, f.letter), f.initial + 0.25, nullptr);
            },
                        f.member);
        }
    };

    // The counterpart of writeDistinct: floats are 0.25 above their construction value, bools are
    // flipped, and 3.6 arrives in an int as 3. Both sources are at least 1 with non-zero depths,
    // so isModulated is expected to be true for parameters.
    c.expectDistinct = [head, record, fields] (const FxDataHandler& h) {
        const Rec& r = h.*record;
        for (const auto& f : fields)
        {
            const auto where = propertyName (head, f.letter) + " replayed";
            std::visit ([&] (auto m) {
                using T = std::decay_t<decltype (r.*m)>;
                if constexpr (std::is_same_v<T, MyParam<float>>)
                    expectParam (r.*m, makeParam ((float) (f.initial + 0.25), 2, 0.5f, 4, -0.25f), where);
                else if constexpr (std::is_same_v<T, bool>)
                    EXPECT_EQ (r.*m, f.initial == 0.0) << where;
                else if constexpr (std::is_same_v<T, int>)
                    EXPECT_EQ (r.*m, 3) << where;
                else
                    EXPECT_FLOAT_EQ (r.*m, (float) (f.initial + 0.25)) << where;
            },
                        f.member);
        }
    };

    return c;
}

// The rows the delays have in common. Only the starting lrOffset differs between them, 0.59 for
// mTapDl and 0.5 for the others, so it is passed in. Letters are case-sensitive: 'a' is power and
// 'A' is reverse. Letters added to this list must stay clear of the ones the single delays append,
// because find stops at the first match.
template <typename Rec>
std::vector<Field<Rec>> delayFields (double lrOffset)
{
    return {
        { '0', &Rec::ctrlSeqTrack, 0 },  { 'a', &Rec::power, 1 },        { 'd', &Rec::crossFeedback, 0 },
        { 'e', &Rec::swapChannels, 0 },  { 'n', &Rec::rampedSwitch, 0 }, { 'o', &Rec::invertFeedback, 0 },
        { 'A', &Rec::reverse, 0 },       { 'h', &Rec::syncOn, 1 },       { 'i', &Rec::clockType, 2 },
        { 'j', &Rec::syncDivision, 4 },  { 'k', &Rec::time, 0.5 },       { 'c', &Rec::lrOffset, lrOffset },
        { 'l', &Rec::feedback, 5.0 / 12.0 }, { 'f', &Rec::hpCutoff, 0 },  { 'g', &Rec::lpCutoff, 0.8616 },
        { 'm', &Rec::mix, 0.3 },         { 'u', &Rec::inputGain, 0.91 },  { 'w', &Rec::duckSens, 0 },
        { 'x', &Rec::duckRelease, 0.5 },
    };
}

template <typename Rec>
std::vector<Field<Rec>> reverbFields()
{
    return {
        { '0', &Rec::ctrlSeqTrack, 0 }, { 'a', &Rec::power, 1 },   { 'c', &Rec::preDelay, 0 },
        { 'd', &Rec::hiDamp, 0.5 },     { 'e', &Rec::outGain, 0.5 }, { 'f', &Rec::hpCutoff, 0 },
        { 'g', &Rec::lpCutoff, 1 },     { 'h', &Rec::mix, 0.3 },   { 'i', &Rec::decay, 0.35 },
        { 'k', &Rec::duckSens, 0 },     { 'l', &Rec::duckRelease, 0.5 },
    };
}

// Takes the left list by value and appends to that copy, so shared rows come before a unit's own
// and no caller's list is changed.
template <typename Rec>
std::vector<Field<Rec>> operator+ (std::vector<Field<Rec>> a, const std::vector<Field<Rec>>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The sequencer track and power rows, with power on at construction. The delay and reverb lists
// carry these two themselves, so this must not be added to them.
template <typename Rec>
std::vector<Field<Rec>> unitFields()
{
    return { { '0', &Rec::ctrlSeqTrack, 0 }, { 'a', &Rec::power, 1 } };
}

// The numbers are written out here rather than read from the model, so they are an independent
// statement of what its construction must produce; changing a default there means changing the row
// here. Within a record the order of rows has no effect on the checks, as they go by letter.
std::vector<RecordCase> buildCases()
{
    using H = FxDataHandler;
    std::vector<RecordCase> cases;

    cases.push_back (makeCase ("F_B0_", &H::smpDl, delayFields<SmpDlData> (0.5)));
    // Letters from p onwards are reused by the delays for their own fields: p is a pitch here, a
    // note in resoDl, a rate in modDl and a time spread in mTapDl.
    cases.push_back (makeCase ("F_B1_", &H::grnDl, delayFields<GrnDlData> (0.5) + std::vector<Field<GrnDlData>> {
        { 't', &GrnDlData::grainOn, 1 },   { 'y', &GrnDlData::grainPlace, 0 },  { 'p', &GrnDlData::grainPitch, 0 },
        { 'q', &GrnDlData::grainFine, 0.5 }, { 'r', &GrnDlData::grainLength, 0.5 }, { 's', &GrnDlData::grainRandom, 0 } }));
    cases.push_back (makeCase ("F_B2_", &H::resoDl, delayFields<ResoDlData> (0.5) + std::vector<Field<ResoDlData>> {
        { 't', &ResoDlData::resoOn, 1 },     { 'p', &ResoDlData::resoNote, 36 }, { 'q', &ResoDlData::resoFine, 0.5 },
        { 'r', &ResoDlData::resoDecay, 0.5 }, { 's', &ResoDlData::resoColor, 0.8 } }));
    cases.push_back (makeCase ("F_B3_", &H::modDl, delayFields<ModDlData> (0.5) + std::vector<Field<ModDlData>> {
        { 'p', &ModDlData::modRate, 0.367313 }, { 'q', &ModDlData::modDepth, 0.5 }, { 'r', &ModDlData::modWidth, 0.5 } }));
    cases.push_back (makeCase ("F_B4_", &H::mTapDl, delayFields<MTapDlData> (0.59) + std::vector<Field<MTapDlData>> {
        { 'p', &MTapDlData::timeSpread, 0.1 } }));
    cases.push_back (makeCase ("F_B5_", &H::filterDl, delayFields<FilterDlData> (0.5) + std::vector<Field<FilterDlData>> {
        { 'p', &FilterDlData::filterCenter, 0.5253 }, { 'q', &FilterDlData::filterWidth, 0.905 }, { 'r', &FilterDlData::filterGain, 0.5 } }));

    // A letter has no fixed meaning across this family. Here k is invertFeedback and l is
    // lpCutoff, while in vibrato k is lpCutoff; copying rows from one unit to another without
    // checking each letter would test the wrong field.
    cases.push_back (makeCase ("F_C0_", &H::chorus, unitFields<ChorusData>() + std::vector<Field<ChorusData>> {
        { 'i', &ChorusData::waveform, 0 }, { 'j', &ChorusData::hpCutoff, 0.1033 }, { 'l', &ChorusData::lpCutoff, 0.96731 },
        { 'k', &ChorusData::invertFeedback, 0 }, { 'c', &ChorusData::rate, 0.738 }, { 'd', &ChorusData::delay, 0.25 },
        { 'e', &ChorusData::depth, 0.4 }, { 'f', &ChorusData::feedback, 0 }, { 'g', &ChorusData::width, 1 },
        { 'h', &ChorusData::mix, 1 } }));
    cases.push_back (makeCase ("F_C1_", &H::triChorus, unitFields<TriChorusData>() + std::vector<Field<TriChorusData>> {
        { 'j', &TriChorusData::hpCutoff, 0.234 }, { 'l', &TriChorusData::lpCutoff, 0.674 },
        { 'c', &TriChorusData::depthLeft, 0.5 }, { 'd', &TriChorusData::depthCenter, 0.5 },
        { 'e', &TriChorusData::depthRight, 0.5 }, { 'f', &TriChorusData::rate, 0.7 }, { 'g', &TriChorusData::width, 1 },
        { 'h', &TriChorusData::mix, 1 } }));
    cases.push_back (makeCase ("F_C2_", &H::vibrato, unitFields<VibratoData>() + std::vector<Field<VibratoData>> {
        { 'j', &VibratoData::hpCutoff, 0 }, { 'k', &VibratoData::lpCutoff, 1 }, { 'c', &VibratoData::rate, 0.5 },
        { 'd', &VibratoData::depth, 0.35 }, { 'e', &VibratoData::width, 0 }, { 'f', &VibratoData::outGain, 0.5 } }));
    // The waveform starts at 1 here, not at 0 as in chorus, bbpFlanger and phaser.
    cases.push_back (makeCase ("F_C3_", &H::flanger, unitFields<FlangerData>() + std::vector<Field<FlangerData>> {
        { 'i', &FlangerData::waveform, 1 }, { 'j', &FlangerData::hpCutoff, 0.2 }, { 'k', &FlangerData::invertFeedback, 0 },
        { 'l', &FlangerData::syncOn, 0 }, { 'm', &FlangerData::clockType, 0 }, { 'n', &FlangerData::syncDivision, 8 },
        { 'c', &FlangerData::rate, 0.3 }, { 'd', &FlangerData::delay, 0.5 }, { 'e', &FlangerData::depth, 0.9 },
        { 'f', &FlangerData::feedback, 0.7 }, { 'g', &FlangerData::width, 0 }, { 'h', &FlangerData::mix, 1 } }));
    cases.push_back (makeCase ("F_C4_", &H::bbpFlanger, unitFields<BbpFlangerData>() + std::vector<Field<BbpFlangerData>> {
        { 'i', &BbpFlangerData::waveform, 0 }, { 'j', &BbpFlangerData::hpCutoff, 0 }, { 'k', &BbpFlangerData::invertFeedback, 0 },
        { 'l', &BbpFlangerData::syncOn, 0 }, { 'm', &BbpFlangerData::clockType, 0 }, { 'n', &BbpFlangerData::syncDivision, 8 },
        { 'c', &BbpFlangerData::rate, 0.2 }, { 'd', &BbpFlangerData::depth, 0.5 }, { 'e', &BbpFlangerData::feedback, 0.7 },
        { 'f', &BbpFlangerData::width, 0 }, { 'g', &BbpFlangerData::outGain, 0.5 }, { 'h', &BbpFlangerData::mix, 0.5 } }));
    cases.push_back (makeCase ("F_C5_", &H::phaser, unitFields<PhaserData>() + std::vector<Field<PhaserData>> {
        { 'i', &PhaserData::waveform, 0 }, { 'j', &PhaserData::stages, 0 }, { 'k', &PhaserData::invertFeedback, 0 },
        { 'l', &PhaserData::syncOn, 0 }, { 'm', &PhaserData::clockType, 0 }, { 'n', &PhaserData::syncDivision, 8 },
        { 'c', &PhaserData::rate, 0.41 }, { 'd', &PhaserData::center, 0.481 }, { 'e', &PhaserData::depth, 0.8 },
        { 'f', &PhaserData::feedback, 0.15 }, { 'g', &PhaserData::width, 0 }, { 'h', &PhaserData::mix, 1 } }));
    cases.push_back (makeCase ("F_C6_", &H::duComb, unitFields<DuCombData>() + std::vector<Field<DuCombData>> {
        { 'i', &DuCombData::longRange1, 0 }, { 'j', &DuCombData::longRange2, 0 }, { 'k', &DuCombData::crossFeedback, 0 },
        { 'c', &DuCombData::time1, 0.3 }, { 'd', &DuCombData::time2, 0.3 }, { 'e', &DuCombData::feedback, 0.5 },
        { 'f', &DuCombData::tone, 0.5 }, { 'g', &DuCombData::outGain, 0.5 }, { 'h', &DuCombData::mix, 0.5 } }));
    // syncOn is on at construction, unlike in the flangers and the phaser, so writeDistinct turns
    // it off.
    cases.push_back (makeCase ("F_C7_", &H::trePan, unitFields<TrePanData>() + std::vector<Field<TrePanData>> {
        { 'i', &TrePanData::syncOn, 1 }, { 'j', &TrePanData::clockType, 0 }, { 'h', &TrePanData::waveform, 0 },
        { 'c', &TrePanData::rate, 0.5 }, { 'k', &TrePanData::syncDivision, 4 }, { 'd', &TrePanData::depth, 1 },
        { 'e', &TrePanData::shape, 0 }, { 'g', &TrePanData::lrOffset, 0 }, { 'f', &TrePanData::shapeCurve, 0 },
        { 'l', &TrePanData::outGain, 0.5 } }));

    cases.push_back (makeCase ("F_D0_", &H::biquad, unitFields<BiquadData>() + std::vector<Field<BiquadData>> {
        { 'f', &BiquadData::filterType, 0 }, { 'c', &BiquadData::cutoff, 0.5 }, { 'd', &BiquadData::q, 0.5 },
        { 'e', &BiquadData::gain, 0.5 } }));
    cases.push_back (makeCase ("F_D1_", &H::ladder, unitFields<LadderData>() + std::vector<Field<LadderData>> {
        { 'f', &LadderData::filterMode, 0 }, { 'g', &LadderData::modeB, 0 }, { 'h', &LadderData::smooth, 0.3 },
        { 'c', &LadderData::cutoff, 1 }, { 'd', &LadderData::resonance, 0 }, { 'e', &LadderData::drive, 0 } }));
    // The rows run from band 3 down to band 1, but the letters count upwards: c, d, e are freq1 to
    // freq3 and f, g, h are gain1 to gain3.
    cases.push_back (makeCase ("F_D2_", &H::threeBandEq, unitFields<ThreeBandEqData>() + std::vector<Field<ThreeBandEqData>> {
        { 'i', &ThreeBandEqData::hpCutoff, 0 }, { 'j', &ThreeBandEqData::lpCutoff, 1 },
        { 'e', &ThreeBandEqData::freq3, 0.5 }, { 'h', &ThreeBandEqData::gain3, 0.5 },
        { 'd', &ThreeBandEqData::freq2, 0.5 }, { 'g', &ThreeBandEqData::gain2, 0.5 },
        { 'c', &ThreeBandEqData::freq1, 0.5 }, { 'f', &ThreeBandEqData::gain1, 0.5 } }));
    // The three morph vowels start at different values, 0, 1 and 3, so a mix-up between the
    // members would show in the construction check.
    cases.push_back (makeCase ("F_D3_", &H::formant, unitFields<FormantData>() + std::vector<Field<FormantData>> {
        { 'g', &FormantData::morphOn, 0 }, { 'h', &FormantData::vowelMode, 0 }, { 'c', &FormantData::vowel, 0 },
        { 'd', &FormantData::smooth, 0.5 }, { 'e', &FormantData::outGain, 0.5 }, { 'f', &FormantData::mix, 1 },
        { 'l', &FormantData::morph, 0 }, { 'i', &FormantData::morphVowel1, 0 }, { 'j', &FormantData::morphVowel2, 1 },
        { 'k', &FormantData::morphVowel3, 3 } }));
    cases.push_back (makeCase ("F_D4_", &H::tiltEq, unitFields<TiltEqData>() + std::vector<Field<TiltEqData>> {
        { 'f', &TiltEqData::hpCutoff, 0 }, { 'g', &TiltEqData::lpCutoff, 1 }, { 'c', &TiltEqData::center, 0.5 },
        { 'd', &TiltEqData::tilt, 0.5 }, { 'e', &TiltEqData::q, 0.5 } }));

    cases.push_back (makeCase ("F_E0_", &H::lofi, unitFields<LofiData>() + std::vector<Field<LofiData>> {
        { 'i', &LofiData::crushMode, 0 }, { 'g', &LofiData::hpCutoff, 0 }, { 'h', &LofiData::lpCutoff, 1 },
        { 'c', &LofiData::sampleRate, 1 }, { 'd', &LofiData::bitDepth, 1 }, { 'e', &LofiData::quality, 1 },
        { 'f', &LofiData::mix, 1 } }));
    cases.push_back (makeCase ("F_E1_", &H::clip, unitFields<ClipData>() + std::vector<Field<ClipData>> {
        { 'h', &ClipData::clipMode, 0 }, { 'f', &ClipData::hpCutoff, 0 }, { 'g', &ClipData::lpCutoff, 1 },
        { 'c', &ClipData::drive, 0 }, { 'd', &ClipData::outGain, 0.5 }, { 'e', &ClipData::mix, 1 } }));
    cases.push_back (makeCase ("F_E2_", &H::odDist, unitFields<OdDistData>() + std::vector<Field<OdDistData>> {
        { 'f', &OdDistData::distMode, 0 }, { 'j', &OdDistData::toneLow, 0.5 }, { 'k', &OdDistData::toneMid, 0.5 },
        { 'l', &OdDistData::toneHigh, 0.5 }, { 'c', &OdDistData::drive, 0 }, { 'd', &OdDistData::outGain, 0.5 },
        { 'e', &OdDistData::mix, 1 } }));
    cases.push_back (makeCase ("F_E3_", &H::wavefolder, unitFields<WavefolderData>() + std::vector<Field<WavefolderData>> {
        { 'f', &WavefolderData::hpCutoff, 0 }, { 'g', &WavefolderData::lpCutoff, 1 }, { 'c', &WavefolderData::drive, 0 },
        { 'd', &WavefolderData::outGain, 0.5 }, { 'e', &WavefolderData::mix, 1 } }));
    cases.push_back (makeCase ("F_E4_", &H::pulseMod, unitFields<PulseModData>() + std::vector<Field<PulseModData>> {
        { 'i', &PulseModData::rectMode, 0 }, { 'j', &PulseModData::hpCutoff, 0.1033 }, { 'k', &PulseModData::lpCutoff, 0.96731 },
        { 'c', &PulseModData::pulseWidth, 0.5 }, { 'd', &PulseModData::train, 0.5 }, { 'e', &PulseModData::amp, 0.8 },
        { 'f', &PulseModData::outGain, 0.5 }, { 'g', &PulseModData::mix, 1 } }));

    cases.push_back (makeCase ("F_F0_", &H::pchShifter, unitFields<PchShifterData>() + std::vector<Field<PchShifterData>> {
        { 'c', &PchShifterData::semitones, 0 }, { 'd', &PchShifterData::cents, 0.5 },
        { 'e', &PchShifterData::grainSize, 0.5 }, { 'f', &PchShifterData::mix, 1 } }));
    cases.push_back (makeCase ("F_F1_", &H::freqShifter, unitFields<FreqShifterData>() + std::vector<Field<FreqShifterData>> {
        { 'c', &FreqShifterData::shiftFreq, 0.5 }, { 'd', &FreqShifterData::lrOffset, 0.5 },
        { 'e', &FreqShifterData::sideband, 0.5 }, { 'g', &FreqShifterData::shiftMix, 1 }, { 'f', &FreqShifterData::mix, 1 } }));

    // Rows cover only what a property letter writes, so comp's dispGain and level history are
    // absent; the construction test in FxDataHandlerTest reads those directly.
    cases.push_back (makeCase ("F_G0_", &H::comp, unitFields<CompData>() + std::vector<Field<CompData>> {
        { 'i', &CompData::autoGain, 0 }, { 'c', &CompData::threshold, 0.8728 }, { 'd', &CompData::ratio, 0.552 },
        { 'e', &CompData::outGain, 0.5 }, { 'f', &CompData::mix, 1 }, { 'g', &CompData::attack, 0.15 },
        { 'h', &CompData::release, 0.43 } }));
    cases.push_back (makeCase ("F_G1_", &H::gate, unitFields<GateData>() + std::vector<Field<GateData>> {
        { 'c', &GateData::threshold, 0.5 }, { 'd', &GateData::ratio, 0.5 }, { 'e', &GateData::attack, 0.03 },
        { 'f', &GateData::release, 0.5 } }));
    cases.push_back (makeCase ("F_G2_", &H::envShaper, unitFields<EnvShaperData>() + std::vector<Field<EnvShaperData>> {
        { 'c', &EnvShaperData::attack, 0.5 }, { 'd', &EnvShaperData::sustain, 0.5 }, { 'e', &EnvShaperData::mix, 1 } }));
    cases.push_back (makeCase ("F_G3_", &H::limiter, unitFields<LimiterData>() + std::vector<Field<LimiterData>> {
        { 'c', &LimiterData::threshold, 0.84 }, { 'e', &LimiterData::release, 0.7 }, { 'd', &LimiterData::inGain, 0.5 } }));

    // Uses the shared rows as they stand, which is why F_H0_m0 is an ignored name while F_H1_m0
    // sets modMode.
    cases.push_back (makeCase ("F_H0_", &H::reverb, reverbFields<ReverbData>()));
    cases.push_back (makeCase ("F_H1_", &H::modVerb, reverbFields<ModVerbData>() + std::vector<Field<ModVerbData>> {
        { 'm', &ModVerbData::modMode, 0 }, { 'n', &ModVerbData::modRate, 0.3 }, { 'o', &ModVerbData::modDepth, 0.3 } }));
    cases.push_back (makeCase ("F_H2_", &H::tremVerb, reverbFields<TremVerbData>() + std::vector<Field<TremVerbData>> {
        { 'm', &TremVerbData::tremMode, 0 }, { 'q', &TremVerbData::syncOn, 0 }, { 'r', &TremVerbData::clockType, 0 },
        { 'p', &TremVerbData::syncDivision, 4 }, { 'n', &TremVerbData::tremRate, 0.5 }, { 'o', &TremVerbData::tremDepth, 0.5 } }));

    cases.push_back (makeCase ("F_I0_", &H::utility, unitFields<UtilityData>() + std::vector<Field<UtilityData>> {
        { 'c', &UtilityData::gain, 0.5 }, { 'd', &UtilityData::pan, 0.5 }, { 'e', &UtilityData::width, 0.5 } }));
    cases.push_back (makeCase ("F_I1_", &H::haas, unitFields<HaasData>() + std::vector<Field<HaasData>> {
        { 'c', &HaasData::haasOffset, 0.5 } }));
    cases.push_back (makeCase ("F_I2_", &H::bassMono, unitFields<BassMonoData>() + std::vector<Field<BassMonoData>> {
        { 'c', &BassMonoData::monoFreq, 0.5 }, { 'd', &BassMonoData::bassGain, 0.5 } }));
    // The scope has no sequencer track, so unitFields is not used and its power row is written
    // out. That makes 'a' the first row.
    cases.push_back (makeCase ("F_I3_", &H::scope, std::vector<Field<ScopeData>> {
        { 'a', &ScopeData::power, 1 }, { 'c', &ScopeData::source, 0 } }));

    cases.push_back (makeCase ("F_J0_", &H::tapeStop, unitFields<TapeStopData>() + std::vector<Field<TapeStopData>> {
        { 'f', &TapeStopData::syncOn, 0 }, { 'c', &TapeStopData::time, 0.5 }, { 'd', &TapeStopData::syncDivision, 4 },
        { 'e', &TapeStopData::trigger, 0 }, { 'g', &TapeStopData::clockType, 0 } }));
    // Two units share the type ReverseData, so one set of rows serves both and only the head and
    // the member pointer change. A field added to ReverseData needs a single row here.
    for (const auto& [head, record] : { std::pair { "F_J1_", &H::reverse }, std::pair { "F_J2_", &H::rpt } })
    {
        cases.push_back (makeCase (head, record, unitFields<ReverseData>() + std::vector<Field<ReverseData>> {
            { 'f', &ReverseData::syncOn, 0 }, { 'c', &ReverseData::time, 0.4 }, { 'd', &ReverseData::syncDivision, 2 },
            { 'g', &ReverseData::clockType, 0 }, { 'e', &ReverseData::trigger, 0 }, { 'h', &ReverseData::playSpeed, 0.5 },
            { 'i', &ReverseData::volume, 0.5 }, { 'j', &ReverseData::mix, 1 }, { 'm', &ReverseData::pan, 0.5 },
            { 'k', &ReverseData::lpCutoff, 1 }, { 'l', &ReverseData::hpCutoff, 0 } }));
    }
    cases.push_back (makeCase ("F_J3_", &H::envTrig, unitFields<EnvTrigData>() + std::vector<Field<EnvTrigData>> {
        { 'g', &EnvTrigData::trigger, 0 }, { 'c', &EnvTrigData::attack, 0 }, { 'd', &EnvTrigData::hold, 0.25 },
        { 'e', &EnvTrigData::decay, 0.5 }, { 'f', &EnvTrigData::mix, 1 }, { 'h', &EnvTrigData::shape, 0.5 },
        { 'i', &EnvTrigData::level, 1 } }));

    cases.push_back (makeCase ("F_E5_", &H::ringMod, unitFields<RingModData>() + std::vector<Field<RingModData>> {
        { 'c', &RingModData::modFreq, 0.5 }, { 'd', &RingModData::lrOffset, 0.5 }, { 'e', &RingModData::mix, 1.0 } }));

    return cases;
}
} // namespace

const std::vector<RecordCase>& allRecordCases()
{
    // A function-local static is built on the first call, once even when threads race for it, and
    // lives until the program ends, so callers may keep the reference. The closures keep no state
    // between calls, so the order in which tests use the table does not matter.
    static const auto cases = buildCases();
    return cases;
}
} // namespace fxtest
