/*
 * Pins the parameter table that QoVorbel4_ParamProfile builds to a hand-written copy, so that a
 * change to an ID, range, default or text shows up as a failing row. makeProfile gives each test a
 * freshly filled table of its own, so the tests share nothing but the constant expectedParams. One
 * test walks those rows and compares the parallel lists of the profile at the index each row
 * names. Another ignores the rows and checks rules that the filled lists must keep among
 * themselves, such as unique IDs and defaults inside their range. The last fills the same object
 * twice to show that filling replaces the lists and does not append to them.
 */
#include "params/QoVorbel4_ParamProfile.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using K = QoParamText::Kind;

// One row of the expected table, in the column order of expectedParams below. The rows use
// aggregate initialisation, so the fields must stay in this order: swapping two fields of the same
// type, such as id and name, would still compile and silently compare the wrong things.
struct ExpectedParam
{
    // Position in every parallel list of the profile. It is written out and not taken from the
    // row's place, so the rows can be moved for reading; the indices must still run from 0 to 129
    // once each, or a parameter would go unchecked.
    int index;
    // The string the parameter is keyed on. Its numbering does not follow the index: index 69 is
    // "A6_a1" while index 70 is "A6_f0", so an ID cannot be worked out from its neighbours.
    const char* id;
    const char* name;
    // Unit shown beside the text, or empty. The step rows leave it empty because their text
    // already ends in the unit, as in "Step Val 0st", whereas the semitone rows have "st" here and
    // a bare "0" as text.
    const char* label;
    // All four are plain values, not values normalised to 0..1: index 68 runs from 0 to 72 with a
    // default of 36. An interval of 1 marks a stepped parameter and 0 a continuous one, and the
    // discrete list is checked against exactly that difference.
    float min, max, interval, def;
    // The kind of text function the row should carry. It is turned into a reference function with
    // QoParamText::make and compared with the installed one over a spread of values, since two
    // functions cannot be compared directly.
    K text;
    // Version hint of the parameter. Indices 0 to 104 have 1 and 105 to 128 have 2, but the last
    // row goes back to 1, so the hint cannot be derived from the index alone.
    int hint;
    // The literal text at def, blanks included: index 101 expects "0.11 " with its trailing blank.
    // Being written by hand, it also catches a change inside QoParamText, which the comparison
    // with a reference function from that same source would not notice.
    const char* defaultText;
};

