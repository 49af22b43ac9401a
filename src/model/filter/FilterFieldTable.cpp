/*
 * Maps the parts of a filter parameter ID, its section digit, field letter and final digit, to the
 * field of FilterEngineData it names and the way a value is stored there. findFilterField scans a
 * constant table and returns the matching row. That row's locate, given a data object and the
 * digit, calls one of the small helpers, which return a FilterFieldTarget: a kind plus a pointer
 * into that same object. Values are neither converted nor written here. A target is a view into
 * the data object, so it must not outlive it.
 */
#include "model/filter/FilterFieldTable.h"

#include "model/filter/FilterEngineData.h"

// Named rather than anonymous so the helpers cannot collide with others in a unity build.
namespace filterFieldRows
{
using Data = FilterEngineData;
using Locate = FilterFieldTarget (*) (Data&, int);

// Starts each target; the helpers below build on it directly or through flag. The kind tells which
// pointer gets set: param for slots, integer for integer, real for the real and range kinds, flag
// for the flag and crossover kinds. The others stay null, so code that stores a value must choose
// the pointer by kind.
FilterFieldTarget target (FilterFieldKind kind)
{
    // The member initialisers leave the four pointers null and band at 0, so a helper sets just
    // what its kind needs.
    FilterFieldTarget t;
    t.kind = kind;
    return t;
}

// The target names the whole MyParam, not one of its slots. The slot comes from the ID's last
// digit, which whoever stores the value has to bring along, as the target has no member for it.
FilterFieldTarget slots (MyParam<float>& p)
{
    auto t = target (FilterFieldKind::slots);
    // Keeps an address, so p has to be a reference to the field itself; a by-value parameter would
    // leave a dangling pointer.
    t.param = &p;
    return t;
}

// The default kind suits plain switches, which turn on above 0.5. flagAboveZero and
// crossoverButton pass another kind to give the same sort of pointer a different storing rule.
FilterFieldTarget flag (bool& b, FilterFieldKind kind = FilterFieldKind::flag)
{
    auto t = target (kind);
    t.flag = &b;
    return t;
}

// The threshold is 0 instead of 0.5: a value of 0.3 switches such a field on, while a plain flag
// would stay off. The table uses it for the bypass buttons of the crossover bands.
FilterFieldTarget flagAboveZero (bool& b) { return flag (b, FilterFieldKind::flagAboveZero); }

// For selectors and counts held as int. This kind truncates toward zero, so 2.9 is stored as 2 and
// -0.5 as 0.
FilterFieldTarget integer (int& i)
{
    auto t = target (FilterFieldKind::integer);
    t.integer = &i;
    return t;
}

// For bare floats, which have no slots. With rangeLow or rangeHigh the pointer still names one end
// of the band-pass range, and the kind adds that the other end must be kept on its own side.
FilterFieldTarget real (float& f, FilterFieldKind kind = FilterFieldKind::real)
{
    auto t = target (kind);
    t.real = &f;
    return t;
}

// A lone bool pointer is not enough for these buttons: switching one on also clears other buttons,
// so the target carries the band to find them by.
FilterFieldTarget crossoverButton (bool& b, FilterFieldKind kind, int band)
{
    // band is filled in after flag, which leaves it at 0. Since 0 is also the first band, the
    // member means something only for the two crossover kinds.
    auto t = flag (b, kind);
    t.band = band;
    return t;
}

// band is used as an array index without a check; the table passes the constants 0 to 2.
FilterFieldTarget crossoverMute (Data& d, int band)
{
    // One band value both picks the bool and travels in the target, so the pointer and the band
    // cannot disagree.
    return crossoverButton (d.xoverBands[(size_t) band].mute, FilterFieldKind::crossoverMute, band);
}

// Same path as crossoverMute, but a solo reaches further: switching on band 1 clears the solos of
// bands 0 and 2 and the mute of band 1.
FilterFieldTarget crossoverSolo (Data& d, int band)
{
    return crossoverButton (d.xoverBands[(size_t) band].solo, FilterFieldKind::crossoverSolo, band);
}

/** A field addressed by section and letter alone. */
constexpr FilterFieldRow field (int section, char letter, Locate locate)
{
    // The elementCount of 0 turns off the digit test in findFilterField. A slots field such as
    // section 1, letter a is therefore found by one row whatever its last digit, which stays free
    // to name the slot.
    return { section, letter, 0, 0, locate };
}

/** A field addressed by section, letter and one of count final digits from first on. */
constexpr FilterFieldRow elements (int section, char letter, int first, int count, Locate locate)
{
    // count must be at least 1, because 0 would make the row accept any digit. First 0 and count 4
    // take digits 0 to 3; first 2 and count 1 take digit 2 alone.
    return { section, letter, first, count, locate };
}

// Each locate is a lambda without captures, so it converts to the plain function pointer a row
// holds and gets the data object as an argument. Lambdas that index an array by digit do no check
// of their own: the row's range is the bound, as with count 3 for the three morphVowels. Rows that
// share a section and letter must keep their digit ranges apart, since the first match wins. They
// do, so the order of rows does not affect the result. A range that ignores the digit covers a
// single one.
const FilterFieldRow rows[] = {
    // Global
    field (0, 'a', [] (Data& d, int) { return flag (d.filterPower); }),
    field (0, 'e', [] (Data& d, int) { return integer (d.filterType); }),
    field (0, 'c', [] (Data& d, int) { return slots (d.filterPan); }),
    field (0, 'd', [] (Data& d, int) { return slots (d.filterLevel); }),
    field (0, 'f', [] (Data& d, int) { return slots (d.filterMix); }),
    field (0, 'h', [] (Data& d, int) { return real (d.masterIn); }),
    field (0, 'i', [] (Data& d, int) { return real (d.masterOut); }),
    field (0, 'j', [] (Data& d, int) { return real (d.masterMix); }),

    // State-variable filter
    field (1, 'a', [] (Data& d, int) { return slots (d.svfCutoff); }),
    field (1, 'b', [] (Data& d, int) { return slots (d.svfReso); }),
    field (1, 'c', [] (Data& d, int) { return slots (d.svfMorph); }),
    field (1, 'd', [] (Data& d, int) { return slots (d.svfDrive); }),
    field (1, 'e', [] (Data& d, int) { return slots (d.svfOffset); }),
    field (1, 'f', [] (Data& d, int) { return slots (d.svfSmooth); }),
    field (1, 'g', [] (Data& d, int) { return integer (d.svfDrivePos); }),
    field (1, 'h', [] (Data& d, int) { return integer (d.svfOffsetRange); }),

    // Three-band-pass filter
    field (2, 'c', [] (Data& d, int) { return real (d.resoBp2); }),
    field (2, 'd', [] (Data& d, int) { return real (d.resoBp3); }),
    field (2, 'b', [] (Data& d, int) { return slots (d.resoBp1); }),
    field (2, 'e', [] (Data& d, int) { return slots (d.resoReso); }),
    field (2, 'f', [] (Data& d, int) { return slots (d.resoDrive); }),
    field (2, 'm', [] (Data& d, int) { return slots (d.resoSmooth); }),
    field (2, 'g', [] (Data& d, int) { return slots (d.resoSpread); }),
    field (2, 'r', [] (Data& d, int) { return integer (d.resoLfoWave); }),
    field (2, 'h', [] (Data& d, int) { return flag (d.resoLfoSync); }),
    field (2, 'i', [] (Data& d, int) { return integer (d.resoLfoClockType); }),
    field (2, 'j', [] (Data& d, int) { return slots (d.resoLfoSyncRate); }),
    field (2, 'k', [] (Data& d, int) { return slots (d.resoLfoFreeRate); }),
    field (2, 'p', [] (Data& d, int) { return slots (d.resoLfoAmount); }),
    field (2, 'y', [] (Data& d, int) { return flag (d.resoLfoBipolar); }),
    field (2, 's', [] (Data& d, int) { return slots (d.resoEnvAttack); }),
    field (2, 't', [] (Data& d, int) { return slots (d.resoEnvRelease); }),
    field (2, 'u', [] (Data& d, int) { return slots (d.resoEnvInGain); }),
    field (2, 'v', [] (Data& d, int) { return slots (d.resoEnvAmount); }),
    field (2, 'a', [] (Data& d, int) { return integer (d.resoMode); }),
    field (2, 'n', [] (Data& d, int) { return integer (d.resoDrivePos); }),
    field (2, 'w', [] (Data& d, int) { return real (d.resoRangeLow, FilterFieldKind::rangeLow); }),
    field (2, 'x', [] (Data& d, int) { return real (d.resoRangeHigh, FilterFieldKind::rangeHigh); }),

    // Dual filter: unit 1, unit 2, then the shared settings
    field (3, 'a', [] (Data& d, int) { return flag (d.dualF1.power); }),
    field (3, 'b', [] (Data& d, int) { return integer (d.dualF1.mode); }),
    field (3, 'c', [] (Data& d, int) { return integer (d.dualF1.type); }),
    field (3, 's', [] (Data& d, int) { return integer (d.dualF1.poles); }),
    field (3, 'd', [] (Data& d, int) { return slots (d.dualF1.cutoff); }),
    field (3, 'e', [] (Data& d, int) { return slots (d.dualF1.reso); }),
    field (3, 'f', [] (Data& d, int) { return slots (d.dualF1.morph); }),
    field (3, 'g', [] (Data& d, int) { return slots (d.dualF1.drive); }),
    field (3, 'h', [] (Data& d, int) { return flag (d.dualF2.power); }),
    field (3, 'i', [] (Data& d, int) { return integer (d.dualF2.mode); }),
    field (3, 'j', [] (Data& d, int) { return integer (d.dualF2.type); }),
    field (3, 't', [] (Data& d, int) { return integer (d.dualF2.poles); }),
    field (3, 'k', [] (Data& d, int) { return slots (d.dualF2.cutoff); }),
    field (3, 'l', [] (Data& d, int) { return slots (d.dualF2.reso); }),
    field (3, 'm', [] (Data& d, int) { return slots (d.dualF2.morph); }),
    field (3, 'n', [] (Data& d, int) { return slots (d.dualF2.drive); }),
    field (3, 'o', [] (Data& d, int) { return slots (d.dualOffset); }),
    field (3, 'p', [] (Data& d, int) { return slots (d.dualSmooth); }),
    field (3, 'r', [] (Data& d, int) { return slots (d.dualCf12); }),
    field (3, 'q', [] (Data& d, int) { return integer (d.dualRoute); }),

    // Crossover: per band the mute/solo/bypass buttons (final digit 0/1/2) and five controls
    elements (4, 'r', 0, 1, [] (Data& d, int) { return crossoverMute (d, 0); }),
    elements (4, 'r', 1, 1, [] (Data& d, int) { return crossoverSolo (d, 0); }),
    elements (4, 'r', 2, 1, [] (Data& d, int) { return flagAboveZero (d.xoverBands[0].bypass); }),
    elements (4, 's', 0, 1, [] (Data& d, int) { return crossoverMute (d, 1); }),
    elements (4, 's', 1, 1, [] (Data& d, int) { return crossoverSolo (d, 1); }),
    elements (4, 's', 2, 1, [] (Data& d, int) { return flagAboveZero (d.xoverBands[1].bypass); }),
    elements (4, 't', 0, 1, [] (Data& d, int) { return crossoverMute (d, 2); }),
    elements (4, 't', 1, 1, [] (Data& d, int) { return crossoverSolo (d, 2); }),
    elements (4, 't', 2, 1, [] (Data& d, int) { return flagAboveZero (d.xoverBands[2].bypass); }),
    field (4, 'a', [] (Data& d, int) { return slots (d.xoverBands[0].drive); }),
    field (4, 'd', [] (Data& d, int) { return slots (d.xoverBands[0].haas); }),
    field (4, 'b', [] (Data& d, int) { return slots (d.xoverBands[0].pan); }),
    field (4, 'c', [] (Data& d, int) { return slots (d.xoverBands[0].level); }),
    field (4, 'e', [] (Data& d, int) { return slots (d.xoverBands[0].mix); }),
    field (4, 'f', [] (Data& d, int) { return slots (d.xoverBands[1].drive); }),
    field (4, 'i', [] (Data& d, int) { return slots (d.xoverBands[1].haas); }),
    field (4, 'g', [] (Data& d, int) { return slots (d.xoverBands[1].pan); }),
    field (4, 'h', [] (Data& d, int) { return slots (d.xoverBands[1].level); }),
    field (4, 'j', [] (Data& d, int) { return slots (d.xoverBands[1].mix); }),
    field (4, 'k', [] (Data& d, int) { return slots (d.xoverBands[2].drive); }),
    field (4, 'n', [] (Data& d, int) { return slots (d.xoverBands[2].haas); }),
    field (4, 'l', [] (Data& d, int) { return slots (d.xoverBands[2].pan); }),
    field (4, 'm', [] (Data& d, int) { return slots (d.xoverBands[2].level); }),
    field (4, 'o', [] (Data& d, int) { return slots (d.xoverBands[2].mix); }),
    field (4, 'p', [] (Data& d, int) { return real (d.xoverPointLow); }),
    field (4, 'q', [] (Data& d, int) { return real (d.xoverPointHigh); }),

    // Formant filter: per-unit fields (unit = final digit for p and u, letter for the rest)
    elements (5, 'p', 0, 4, [] (Data& d, int u) { return flag (d.formantUnits[(size_t) u].morphOn); }),
    elements (5, 'u', 0, 4, [] (Data& d, int u) { return integer (d.formantUnits[(size_t) u].vowelMode); }),
    field (5, 'a', [] (Data& d, int) { return slots (d.formantUnits[0].vowel); }),
    field (5, 'b', [] (Data& d, int) { return slots (d.formantUnits[1].vowel); }),
    field (5, 'c', [] (Data& d, int) { return slots (d.formantUnits[2].vowel); }),
    field (5, 'd', [] (Data& d, int) { return slots (d.formantUnits[3].vowel); }),
    field (5, 'e', [] (Data& d, int) { return slots (d.formantUnits[0].morph); }),
    field (5, 'f', [] (Data& d, int) { return slots (d.formantUnits[1].morph); }),
    field (5, 'g', [] (Data& d, int) { return slots (d.formantUnits[2].morph); }),
    field (5, 'h', [] (Data& d, int) { return slots (d.formantUnits[3].morph); }),
    elements (5, 'q', 0, 3, [] (Data& d, int v) { return integer (d.formantUnits[0].morphVowels[(size_t) v]); }),
    elements (5, 'r', 0, 3, [] (Data& d, int v) { return integer (d.formantUnits[1].morphVowels[(size_t) v]); }),
    elements (5, 's', 0, 3, [] (Data& d, int v) { return integer (d.formantUnits[2].morphVowels[(size_t) v]); }),
    elements (5, 't', 0, 3, [] (Data& d, int v) { return integer (d.formantUnits[3].morphVowels[(size_t) v]); }),
    field (5, 'i', [] (Data& d, int) { return slots (d.formantX); }),
    field (5, 'j', [] (Data& d, int) { return slots (d.formantY); }),
    field (5, 'n', [] (Data& d, int) { return slots (d.formantQ); }),
    field (5, 'o', [] (Data& d, int) { return slots (d.formantSmooth); }),
    field (5, 'y', [] (Data& d, int) { return slots (d.formantGain); }),
    elements (5, 'v', 0, 1, [] (Data& d, int) { return flag (d.rotaryOn); }),
    elements (5, 'v', 1, 1, [] (Data& d, int) { return integer (d.rotaryDir); }),
    elements (5, 'v', 2, 1, [] (Data& d, int) { return real (d.rotaryPhase); }),
    field (5, 'w', [] (Data& d, int) { return flag (d.rotarySync); }),
    field (5, 'x', [] (Data& d, int) { return integer (d.rotaryClockType); }),
    field (5, 'l', [] (Data& d, int) { return slots (d.rotarySyncSpeed); }),
    field (5, 'k', [] (Data& d, int) { return slots (d.rotarySpeed); }),
    field (5, 'm', [] (Data& d, int) { return slots (d.rotaryWidth); }),

    // Resonator bank: power by final digit, four controls per unit by letter
    elements (6, 'a', 0, 5, [] (Data& d, int u) { return flag (d.resonatorUnits[(size_t) u].power); }),
    field (6, 'b', [] (Data& d, int) { return slots (d.resonatorUnits[0].pitch); }),
    field (6, 'c', [] (Data& d, int) { return slots (d.resonatorUnits[0].fine); }),
    field (6, 'd', [] (Data& d, int) { return slots (d.resonatorUnits[0].pan); }),
    field (6, 'e', [] (Data& d, int) { return slots (d.resonatorUnits[0].gain); }),
    field (6, 'f', [] (Data& d, int) { return slots (d.resonatorUnits[1].pitch); }),
    field (6, 'g', [] (Data& d, int) { return slots (d.resonatorUnits[1].fine); }),
    field (6, 'h', [] (Data& d, int) { return slots (d.resonatorUnits[1].pan); }),
    field (6, 'i', [] (Data& d, int) { return slots (d.resonatorUnits[1].gain); }),
    field (6, 'j', [] (Data& d, int) { return slots (d.resonatorUnits[2].pitch); }),
    field (6, 'k', [] (Data& d, int) { return slots (d.resonatorUnits[2].fine); }),
    field (6, 'l', [] (Data& d, int) { return slots (d.resonatorUnits[2].pan); }),
    field (6, 'm', [] (Data& d, int) { return slots (d.resonatorUnits[2].gain); }),
    field (6, 'n', [] (Data& d, int) { return slots (d.resonatorUnits[3].pitch); }),
    field (6, 'o', [] (Data& d, int) { return slots (d.resonatorUnits[3].fine); }),
    field (6, 'p', [] (Data& d, int) { return slots (d.resonatorUnits[3].pan); }),
    field (6, 'q', [] (Data& d, int) { return slots (d.resonatorUnits[3].gain); }),
    field (6, 'r', [] (Data& d, int) { return slots (d.resonatorUnits[4].pitch); }),
    field (6, 's', [] (Data& d, int) { return slots (d.resonatorUnits[4].fine); }),
    field (6, 't', [] (Data& d, int) { return slots (d.resonatorUnits[4].pan); }),
    field (6, 'u', [] (Data& d, int) { return slots (d.resonatorUnits[4].gain); }),
    elements (6, 'v', 0, 1, [] (Data& d, int) { return flag (d.inputFilterOn); }),
    elements (6, 'v', 1, 1, [] (Data& d, int) { return integer (d.inputFilterType); }),
    field (6, 'w', [] (Data& d, int) { return slots (d.resonatorFreq); }),
    field (6, 'z', [] (Data& d, int) { return slots (d.resonatorGain); }),
    field (6, 'x', [] (Data& d, int) { return slots (d.resonatorDecay); }),
    field (6, 'y', [] (Data& d, int) { return slots (d.resonatorColor); }),

    // Resonator step sequencer: steps 0-9 under f, steps 10-15 under g
    field (7, 'a', [] (Data& d, int) { return flag (d.seqPower); }),
    field (7, 'b', [] (Data& d, int) { return integer (d.seqSize); }),
    field (7, 'e', [] (Data& d, int) { return integer (d.seqDir); }),
    field (7, 'c', [] (Data& d, int) { return integer (d.seqSpeed); }),
    field (7, 'd', [] (Data& d, int) { return integer (d.seqClockType); }),
    elements (7, 'f', 0, 10, [] (Data& d, int s) { return integer (d.seqSteps[(size_t) s]); }),
    elements (7, 'g', 0, 6, [] (Data& d, int s) { return integer (d.seqSteps[(size_t) (10 + s)]); }),
};
} // namespace filterFieldRows

// Linear scan over the static table, so the returned pointer stays valid while the program runs
// and must not be deleted. For section 7, letter g, digit 5, the row covering digits 0 to 5
// matches, and its locate gives seqSteps[15]. Digit 6 matches no row and yields nullptr.
const FilterFieldRow* findFilterField (int section, juce::juce_wchar letter, int finalDigit) noexcept
{
    for (const auto& row : filterFieldRows::rows)
    {
        // The letter is widened to juce_wchar and compared exactly, so an upper-case letter never
        // matches these lower-case rows.
        if (row.section != section || (juce::juce_wchar) row.letter != letter)
            continue;

        // The range is half open: the digit firstElement + elementCount is already outside. A
        // failed digit test lets the scan go on, because a later row may share the letter. Section
        // 5, letter v, digit 2 fails on the rows for digits 0 and 1 and is taken by the third,
        // rotaryPhase.
        if (row.elementCount == 0
            || (finalDigit >= row.firstElement && finalDigit < row.firstElement + row.elementCount))
            return &row;
    }

    // Reached for an unknown section or letter, but also for a known letter with a digit out of
    // range, such as section 6, letter a, digit 5, where the five units take 0 to 4. Test the
    // result before calling locate.
    return nullptr;
}
