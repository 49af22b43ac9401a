/*
 * Holds the fixed table of host parameters and unpacks it into the profile's parallel lists. A
 * row's position in the table is the parameter's index, and the same index reads its ID, name,
 * label, range, default, text function and version hint. makeMyParamProfiles empties the lists and
 * then walks the table once, also collecting the indices of the discrete parameters. QoParamBase
 * sizes its raw-value array by the same numParams, and its paramIDs member refers directly to the
 * ID list filled here. Row order is therefore as much a part of the contract as the row contents.
 */
#include "params/QoVorbel4_ParamProfile.h"

#include <iterator>

namespace
{
using K = QoParamText::Kind;

/** One host parameter. Discrete parameters have interval 1, all others 0. */
struct ParamRow
{
    // The key under which the parameter is looked up and its value kept in the parameter state. It
    // must be unique among the host parameters, and changing it cuts the link to values saved
    // under the old key. The same text may still name a separate property in one of the state
    // trees, as "A6_w0" does in filtermain.
    const char* id;
    // Display text only; lookups go by id or index, so two rows may be worded alike without
    // clashing.
    const char* name;
    // The unit, kept apart from the text function's result. It is chosen for each row and not
    // implied by the text kind: Filter Level and Filter Mix both use percentText, but only the mix
    // carries "%".
    const char* label;
    // Lower end of the plain range, not of the host's normalised 0..1 scale. It is also the origin
    // from which the interval counts its steps.
    float min;
    // Upper end, inclusive. For a parameter shown through a text table it must be the last table
    // index: Filter Type has six texts and so ends at 5. A larger maximum would repeat the last
    // text, because the lookup clamps.
    float max;
    // Step size used by the range to snap values, counted from min. With min -12 and interval 1,
    // -2.6 lies 9.4 steps up, rounds to 9 and becomes -3. An interval of 0 means no snapping. The
    // fill loop tests for exactly 1, so a stepped row with another interval would not be listed as
    // discrete.
    float interval;
    // The start value in plain units, which must lie within min..max and, for a discrete row, on a
    // step. Resonator Ptch1 starts at 36 in 0..72, the middle of its range, which a host sees as
    // 0.5 normalised.
    float def;
    // Selects the value-to-text behaviour, which must suit the range. semitoneText subtracts 24,
    // so it belongs with 0..48, where the default 24 reads "0"; oneBasedText adds 1, so a
    // sequencer size of 15 reads "16".
    K text;
    // Copied unchanged into versionHints. JUCE's ParameterID takes such a number to keep Audio
    // Unit parameter order stable when parameters are added. The values do not simply rise down
    // the table: the last row has 1 after a run of 2s.
    int hint;
};

// Code that works by index depends on this order, so inserting or moving a row shifts the index of
// others. Filter Power is 0, the resonators start at 67 and the change marker is 129. Resonator n,
// counted from 1, has its power at 65 + 2n and its pitch at 66 + 2n, so resonator 3 uses 71 and
// 72. Sequencer step s sits at 109 + s, while its ID moves from the "f" digits to the "g" digits
// after ten steps: step 11 is "A7_g0" at 120. The members are positional, and omitted trailing
// ones would silently become zero.
constexpr ParamRow paramRows[] = {
    // id       name                     label  min max interval default text      hint
    // Filter section: power, type, pan, level, mix; master input and output
    { "A0_a0",  "Filter Power",          "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A0_e0",  "Filter Type",           "",     0,  5, 1, 0,    K::filterTypeText,  1 },
    { "A0_c0",  "Filter Pan",            "",     0,  1, 0, 0.5f, K::panText,         1 },
    { "A0_d0",  "Filter Level",          "",     0,  1, 0, 1,    K::percentText,     1 },
    { "A0_f0",  "Filter Mix",            "%",    0,  1, 0, 1,    K::percentText,     1 },
    { "A0_h0",  "Master In",             "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },
    { "A0_i0",  "Master Out",            "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },

    // SVF
    { "A1_a0",  "SVF Cutoff",            "Hz",   0,  1, 0, 1,    K::cutoffText,      1 },
    { "A1_b0",  "SVF Reso",              "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A1_c0",  "SVF Morph",             "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A1_d0",  "SVF Drive",             "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A1_e0",  "SVF Offset",            "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A1_f0",  "SVF Smooth",            "%",    0,  1, 0, 0.3f, K::percentText,     1 },
    { "A1_g0",  "SVF Drive Pos",         "",     0,  1, 1, 0,    K::drivePosText,    1 },
    { "A1_h0",  "SVF Offset Range",      "",     0,  2, 1, 0,    K::octaveRangeText, 1 },

    // 3BP
    { "A2_a0",  "Reso Mode",             "",     0,  2, 1, 0,    K::resoModeText,    1 },
    { "A2_b0",  "Reso BP1",              "",     0,  1, 0, 0.33f, K::percentText,     1 },
    { "A2_c0",  "Reso BP2",              "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "A2_d0",  "Reso BP3",              "",     0,  1, 0, 0.66f, K::percentText,     1 },
    { "A2_e0",  "Reso Reso",             "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A2_f0",  "Reso Drive",            "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A2_g0",  "Reso Spread",           "%",    0,  1, 0, 0.5f, K::percentText,     1 },
    { "A2_m0",  "Reso Smooth",           "%",    0,  1, 0, 0.3f, K::percentText,     1 },
    { "A2_n0",  "Reso Drive Pos",        "",     0,  1, 1, 0,    K::drivePosText,    1 },

    // Dual: filter 1, filter 2, shared controls
    { "A3_a0",  "Dual F1 PWR",           "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A3_b0",  "Dual F1 Mode",          "",     0,  1, 1, 0,    K::dualModeText,    1 },
    { "A3_c0",  "Dual F1 Type",          "",     0,  2, 1, 0,    K::dualTypeText,    1 },
    { "A3_d0",  "Dual F1 Cutoff",        "",     0,  1, 0, 1,    K::percentText,     1 },
    { "A3_e0",  "Dual F1 Reso",          "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_f0",  "Dual F1 Morph",         "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_g0",  "Dual F1 Drive",         "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_h0",  "Dual F2 PWR",           "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "A3_i0",  "Dual F2 Mode",          "",     0,  1, 1, 0,    K::dualModeText,    1 },
    { "A3_j0",  "Dual F2 Type",          "",     0,  2, 1, 0,    K::dualTypeText,    1 },
    { "A3_k0",  "Dual F2 Cutoff",        "",     0,  1, 0, 1,    K::percentText,     1 },
    { "A3_l0",  "Dual F2 Reso",          "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_m0",  "Dual F2 Morph",         "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_n0",  "Dual F2 Drive",         "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A3_o0",  "Dual Offset",           "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A3_p0",  "Dual Smooth",           "%",    0,  1, 0, 0.3f, K::percentText,     1 },
    { "A3_q0",  "Dual Route",            "",     0,  1, 1, 0,    K::dualRouteText,   1 },
    { "A3_r0",  "Dual CF 1+2",           "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },

    // Crossover: low, mid and high band
    { "A4_a0",  "Xover Low Drive",       "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A4_b0",  "Xover Low Pan",         "",     0,  1, 0, 0.5f, K::panText,         1 },
    { "A4_c0",  "Xover Low Lev",         "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },
    { "A4_d0",  "Xover Low Haas",        "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A4_e0",  "Xover Low Mix",         "%",    0,  1, 0, 1,    K::percentText,     1 },
    { "A4_f0",  "Xover Mid Drive",       "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A4_g0",  "Xover Mid Pan",         "",     0,  1, 0, 0.5f, K::panText,         1 },
    { "A4_h0",  "Xover Mid Lev",         "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },
    { "A4_i0",  "Xover Mid Haas",        "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A4_j0",  "Xover Mid Mix",         "%",    0,  1, 0, 1,    K::percentText,     1 },
    { "A4_k0",  "Xover High Drive",      "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A4_l0",  "Xover High Pan",        "",     0,  1, 0, 0.5f, K::panText,         1 },
    { "A4_m0",  "Xover High Lev",        "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },
    { "A4_n0",  "Xover High Haas",       "%",    0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A4_o0",  "Xover High Mix",        "%",    0,  1, 0, 1,    K::percentText,     1 },

    // Formant
    { "A5_a0",  "Formant Vowel1",        "",     0,  4, 1, 0,    K::vowelText,       1 },
    { "A5_b0",  "Formant Vowel2",        "",     0,  4, 1, 1,    K::vowelText,       1 },
    { "A5_c0",  "Formant Vowel3",        "",     0,  4, 1, 2,    K::vowelText,       1 },
    { "A5_d0",  "Formant Vowel4",        "",     0,  4, 1, 3,    K::vowelText,       1 },
    { "A5_e0",  "Formant Vowel Morph1",  "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A5_f0",  "Formant Vowel Morph2",  "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A5_g0",  "Formant Vowel Morph3",  "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A5_h0",  "Formant Vowel Morph4",  "",     0,  1, 0, 0,    K::percentText,     1 },
    { "A5_i0",  "Formant X",             "",     0,  1, 0, 0.5f, K::bipolarText,     1 },
    { "A5_j0",  "Formant Y",             "",     0,  1, 0, 0.5f, K::bipolarText,     1 },

    // Resonator bank: power and pitch of resonators 1 to 5 interleaved, then shared controls
    { "A6_a0",  "Resonator PWR1",        "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A6_b0",  "Resonator Ptch1",       "",     0, 72, 1, 36,   K::integerText,     1 },
    { "A6_a1",  "Resonator PWR2",        "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A6_f0",  "Resonator Ptch2",       "st",   0, 48, 1, 24,   K::semitoneText,    1 },
    { "A6_a2",  "Resonator PWR3",        "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A6_j0",  "Resonator Ptch3",       "st",   0, 48, 1, 24,   K::semitoneText,    1 },
    { "A6_a3",  "Resonator PWR4",        "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A6_n0",  "Resonator Ptch4",       "st",   0, 48, 1, 24,   K::semitoneText,    1 },
    { "A6_a4",  "Resonator PWR5",        "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "A6_r0",  "Resonator Ptch5",       "st",   0, 48, 1, 24,   K::semitoneText,    1 },
    { "A6_x0",  "Resonator Decay",       "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "A6_y0",  "Resonator Color",       "",     0,  1, 0, 0.8f, K::percentText,     1 },
    { "A6_z0",  "Resonator Gain",        "dB",   0,  1, 0, 0.5f, K::gainDbText,      1 },
    { "A6_w0",  "Resonator Freq",        "",     0,  1, 0, 1,    K::percentText,     1 },

    // Macro knobs 1 to 8, then macro buttons 1 to 8
    { "M_H0_e0", "Macro Knob1",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H1_e0", "Macro Knob2",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H2_e0", "Macro Knob3",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H3_e0", "Macro Knob4",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H4_e0", "Macro Knob5",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H5_e0", "Macro Knob6",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H6_e0", "Macro Knob7",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H7_e0", "Macro Knob8",           "",     0,  1, 0, 0.5f, K::percentText,     1 },
    { "M_H0_f0", "Macro Button1",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H1_f0", "Macro Button2",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H2_f0", "Macro Button3",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H3_f0", "Macro Button4",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H4_f0", "Macro Button5",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H5_f0", "Macro Button6",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H6_f0", "Macro Button7",         "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "M_H7_f0", "Macro Button8",         "",     0,  1, 1, 0,    K::onOffText,       1 },

    // Control sequencer
    { "S_g0",   "CTRL SEQ PWR",          "",     0,  1, 1, 0,    K::onOffText,       1 },
    { "S_b0",   "CTRL SEQ Sync",         "",     0,  1, 1, 1,    K::onOffText,       1 },
    { "S_c0",   "CTRL SEQ ClkTyp",       "",     0,  2, 1, 0,    K::clockTypeText,   1 },
    { "S_d0",   "CTRL SEQ SyncSpd",      "",     0, 13, 1, 11,   K::divisionText,    1 },
    { "S_e0",   "CTRL SEQ FreeSpd",      "Hz",   0,  1, 0, 0.5f, K::freeSpeedText,   1 },
    // Shuffle runs from -1 to 1 around 0 and shows floor (100 v), "-100" to "100", as the editor does.
    { "S_f0",   "CTRL SEQ Shuffle",      "",    -1,  1, 0, 0,    K::percentText,     1 },
    { "S_h0",   "CTRL SEQ Size",         "",     0, 31, 1, 15,   K::oneBasedText,    1 },
    { "S_i0",   "CTRL SEQ snap",         "",     0, 11, 1, 0,    K::oneBasedText,    1 },

    // Resonator sequencer: power, size, speed, clock type, direction, then steps 1 to 16
    { "A7_a0",  "Resonator SEQ PWR",     "",     0,  1, 1, 0,    K::onOffText,       2 },
    { "A7_b0",  "Resonator SEQ Size",    "",     0, 15, 1, 3,    K::oneBasedText,    2 },
    { "A7_c0",  "Resonator SEQ Speed",   "",     0, 13, 1, 8,    K::divisionText,    2 },
    { "A7_d0",  "Resonator Clock Type",  "",     0,  2, 1, 0,    K::clockTypeText,   2 },
    { "A7_e0",  "Resonator SEQ Dir",     "",     0,  4, 1, 0,    K::integerText,     2 },
    { "A7_f0",  "Resonator SEQ Step1",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f1",  "Resonator SEQ Step2",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f2",  "Resonator SEQ Step3",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f3",  "Resonator SEQ Step4",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f4",  "Resonator SEQ Step5",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f5",  "Resonator SEQ Step6",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f6",  "Resonator SEQ Step7",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f7",  "Resonator SEQ Step8",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f8",  "Resonator SEQ Step9",   "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_f9",  "Resonator SEQ Step10",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g0",  "Resonator SEQ Step11",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g1",  "Resonator SEQ Step12",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g2",  "Resonator SEQ Step13",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g3",  "Resonator SEQ Step14",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g4",  "Resonator SEQ Step15",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },
    { "A7_g5",  "Resonator SEQ Step16",  "",   -12, 12, 1, 0,    K::stepValueText,   2 },

    // Master mix and the pole counts of the two dual filters
    { "A0_j0",  "Master Mix",            "",     0,  1, 0, 1,    K::percentText,     2 },
    { "A3_s0",  "Dual F1 Pole",          "",     0,  2, 1, 2,    K::poleText,        2 },
    { "A3_t0",  "Dual F2 Pole",          "",     0,  2, 1, 2,    K::poleText,        2 },

    // Change marker, flipped to tell the host the project changed
    { "dummy",  "Dummy",                 "",     0,  1, 1, 0,    K::percentText,     1 },
};

// Stops the build when a row is added or removed without changing numParams to match, which also
// keeps the loop below inside the table. It checks the count alone: swapped rows, a repeated ID or
// a default outside its range still compile.
static_assert (std::size (paramRows) == QoVorbel4_ParamProfile::numParams);
} // namespace

// Clears and refills the lists in place, so a second call yields the same 130 entries rather than
// 260, and a reference to a list object stays valid. References to single elements do not survive,
// and a reader running during the call could see lists of unequal length.
void QoVorbel4_ParamProfile::makeMyParamProfiles()
{
    // clearQuick drops the elements but keeps the allocated storage, so a refill can reuse it.
    // Every list has to be emptied here, because the loop appends: one left uncleared would keep
    // its old entries in front and no longer line up with the others.
    paramIds.clearQuick();
    paramNames.clearQuick();
    paramLabels.clearQuick();
    paramRanges.clearQuick();
    paramDefaults.clearQuick();
    paramTextFuncs.clear();
    // The loop adds nothing to this list, so it is empty after the call whatever it held before.
    nonAutomatableList.clearQuick();
    discreteList.clearQuick();
    versionHints.clearQuick();

    // Each pass appends exactly one entry to each per-parameter list, which is what makes entry i
    // of all of them describe row i. A conditional skip in here would shift everything after it.
    for (int i = 0; i < numParams; ++i)
    {
        const auto& row = paramRows[i];
        paramIds.add (row.id);
        paramNames.add (row.name);
        paramLabels.add (row.label);
        // The braces build the range in the order start, end, interval; min and max swapped would
        // give an invalid range.
        paramRanges.add ({ row.min, row.max, row.interval });
        paramDefaults.add (row.def);
        // Each row gets its own function object, so rows with the same kind, such as the four
        // vowels, share no text table.
        paramTextFuncs.push_back (QoParamText::make (row.text));
        versionHints.add (row.hint);
        // Exact comparison is sound because the intervals are the literals 0 and 1, both exact in
        // a float. The list holds indices, not IDs, in rising order; it begins 0, 1, 13, 14, 15.
        // Unlike the lists above it is shorter than numParams, so its positions are not parameter
        // indices.
        if (row.interval == 1.0f)
            discreteList.add (i);
    }
}