// The host-facing contract, one row per host parameter, with the text each shows at its default.
const ExpectedParam expectedParams[] = {
    //  #   id        name                     label  min max int def   text                hint default text
    {   0, "A0_a0",  "Filter Power",          "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {   1, "A0_e0",  "Filter Type",           "",     0,  5, 1, 0,    K::filterTypeText,  1, "SVF"             },
    {   2, "A0_c0",  "Filter Pan",            "",     0,  1, 0, 0.5f, K::panText,         1, "C"               },
    {   3, "A0_d0",  "Filter Level",          "",     0,  1, 0, 1,    K::percentText,     1, "100"             },
    {   4, "A0_f0",  "Filter Mix",            "%",    0,  1, 0, 1,    K::percentText,     1, "100"             },
    {   5, "A0_h0",  "Master In",             "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {   6, "A0_i0",  "Master Out",            "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {   7, "A1_a0",  "SVF Cutoff",            "Hz",   0,  1, 0, 1,    K::cutoffText,      1, "22k"             },
    {   8, "A1_b0",  "SVF Reso",              "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {   9, "A1_c0",  "SVF Morph",             "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  10, "A1_d0",  "SVF Drive",             "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  11, "A1_e0",  "SVF Offset",            "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  12, "A1_f0",  "SVF Smooth",            "%",    0,  1, 0, 0.3f, K::percentText,     1, "30"              },
    {  13, "A1_g0",  "SVF Drive Pos",         "",     0,  1, 1, 0,    K::drivePosText,    1, "Pre"             },
    {  14, "A1_h0",  "SVF Offset Range",      "",     0,  2, 1, 0,    K::octaveRangeText, 1, "1Oct"            },
    {  15, "A2_a0",  "Reso Mode",             "",     0,  2, 1, 0,    K::resoModeText,    1, "Mode1"           },
    {  16, "A2_b0",  "Reso BP1",              "",     0,  1, 0, 0.33f, K::percentText,     1, "33"              },
    {  17, "A2_c0",  "Reso BP2",              "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  18, "A2_d0",  "Reso BP3",              "",     0,  1, 0, 0.66f, K::percentText,     1, "66"              },
    {  19, "A2_e0",  "Reso Reso",             "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  20, "A2_f0",  "Reso Drive",            "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  21, "A2_g0",  "Reso Spread",           "%",    0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  22, "A2_m0",  "Reso Smooth",           "%",    0,  1, 0, 0.3f, K::percentText,     1, "30"              },
    {  23, "A2_n0",  "Reso Drive Pos",        "",     0,  1, 1, 0,    K::drivePosText,    1, "Pre"             },
    {  24, "A3_a0",  "Dual F1 PWR",           "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  25, "A3_b0",  "Dual F1 Mode",          "",     0,  1, 1, 0,    K::dualModeText,    1, "SVF"             },
    {  26, "A3_c0",  "Dual F1 Type",          "",     0,  2, 1, 0,    K::dualTypeText,    1, "LP"              },
    {  27, "A3_d0",  "Dual F1 Cutoff",        "",     0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  28, "A3_e0",  "Dual F1 Reso",          "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  29, "A3_f0",  "Dual F1 Morph",         "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  30, "A3_g0",  "Dual F1 Drive",         "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  31, "A3_h0",  "Dual F2 PWR",           "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  32, "A3_i0",  "Dual F2 Mode",          "",     0,  1, 1, 0,    K::dualModeText,    1, "SVF"             },
    {  33, "A3_j0",  "Dual F2 Type",          "",     0,  2, 1, 0,    K::dualTypeText,    1, "LP"              },
    {  34, "A3_k0",  "Dual F2 Cutoff",        "",     0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  35, "A3_l0",  "Dual F2 Reso",          "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  36, "A3_m0",  "Dual F2 Morph",         "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  37, "A3_n0",  "Dual F2 Drive",         "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  38, "A3_o0",  "Dual Offset",           "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  39, "A3_p0",  "Dual Smooth",           "%",    0,  1, 0, 0.3f, K::percentText,     1, "30"              },
    {  40, "A3_q0",  "Dual Route",            "",     0,  1, 1, 0,    K::dualRouteText,   1, "Serial"          },
    {  41, "A3_r0",  "Dual CF 1+2",           "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  42, "A4_a0",  "Xover Low Drive",       "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  43, "A4_b0",  "Xover Low Pan",         "",     0,  1, 0, 0.5f, K::panText,         1, "C"               },
    {  44, "A4_c0",  "Xover Low Lev",         "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {  45, "A4_d0",  "Xover Low Haas",        "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  46, "A4_e0",  "Xover Low Mix",         "%",    0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  47, "A4_f0",  "Xover Mid Drive",       "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  48, "A4_g0",  "Xover Mid Pan",         "",     0,  1, 0, 0.5f, K::panText,         1, "C"               },
    {  49, "A4_h0",  "Xover Mid Lev",         "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {  50, "A4_i0",  "Xover Mid Haas",        "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  51, "A4_j0",  "Xover Mid Mix",         "%",    0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  52, "A4_k0",  "Xover High Drive",      "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  53, "A4_l0",  "Xover High Pan",        "",     0,  1, 0, 0.5f, K::panText,         1, "C"               },
    {  54, "A4_m0",  "Xover High Lev",        "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {  55, "A4_n0",  "Xover High Haas",       "%",    0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  56, "A4_o0",  "Xover High Mix",        "%",    0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  57, "A5_a0",  "Formant Vowel1",        "",     0,  4, 1, 0,    K::vowelText,       1, "A"               },
    {  58, "A5_b0",  "Formant Vowel2",        "",     0,  4, 1, 1,    K::vowelText,       1, "E"               },
    {  59, "A5_c0",  "Formant Vowel3",        "",     0,  4, 1, 2,    K::vowelText,       1, "I"               },
    {  60, "A5_d0",  "Formant Vowel4",        "",     0,  4, 1, 3,    K::vowelText,       1, "O"               },
    {  61, "A5_e0",  "Formant Vowel Morph1",  "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  62, "A5_f0",  "Formant Vowel Morph2",  "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  63, "A5_g0",  "Formant Vowel Morph3",  "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  64, "A5_h0",  "Formant Vowel Morph4",  "",     0,  1, 0, 0,    K::percentText,     1, "0"               },
    {  65, "A5_i0",  "Formant X",             "",     0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  66, "A5_j0",  "Formant Y",             "",     0,  1, 0, 0.5f, K::bipolarText,     1, "0"               },
    {  67, "A6_a0",  "Resonator PWR1",        "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  68, "A6_b0",  "Resonator Ptch1",       "",     0, 72, 1, 36,   K::integerText,     1, "36"              },
    {  69, "A6_a1",  "Resonator PWR2",        "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  70, "A6_f0",  "Resonator Ptch2",       "st",   0, 48, 1, 24,   K::semitoneText,    1, "0"               },
    {  71, "A6_a2",  "Resonator PWR3",        "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  72, "A6_j0",  "Resonator Ptch3",       "st",   0, 48, 1, 24,   K::semitoneText,    1, "0"               },
    {  73, "A6_a3",  "Resonator PWR4",        "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  74, "A6_n0",  "Resonator Ptch4",       "st",   0, 48, 1, 24,   K::semitoneText,    1, "0"               },
    {  75, "A6_a4",  "Resonator PWR5",        "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  76, "A6_r0",  "Resonator Ptch5",       "st",   0, 48, 1, 24,   K::semitoneText,    1, "0"               },
    {  77, "A6_x0",  "Resonator Decay",       "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  78, "A6_y0",  "Resonator Color",       "",     0,  1, 0, 0.8f, K::percentText,     1, "80"              },
    {  79, "A6_z0",  "Resonator Gain",        "dB",   0,  1, 0, 0.5f, K::gainDbText,      1, "0"               },
    {  80, "A6_w0",  "Resonator Freq",        "",     0,  1, 0, 1,    K::percentText,     1, "100"             },
    {  81, "M_H0_e0", "Macro Knob1",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  82, "M_H1_e0", "Macro Knob2",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  83, "M_H2_e0", "Macro Knob3",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  84, "M_H3_e0", "Macro Knob4",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  85, "M_H4_e0", "Macro Knob5",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  86, "M_H5_e0", "Macro Knob6",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  87, "M_H6_e0", "Macro Knob7",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  88, "M_H7_e0", "Macro Knob8",           "",     0,  1, 0, 0.5f, K::percentText,     1, "50"              },
    {  89, "M_H0_f0", "Macro Button1",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  90, "M_H1_f0", "Macro Button2",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  91, "M_H2_f0", "Macro Button3",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  92, "M_H3_f0", "Macro Button4",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  93, "M_H4_f0", "Macro Button5",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  94, "M_H5_f0", "Macro Button6",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  95, "M_H6_f0", "Macro Button7",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  96, "M_H7_f0", "Macro Button8",         "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  97, "S_g0",   "CTRL SEQ PWR",          "",     0,  1, 1, 0,    K::onOffText,       1, "OFF"             },
    {  98, "S_b0",   "CTRL SEQ Sync",         "",     0,  1, 1, 1,    K::onOffText,       1, "ON"              },
    {  99, "S_c0",   "CTRL SEQ ClkTyp",       "",     0,  2, 1, 0,    K::clockTypeText,   1, "Note"            },
    { 100, "S_d0",   "CTRL SEQ SyncSpd",      "",     0, 13, 1, 11,   K::divisionText,    1, "1/16"            },
    { 101, "S_e0",   "CTRL SEQ FreeSpd",      "Hz",   0,  1, 0, 0.5f, K::freeSpeedText,   1, "0.11 "           },
    { 102, "S_f0",   "CTRL SEQ Shuffle",      "",    -1,  1, 0, 0,    K::percentText,     1, "0"               },
    { 103, "S_h0",   "CTRL SEQ Size",         "",     0, 31, 1, 15,   K::oneBasedText,    1, "16"              },
    { 104, "S_i0",   "CTRL SEQ snap",         "",     0, 11, 1, 0,    K::oneBasedText,    1, "1"               },
    { 105, "A7_a0",  "Resonator SEQ PWR",     "",     0,  1, 1, 0,    K::onOffText,       2, "OFF"             },
    { 106, "A7_b0",  "Resonator SEQ Size",    "",     0, 15, 1, 3,    K::oneBasedText,    2, "4"               },
    { 107, "A7_c0",  "Resonator SEQ Speed",   "",     0, 13, 1, 8,    K::divisionText,    2, "1/2"             },
    { 108, "A7_d0",  "Resonator Clock Type",  "",     0,  2, 1, 0,    K::clockTypeText,   2, "Note"            },
    { 109, "A7_e0",  "Resonator SEQ Dir",     "",     0,  4, 1, 0,    K::integerText,     2, "0"               },
    { 110, "A7_f0",  "Resonator SEQ Step1",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 111, "A7_f1",  "Resonator SEQ Step2",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 112, "A7_f2",  "Resonator SEQ Step3",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 113, "A7_f3",  "Resonator SEQ Step4",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 114, "A7_f4",  "Resonator SEQ Step5",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 115, "A7_f5",  "Resonator SEQ Step6",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 116, "A7_f6",  "Resonator SEQ Step7",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 117, "A7_f7",  "Resonator SEQ Step8",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 118, "A7_f8",  "Resonator SEQ Step9",   "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 119, "A7_f9",  "Resonator SEQ Step10",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 120, "A7_g0",  "Resonator SEQ Step11",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 121, "A7_g1",  "Resonator SEQ Step12",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 122, "A7_g2",  "Resonator SEQ Step13",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 123, "A7_g3",  "Resonator SEQ Step14",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 124, "A7_g4",  "Resonator SEQ Step15",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 125, "A7_g5",  "Resonator SEQ Step16",  "",   -12, 12, 1, 0,    K::stepValueText,   2, "Step Val 0st"    },
    { 126, "A0_j0",  "Master Mix",            "",     0,  1, 0, 1,    K::percentText,     2, "100"             },
    { 127, "A3_s0",  "Dual F1 Pole",          "",     0,  2, 1, 2,    K::poleText,        2, "4"               },
    { 128, "A3_t0",  "Dual F2 Pole",          "",     0,  2, 1, 2,    K::poleText,        2, "4"               },
    { 129, "dummy",  "Dummy",                 "",     0,  1, 1, 0,    K::percentText,     1, "0"               },
};

// Returns a profile by value after one fill, so a test can change or refill its copy without
// touching another test. The lists are read only after makeMyParamProfiles has run on the object.
QoVorbel4_ParamProfile makeProfile()
{
    QoVorbel4_ParamProfile profile;
    profile.makeMyParamProfiles();
    return profile;
}

/** Values across and just outside a range, so that a wrong text behaviour cannot hide. */
std::vector<float> probeValues (float min, float max)
{
    // One whole unit beyond each end, so a range of 0..1 is also probed at -1 and 2. Text kinds
    // treat such values differently: some list kinds clamp to the nearest end, while clockTypeText
    // gives its last entry for -1, so these two values can tell apart kinds that agree inside the
    // range.
    std::vector<float> values { min - 1.0f, max + 1.0f };
    // Twenty equal steps with both ends included, 21 values in all. For 0..5 the step is 0.25 and
    // for -12..12 it is 1.2, so stepped parameters are also probed between their whole values,
    // where truncating and rounding would give different texts. The cast keeps the arithmetic in
    // float.
    for (int i = 0; i <= 20; ++i)
        values.push_back (min + (max - min) * (float) i / 20.0f);
    return values;
}
} // namespace

// Compares each row with the profile in two stages: first the list lengths, then the entries at
// the row's index. Without the first stage a list that is too short would be read past its end or
// give an empty entry, and the failure would be hard to place.
TEST (ParamProfile, EveryRowMatchesTheHostContract)
{
    const auto profile = makeProfile();
    // These are ASSERT checks because the loop below indexes the lists without further bounds
    // checks; a wrong length ends the test here. The first one ties the number of rows to
    // numParams, so adding a parameter means adding a row. The casts to size_t match the unsigned
    // size() of the standard containers, while the other lists report a signed size.
    ASSERT_EQ (std::size (expectedParams), (size_t) QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramIds.size(), QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramNames.size(), QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramLabels.size(), QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramRanges.size(), QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramDefaults.size(), QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.paramTextFuncs.size(), (size_t) QoVorbel4_ParamProfile::numParams);
    ASSERT_EQ (profile.versionHints.size(), QoVorbel4_ParamProfile::numParams);

    for (const auto& e : expectedParams)
    {
        // Puts the parameter's ID into each failure message from this pass; otherwise the line
        // number of the check would be the same for all the rows.
        SCOPED_TRACE (e.id);
        const auto i = e.index;
        EXPECT_EQ (profile.paramIds[i], e.id);
        EXPECT_EQ (profile.paramNames[i], e.name);
        EXPECT_EQ (profile.paramLabels[i], e.label);
        // Taken by reference, which avoids copying the range object for each row. This is fine
        // here because the profile is const and outlives the loop body.
        const auto& range = profile.paramRanges.getReference (i);
        // The floats are compared exactly, with no tolerance. That works because the numbers are
        // stored and not computed: a default of 0.33f must be that same float in the profile, and
        // 0.33 reached by way of a calculation might fail.
        EXPECT_EQ (range.start, e.min);
        EXPECT_EQ (range.end, e.max);
        EXPECT_EQ (range.interval, e.interval);
        // A skew of 1 without symmetric skew means a linear mapping between plain and normalised
        // values: 36 in the range 0..72 sits at 0.5. Any other skew would move the plain value
        // that a saved normalised position stands for, even with both ends unchanged.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        EXPECT_EQ (profile.paramDefaults[i], e.def);
        EXPECT_EQ (profile.versionHints[i], e.hint);
        // Compares two truth values, so it fails in both directions: a stepped parameter missing
        // from the discrete list, and a continuous one wrongly listed there.
        EXPECT_EQ (profile.discreteList.contains (i), e.interval == 1.0f);

        const auto& text = profile.paramTextFuncs[(size_t) i];
        // Must come before the calls below, since calling an empty function would end the run with
        // an exception or a crash instead of a readable failure.
        ASSERT_TRUE (text != nullptr);
        // Two checks work together here. The literal pins what is shown at the default, but
        // several kinds agree there: gainDbText and bipolarText both give "0" at 0.5. The probe
        // values then separate them, because at 0 the first gives "-12" and the second "-10". The
        // second argument is the maximum length, passed as 0 throughout.
        EXPECT_EQ (text (e.def, 0), e.defaultText);
        const auto reference = QoParamText::make (e.text);
        for (auto v : probeValues (e.min, e.max))
            EXPECT_EQ (text (v, 0), reference (v, 0)) << "at " << v;
    }
}

// Checks rules that hold across the whole table, reading both sides from the profile itself. These
// would still be worth passing if expectedParams and the profile were changed together and shared
// the same mistake, such as a default outside its range or a repeated ID.
TEST (ParamProfile, ListsAndInvariants)
{
    const auto profile = makeProfile();
    EXPECT_TRUE (profile.nonAutomatableList.isEmpty());
    // The number of rows in expectedParams with an interval of 1. The size matters besides the
    // membership check in the first test, because contains() cannot tell whether an index was
    // added twice.
    EXPECT_EQ (profile.discreteList.size(), 65);

    // Sets drop repeated values, so after the loop a set has numParams entries only if no two
    // parameters share that value.
    std::set<juce::String> ids, names;
    std::set<int> hostIds;
    for (int i = 0; i < QoVorbel4_ParamProfile::numParams; ++i)
    {
        SCOPED_TRACE (profile.paramIds[i]);
        const auto& range = profile.paramRanges.getReference (i);
        const auto def = profile.paramDefaults[i];
        EXPECT_GE (def, range.start);
        EXPECT_LE (def, range.end);
        // Only two intervals are allowed: 1 for stepped and 0 for continuous. A stepped parameter
        // also needs a whole default and whole ends; since the steps are counted from the start of
        // the range, a start of 0.5 would put every step halfway between two list entries.
        if (range.interval == 1.0f)
        {
            EXPECT_EQ (def, std::floor (def));
            EXPECT_EQ (range.start, std::floor (range.start));
            EXPECT_EQ (range.end, std::floor (range.end));
        }
        else
        {
            EXPECT_EQ (range.interval, 0.0f);
        }

        // No text carries the label: the host shows the label beside it.
        if (profile.paramLabels[i].isNotEmpty())
        {
            // Checked over the probe values and not just at the default, since a unit could appear
            // for some values only. With the label "Hz" the cutoff text must read "22k" and not
            // "22kHz", or the unit would be shown twice.
            for (auto v : probeValues (range.start, range.end))
                EXPECT_FALSE (profile.paramTextFuncs[(size_t) i] (v, 0).contains (profile.paramLabels[i]));
        }

        ids.insert (profile.paramIds[i]);
        names.insert (profile.paramNames[i]);
        // Hosts key parameters on the hash of the string ID with the top bit cleared.
        hostIds.insert (profile.paramIds[i].hashCode() & 0x7fffffff);
    }
    // Different ID strings do not ensure different host IDs, because two strings can have the same
    // hash, or hashes that differ only in the cleared top bit. That is why the number of host IDs
    // is checked separately from the number of strings; a new ID can fail the last check while
    // passing the first.
    EXPECT_EQ (ids.size(), (size_t) QoVorbel4_ParamProfile::numParams);
    EXPECT_EQ (names.size(), (size_t) QoVorbel4_ParamProfile::numParams);
    EXPECT_EQ (hostIds.size(), (size_t) QoVorbel4_ParamProfile::numParams);
}

// Runs the fill twice on one object. If any of these lists were appended to without being cleared,
// it would hold 260 entries instead of 130, and every index past the first fill would repeat a
// parameter.
TEST (ParamProfile, SecondFillLeavesTheSameTable)
{
    auto profile = makeProfile();
    // These are copies and not references. The second fill changes the profile in place, so a
    // reference would compare the list with itself and pass whatever happened.
    const auto firstIds = profile.paramIds;
    const auto firstDiscrete = profile.discreteList;
    profile.makeMyParamProfiles();

    // IDs and discrete indices are compared by content, order included. For the text functions
    // only the length is compared, as function objects have no equality that could be tested; the
    // length is enough to show that nothing was appended.
    EXPECT_EQ (profile.paramIds, firstIds);
    EXPECT_EQ (profile.discreteList, firstDiscrete);
    EXPECT_EQ (profile.paramNames.size(), QoVorbel4_ParamProfile::numParams);
    EXPECT_EQ (profile.paramTextFuncs.size(), (size_t) QoVorbel4_ParamProfile::numParams);
    EXPECT_EQ (profile.versionHints.size(), QoVorbel4_ParamProfile::numParams);
    EXPECT_TRUE (profile.nonAutomatableList.isEmpty());
}
