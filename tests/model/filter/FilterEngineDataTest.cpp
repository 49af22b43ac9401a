/*
 * Checks the filter model's decoder against a table that ties IDs to fields, conversions and
 * initial values. fieldCases() builds the table once, and readAll() turns a model into rows of
 * numbers in table order, so a test can demand that one row changed and the rest did not.
 * probeFor() picks the number to send and the row to expect. The later tests cover what the table
 * can't express, such as coupled range ends, exclusive crossover buttons, tree notifications,
 * other threads and allocation.
 */
#include "model/filter/FilterEngineData.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The field an ID addresses, as a plain reference the test can read and compare.
struct FieldRef
{
    // The ref() overloads set exactly one of these four pointers. read() tests the first three and
    // otherwise dereferences real, so a FieldRef with no pointer set must not reach it.
    MyParam<float>* param = nullptr;
    bool* flag = nullptr;
    int* integer = nullptr;
    float* real = nullptr;
};

// The overloads take non-const references, so a number field of another type fails to compile here
// and is not silently converted. The result points into the model and must not outlive it.
FieldRef ref (MyParam<float>& p) { FieldRef r; r.param = &p; return r; }
FieldRef ref (bool& b) { FieldRef r; r.flag = &b; return r; }
FieldRef ref (int& i) { FieldRef r; r.integer = &i; return r; }
FieldRef ref (float& f) { FieldRef r; r.real = &f; return r; }

// The kind decides what probeFor() sends and expects. The two flag kinds differ in their
// threshold: 0.3 switches on a flagAboveZero field, but a flag field needs more than 0.5.
enum class Kind { slots, flag, flagAboveZero, integer, real };

/** One field of the model, typed from the filter section's ID tables: for a modulatable field
    the ID is head and letter (the slot digit follows); for a plain field a four-character ID
    takes any final digit, a longer one exactly that digit. */
struct FieldCase
{
    // The length matters to caseFor(): four characters leave the last digit open, five demand an
    // exact match.
    std::string id;
    Kind kind;
    // Written as a double for all kinds. The field itself may be a float, so the comparison has to
    // round this to float first.
    double initial;
    // Takes the model as an argument and keeps no pointer to one, so the same table serves every
    // model a test creates.
    std::function<FieldRef (FilterEngineData&)> field;
};

// Single fields are listed by hand; the repeated groups (bands, formant units, resonators, steps)
// are added by loops that compute their IDs. An entry's position in the vector is also its row
// number in readAll(), and a new field in the model is covered only once it has an entry here.
std::vector<FieldCase> makeFieldCases()
{
    using D = FilterEngineData;
    std::vector<FieldCase> cases {
        { "A0_a", Kind::flag, 1, [] (D& d) { return ref (d.filterPower); } },
        { "A0_e", Kind::integer, 0, [] (D& d) { return ref (d.filterType); } },
        { "A0_c", Kind::slots, 0.5, [] (D& d) { return ref (d.filterPan); } },
        { "A0_d", Kind::slots, 1, [] (D& d) { return ref (d.filterLevel); } },
        { "A0_f", Kind::slots, 0, [] (D& d) { return ref (d.filterMix); } },
        { "A0_h", Kind::real, 0.5, [] (D& d) { return ref (d.masterIn); } },
        { "A0_i", Kind::real, 0.5, [] (D& d) { return ref (d.masterOut); } },
        { "A0_j", Kind::real, 1, [] (D& d) { return ref (d.masterMix); } },

        { "A1_a", Kind::slots, 1, [] (D& d) { return ref (d.svfCutoff); } },
        { "A1_b", Kind::slots, 0, [] (D& d) { return ref (d.svfReso); } },
        { "A1_c", Kind::slots, 0, [] (D& d) { return ref (d.svfMorph); } },
        { "A1_d", Kind::slots, 0, [] (D& d) { return ref (d.svfDrive); } },
        { "A1_e", Kind::slots, 0.5, [] (D& d) { return ref (d.svfOffset); } },
        { "A1_f", Kind::slots, 0.3, [] (D& d) { return ref (d.svfSmooth); } },
        { "A1_g", Kind::integer, 0, [] (D& d) { return ref (d.svfDrivePos); } },
        { "A1_h", Kind::integer, 0, [] (D& d) { return ref (d.svfOffsetRange); } },

        { "A2_c", Kind::real, 0.33, [] (D& d) { return ref (d.resoBp2); } },
        { "A2_d", Kind::real, 0.66, [] (D& d) { return ref (d.resoBp3); } },
        { "A2_b", Kind::slots, 0.5, [] (D& d) { return ref (d.resoBp1); } },
        { "A2_e", Kind::slots, 0, [] (D& d) { return ref (d.resoReso); } },
        { "A2_f", Kind::slots, 0, [] (D& d) { return ref (d.resoDrive); } },
        { "A2_m", Kind::slots, 0.3, [] (D& d) { return ref (d.resoSmooth); } },
        { "A2_g", Kind::slots, 0.5, [] (D& d) { return ref (d.resoSpread); } },
        { "A2_r", Kind::integer, 0, [] (D& d) { return ref (d.resoLfoWave); } },
        { "A2_h", Kind::flag, 0, [] (D& d) { return ref (d.resoLfoSync); } },
        { "A2_i", Kind::integer, 0, [] (D& d) { return ref (d.resoLfoClockType); } },
        { "A2_j", Kind::slots, 10, [] (D& d) { return ref (d.resoLfoSyncRate); } },
        { "A2_k", Kind::slots, 0.3, [] (D& d) { return ref (d.resoLfoFreeRate); } },
        { "A2_p", Kind::slots, 0.5, [] (D& d) { return ref (d.resoLfoAmount); } },
        { "A2_y", Kind::flag, 0, [] (D& d) { return ref (d.resoLfoBipolar); } },
        { "A2_s", Kind::slots, 0, [] (D& d) { return ref (d.resoEnvAttack); } },
        { "A2_t", Kind::slots, 0.3, [] (D& d) { return ref (d.resoEnvRelease); } },
        { "A2_u", Kind::slots, 0.5, [] (D& d) { return ref (d.resoEnvInGain); } },
        { "A2_v", Kind::slots, 0.5, [] (D& d) { return ref (d.resoEnvAmount); } },
        { "A2_a", Kind::integer, 0, [] (D& d) { return ref (d.resoMode); } },
        { "A2_n", Kind::integer, 0, [] (D& d) { return ref (d.resoDrivePos); } },
        { "A2_w", Kind::real, 0.116784, [] (D& d) { return ref (d.resoRangeLow); } },
        { "A2_x", Kind::real, 0.8824, [] (D& d) { return ref (d.resoRangeHigh); } },

        { "A3_a", Kind::flag, 1, [] (D& d) { return ref (d.dualF1.power); } },
        { "A3_b", Kind::integer, 0, [] (D& d) { return ref (d.dualF1.mode); } },
        { "A3_c", Kind::integer, 0, [] (D& d) { return ref (d.dualF1.type); } },
        { "A3_s", Kind::integer, 2, [] (D& d) { return ref (d.dualF1.poles); } },
        { "A3_d", Kind::slots, 1, [] (D& d) { return ref (d.dualF1.cutoff); } },
        { "A3_e", Kind::slots, 0, [] (D& d) { return ref (d.dualF1.reso); } },
        { "A3_f", Kind::slots, 0, [] (D& d) { return ref (d.dualF1.morph); } },
        { "A3_g", Kind::slots, 0, [] (D& d) { return ref (d.dualF1.drive); } },
        { "A3_h", Kind::flag, 1, [] (D& d) { return ref (d.dualF2.power); } },
        { "A3_i", Kind::integer, 0, [] (D& d) { return ref (d.dualF2.mode); } },
        { "A3_j", Kind::integer, 0, [] (D& d) { return ref (d.dualF2.type); } },
        { "A3_t", Kind::integer, 2, [] (D& d) { return ref (d.dualF2.poles); } },
        { "A3_k", Kind::slots, 1, [] (D& d) { return ref (d.dualF2.cutoff); } },
        { "A3_l", Kind::slots, 0, [] (D& d) { return ref (d.dualF2.reso); } },
        { "A3_m", Kind::slots, 0, [] (D& d) { return ref (d.dualF2.morph); } },
        { "A3_n", Kind::slots, 0, [] (D& d) { return ref (d.dualF2.drive); } },
        { "A3_o", Kind::slots, 0.5, [] (D& d) { return ref (d.dualOffset); } },
        { "A3_p", Kind::slots, 0.3, [] (D& d) { return ref (d.dualSmooth); } },
        { "A3_r", Kind::slots, 0.5, [] (D& d) { return ref (d.dualCf12); } },
        { "A3_q", Kind::integer, 0, [] (D& d) { return ref (d.dualRoute); } },

        { "A4_p", Kind::real, 0.333333, [] (D& d) { return ref (d.xoverPointLow); } },
        { "A4_q", Kind::real, 0.666666, [] (D& d) { return ref (d.xoverPointHigh); } },

        { "A5_i", Kind::slots, 0.5, [] (D& d) { return ref (d.formantX); } },
        { "A5_j", Kind::slots, 0.5, [] (D& d) { return ref (d.formantY); } },
        { "A5_n", Kind::slots, 0.7, [] (D& d) { return ref (d.formantQ); } },
        { "A5_o", Kind::slots, 0.3, [] (D& d) { return ref (d.formantSmooth); } },
        { "A5_y", Kind::slots, 0.5, [] (D& d) { return ref (d.formantGain); } },
        { "A5_v0", Kind::flag, 0, [] (D& d) { return ref (d.rotaryOn); } },
        { "A5_v1", Kind::integer, 0, [] (D& d) { return ref (d.rotaryDir); } },
        { "A5_v2", Kind::real, 0, [] (D& d) { return ref (d.rotaryPhase); } },
        { "A5_w", Kind::flag, 0, [] (D& d) { return ref (d.rotarySync); } },
        { "A5_x", Kind::integer, 0, [] (D& d) { return ref (d.rotaryClockType); } },
        { "A5_l", Kind::slots, 8, [] (D& d) { return ref (d.rotarySyncSpeed); } },
        { "A5_k", Kind::slots, 0.3, [] (D& d) { return ref (d.rotarySpeed); } },
        { "A5_m", Kind::slots, 0.5, [] (D& d) { return ref (d.rotaryWidth); } },

        { "A6_v0", Kind::flag, 0, [] (D& d) { return ref (d.inputFilterOn); } },
        { "A6_v1", Kind::integer, 0, [] (D& d) { return ref (d.inputFilterType); } },
        { "A6_w", Kind::slots, 1, [] (D& d) { return ref (d.resonatorFreq); } },
        { "A6_z", Kind::slots, 0.5, [] (D& d) { return ref (d.resonatorGain); } },
        { "A6_x", Kind::slots, 0.5, [] (D& d) { return ref (d.resonatorDecay); } },
        { "A6_y", Kind::slots, 0.8, [] (D& d) { return ref (d.resonatorColor); } },

        { "A7_a", Kind::flag, 0, [] (D& d) { return ref (d.seqPower); } },
        { "A7_b", Kind::integer, 15, [] (D& d) { return ref (d.seqSize); } },
        { "A7_e", Kind::integer, 0, [] (D& d) { return ref (d.seqDir); } },
        { "A7_c", Kind::integer, 11, [] (D& d) { return ref (d.seqSpeed); } },
        { "A7_d", Kind::integer, 0, [] (D& d) { return ref (d.seqClockType); } },
    };

    const auto add = [&cases] (std::string id, Kind kind, double initial, std::function<FieldRef (D&)> field)
    {
        cases.push_back ({ std::move (id), kind, initial, std::move (field) });
    };

    // Crossover bands: buttons by final digit, five controls by letter.
    const char* bandLetters[3][6] = { { "r", "a", "b", "c", "d", "e" },
                                      { "s", "f", "g", "h", "i", "j" },
                                      { "t", "k", "l", "m", "n", "o" } };
    // For b = 1 the letters are s and f to j: "A4_s0", "A4_s1" and "A4_s2" are mute, solo and
    // bypass, "A4_f" is drive and "A4_j" is mix, the last two with a slot digit to follow.
    for (size_t b = 0; b < 3; ++b)
    {
        const auto head = std::string ("A4_");
        const auto* l = bandLetters[b];
        // The index is captured by value because the accessor runs long after the loop has ended,
        // when a reference to b would dangle.
        add (head + l[0] + "0", Kind::flagAboveZero, 0, [b] (D& d) { return ref (d.xoverBands[b].mute); });
        add (head + l[0] + "1", Kind::flagAboveZero, 0, [b] (D& d) { return ref (d.xoverBands[b].solo); });
        add (head + l[0] + "2", Kind::flagAboveZero, 0, [b] (D& d) { return ref (d.xoverBands[b].bypass); });
        add (head + l[1], Kind::slots, 0, [b] (D& d) { return ref (d.xoverBands[b].drive); });
        add (head + l[2], Kind::slots, 0.5, [b] (D& d) { return ref (d.xoverBands[b].pan); });
        add (head + l[3], Kind::slots, 1, [b] (D& d) { return ref (d.xoverBands[b].level); });
        add (head + l[4], Kind::slots, 0, [b] (D& d) { return ref (d.xoverBands[b].haas); });
        add (head + l[5], Kind::slots, 1, [b] (D& d) { return ref (d.xoverBands[b].mix); });
    }

    // Formant units: switches by final digit, vowel and morph by letter, morph vowels by
    // unit letter and final digit.
    const int morphVowelInitials[3] = { 0, 1, 3 };
    // For u = 2 this gives "A5_p2" for the switch, "A5_u2" for the vowel mode, "A5_c" for the
    // vowel, "A5_g" for the morph and "A5_s0" to "A5_s2" for the morph vowels.
    for (size_t u = 0; u < 4; ++u)
    {
        const auto digit = std::to_string (u);
        add ("A5_p" + digit, Kind::flag, 0, [u] (D& d) { return ref (d.formantUnits[u].morphOn); });
        add ("A5_u" + digit, Kind::integer, 0, [u] (D& d) { return ref (d.formantUnits[u].vowelMode); });
        // Each unit starts on its own vowel, so the expected initial value is the unit's index.
        add (std::string ("A5_") + char ('a' + u), Kind::slots, (double) u, [u] (D& d) { return ref (d.formantUnits[u].vowel); });
        add (std::string ("A5_") + char ('e' + u), Kind::slots, 0, [u] (D& d) { return ref (d.formantUnits[u].morph); });
        for (size_t v = 0; v < 3; ++v)
            add (std::string ("A5_") + char ('q' + u) + std::to_string (v), Kind::integer, morphVowelInitials[v],
                 [u, v] (D& d) { return ref (d.formantUnits[u].morphVowels[v]); });
    }

    // Resonators: power by final digit, pitch, fine, pan and gain by letter (four per unit).
    const double pans[5] = { 0.5, 0.25, 0.75, 0.0, 1.0 };
    for (size_t u = 0; u < 5; ++u)
    {
        // Each unit takes four letters in a row starting at b: unit 0 has b to e, and unit 4
        // starts at 'b' + 16 = r and ends at u.
        const auto letter = [u] (size_t k) { return std::string ("A6_") + char ('b' + 4 * u + k); };
        add ("A6_a" + std::to_string (u), Kind::flag, 1, [u] (D& d) { return ref (d.resonatorUnits[u].power); });
        // Only the first resonator starts at pitch 36; the other four start at 24.
        add (letter (0), Kind::slots, u == 0 ? 36 : 24, [u] (D& d) { return ref (d.resonatorUnits[u].pitch); });
        add (letter (1), Kind::slots, 0.5, [u] (D& d) { return ref (d.resonatorUnits[u].fine); });
        add (letter (2), Kind::slots, pans[u], [u] (D& d) { return ref (d.resonatorUnits[u].pan); });
        add (letter (3), Kind::slots, 0.5, [u] (D& d) { return ref (d.resonatorUnits[u].gain); });
    }

    // Sequencer steps 1-10 under f, 11-16 under g.
    for (size_t s = 0; s < 16; ++s)
        add ((s < 10 ? "A7_f" : "A7_g") + std::to_string (s < 10 ? s : s - 10), Kind::integer, 0,
             [s] (D& d) { return ref (d.seqSteps[s]); });

    return cases;
}

// The static vector is built on the first call and never changes afterwards. Pointers from
// caseFor() therefore stay valid, and subtracting the start of the vector turns them back into a
// row index.
const std::vector<FieldCase>& fieldCases()
{
    static const auto cases = makeFieldCases();
    return cases;
}

/** Everything a field holds, as numbers: a MyParam gives value, source A, depth A, source B,
    depth B and isModulated. */
std::vector<double> read (const FieldRef& r)
{
    // The first five numbers stand in the order of slot digits 0 to 4, so probeFor() can use the
    // digit as an index. The flag comes last. Floats and ints both fit a double exactly, which
    // allows comparison without a tolerance.
    if (r.param != nullptr)
        return { r.param->value, (double) r.param->modSrcA, r.param->modDepthA,
                 (double) r.param->modSrcB, r.param->modDepthB, r.param->isModulated ? 1.0 : 0.0 };
    if (r.flag != nullptr)
        return { *r.flag ? 1.0 : 0.0 };
    if (r.integer != nullptr)
        return { (double) *r.integer };
    return { *r.real };
}

// Row i belongs to table entry i. The model is passed without const because the accessors hand out
// writable references.
std::vector<std::vector<double>> readAll (FilterEngineData& d)
{
    std::vector<std::vector<double>> all;
    for (const auto& c : fieldCases())
        all.push_back (read (c.field (d)));
    // The tempo has no ID in the table, so it gets an extra row at the end; a decoder that changed
    // it would then be noticed.
    all.push_back ({ d.bpm });
    return all;
}

/** A model followed by guard bytes, to catch a decoder that indexes past its last field. */
class GuardedModel
{
public:
    GuardedModel()
    {
        // The bytes must be filled before the model is constructed, since the fill covers the
        // whole array and would overwrite a living model.
        std::fill (std::begin (storage), std::end (storage), guardByte);
        model = new (storage) FilterEngineData();
    }

    // The model lives in raw bytes, so nothing else would run its destructor.
    ~GuardedModel() { model->~FilterEngineData(); }

    FilterEngineData& operator*() noexcept { return *model; }
    FilterEngineData* operator->() noexcept { return model; }

    bool guardIntact() const noexcept
    {
        // Looks only at the bytes behind the model. A stray write inside the model shows up in
        // readAll() instead, provided it hits a listed field.
        return std::all_of (storage + sizeof (FilterEngineData), std::end (storage),
                            [] (unsigned char b) { return b == guardByte; });
    }

private:
    static constexpr unsigned char guardByte = 0xa5;
    // Placement new needs storage aligned for the model. The 256 extra bytes are the guard, so a
    // write must land within that distance past the end to be noticed.
    alignas (FilterEngineData) unsigned char storage[sizeof (FilterEngineData) + 256];
    FilterEngineData* model = nullptr;
};

/** The case an ID addresses, or nullptr; fails the test if the table is ambiguous. */
const FieldCase* caseFor (const std::string& id)
{
    const FieldCase* found = nullptr;
    for (const auto& c : fieldCases())
    {
        // A table ID of "A0_e" matches "A0_e0" to "A0_e9", while "A5_v1" matches only itself. The
        // size check keeps longer strings from matching by their first four characters.
        const auto matches = c.id.size() == 4 ? id.compare (0, 4, c.id) == 0 && id.size() == 5 : id == c.id;
        if (matches)
        {
            // The search goes on after a hit, so a second matching entry finds the pointer already
            // set and fails here.
            EXPECT_EQ (found, nullptr) << "test table lists " << id << " twice";
            found = &c;
        }
    }
    return found;
}

/** The value the exhaustive test sends to an ID of a given kind and slot, and what the field
    then holds (in read() order). Chosen so that every conversion shows: thresholds, truncation
    toward zero, and no value equal to any initial value. */
struct Probe
{
    float sent;
    std::vector<double> expected;
};

Probe probeFor (const FieldCase& c, const std::vector<double>& fresh, int digit)
{
    // Starting from the untouched row means that the parts this probe doesn't address must keep
    // their initial values.
    auto expected = fresh;
    switch (c.kind)
    {
        case Kind::slots:
        {
            // Slots 1 and 3 are sources and lose their fraction: 3.9 is held as 3 and 2.2 as 2. A
            // source alone or a depth alone is no assignment, so the last number of the row,
            // isModulated, stays 0 in each case.
            const float sentBySlot[5] = { 0.4375f, 3.9f, -0.5f, 2.2f, 0.25f };
            const double heldBySlot[5] = { 0.4375f, 3, -0.5, 2, 0.25 };
            // Digits 5 to 9 name no slot. Here 0.4375 is sent as well, but the expected row is the
            // unchanged one.
            if (digit > 4)
                return { 0.4375f, expected };
            expected[(size_t) digit] = heldBySlot[digit];
            return { sentBySlot[digit], expected };
        }
        case Kind::flag:
            // 0.5 is not above the threshold, 0.51 is.
            expected[0] = fresh[0] > 0 ? 0.0 : 1.0;
            // The number always flips the flag: one that starts on gets 0.5 and must go off, one
            // that starts off gets 0.51 and must come on. A flag left alone would therefore be
            // noticed.
            return { fresh[0] > 0 ? 0.5f : 0.51f, expected };
        case Kind::flagAboveZero:
            // All fields of this kind start at 0, so being switched on is a visible change.
            expected[0] = 1.0;
            return { 0.3f, expected };
        case Kind::integer:
            // Truncation toward zero turns -2.7 into -2; rounding or flooring would give -3.
            expected[0] = -2.0;
            return { -2.7f, expected };
        case Kind::real:
            expected[0] = 0.4375f;
            return { 0.4375f, expected };
    }
    return { 0.0f, expected };
}
} // namespace

TEST (FilterEngineData, StartsWithTheDocumentedInitialValues)
{
    FilterEngineData d;
    for (const auto& c : fieldCases())
    {
        SCOPED_TRACE (c.id);
        const auto held = read (c.field (d));
        // The cast matters for numbers such as 0.3, whose float and double forms differ; the field
        // holds the float form, widened by read().
        EXPECT_EQ (held[0], (double) (float) c.initial);
        // Plain fields have a single number, so this loop runs only for modulatable ones and
        // covers their sources, depths and flag.
        for (size_t i = 1; i < held.size(); ++i)
            EXPECT_EQ (held[i], 0.0) << "a modulatable field starts unassigned";
    }
    EXPECT_EQ (d.bpm, 120.0f);
    EXPECT_TRUE (d.resoRangeChanged.load()) << "the 3BP engine must pick up the range at first";
    EXPECT_FALSE (d.paramChanged.load());
}

TEST (FilterEngineData, EveryIdReachesOnlyItsOwnField)
{
    // Every "A<section>_<letter><digit>": an ID in the table changes exactly its field with
    // its conversion; any other ID (unknown letters, sections 8 and 9, element digits out of
    // range, slot digits above 4) changes nothing.
    FilterEngineData freshModel;
    // One untouched model serves as the reference for all 2600 IDs of the loops below.
    const auto fresh = readAll (freshModel);

    for (char section = '0'; section <= '9'; ++section)
        for (char letter = 'a'; letter <= 'z'; ++letter)
            for (char digit = '0'; digit <= '9'; ++digit)
            {
                const std::string id { 'A', section, '_', letter, digit };
                SCOPED_TRACE (id);
                const auto* c = caseFor (id);

                if (c == nullptr)
                {
                    // Two values are needed because one could go unseen: 0.75 switches on a flag
                    // that is off but truncates to 0 in an integer that already holds 0. The value
                    // -2.7 would change such an integer, and would switch off a flag that is on.
                    for (const auto value : { 0.75f, -2.7f })
                    {
                        // A new model for each value, so that a change made by the first can't be
                        // undone or hidden by the second.
                        GuardedModel d;
                        d->setParamVal (id, value);
                        EXPECT_TRUE (d->paramChanged.load()) << "every decode raises the flag";
                        // ASSERT ends the whole test at the first difference, so one wrong ID
                        // doesn't flood the output with thousands of rows.
                        ASSERT_EQ (readAll (*d), fresh);
                        ASSERT_TRUE (d.guardIntact());
                    }
                    continue;
                }

                // The pointer comes from the same static vector, so the difference is the entry's
                // row in both snapshots.
                const auto index = (size_t) (c - fieldCases().data());
                const auto probe = probeFor (*c, fresh[index], digit - '0');
                GuardedModel d;
                d->setParamVal (id, probe.sent);

                // The whole model is compared, with just one row replaced. The coupled fields
                // don't disturb this: 0.4375 lies between the initial range ends 0.116784 and
                // 0.8824, and a mute or solo finds no other button to clear in a new model.
                auto expected = fresh;
                expected[index] = probe.expected;
                ASSERT_EQ (readAll (*d), expected);
                ASSERT_TRUE (d.guardIntact());
            }
}

TEST (FilterEngineData, ShortAndForeignIdsChangeNothing)
{
    for (const char* id : { "", "A", "A1", "A1_", "presetname", "lock" })
    {
        SCOPED_TRACE (id);
        // The second model never receives an ID, so any difference between the two comes from the
        // call.
        FilterEngineData fresh, d;
        d.setParamVal (id, 0.75f);
        EXPECT_TRUE (d.paramChanged.load());
        EXPECT_EQ (readAll (d), readAll (fresh));
    }
}

TEST (FilterEngineData, SlotDigitsBuildAModulationAssignment)
{
    FilterEngineData d;
    // The depth arrives before its source, as it may when properties come in any order. The flag
    // has to follow from both fields after each call, not from the one set last.
    d.setParamVal ("A1_a2", -0.5f);
    EXPECT_FLOAT_EQ (d.svfCutoff.modDepthA, -0.5f);
    EXPECT_FLOAT_EQ (d.svfCutoff.value, 1.0f) << "a depth leaves the knob value alone";
    EXPECT_FALSE (d.svfCutoff.isModulated) << "a depth without a source is no assignment";

    d.setParamVal ("A1_a1", 3.0f);
    EXPECT_EQ (d.svfCutoff.modSrcA, 3);
    EXPECT_TRUE (d.svfCutoff.isModulated);

    d.setParamVal ("A1_a0", 0.25f);
    EXPECT_FLOAT_EQ (d.svfCutoff.value, 0.25f);
    EXPECT_TRUE (d.svfCutoff.isModulated);

    // A plain field ignores its final digit: "A0_e3" and "A0_e9" both set the filter type.
    d.setParamVal ("A0_e3", 4.7f);
    // 4.7 truncates to 4, and 2.2 below to 2, under two different final digits.
    EXPECT_EQ (d.filterType, 4);
    d.setParamVal ("A0_e9", 2.2f);
    EXPECT_EQ (d.filterType, 2);
}

TEST (FilterEngineData, BandPassRangeKeepsLowBelowHigh)
{
    struct Step
    {
        const char* id;
        float value;
        float low, high;
    };
    // The third sequence from the end couples in one direction only when needed: low 0.3 leaves
    // high alone, high 0.2 pulls low down to 0.2, low 0.1 fits below 0.2, and high 0.6 leaves low
    // at 0.1.
    const std::vector<std::vector<Step>> sequences {
        { { "A2_w0", 0.9f, 0.9f, 0.9f } },                                  // low pushes high up
        { { "A2_x0", 0.05f, 0.05f, 0.05f } },                               // high pushes low down
        { { "A2_w0", 0.5f, 0.5f, 0.8824f } },                               // inside: no coupling
        { { "A2_x0", 0.5f, 0.116784f, 0.5f } },
        { { "A2_w0", 0.3f, 0.3f, 0.8824f }, { "A2_x0", 0.2f, 0.2f, 0.2f },
          { "A2_w0", 0.1f, 0.1f, 0.2f }, { "A2_x0", 0.6f, 0.1f, 0.6f } },
        { { "A2_x0", 0.4f, 0.116784f, 0.4f }, { "A2_w0", 0.4f, 0.4f, 0.4f } }, // equal ends stay
    };

    for (const auto& sequence : sequences)
    {
        // Steps of one sequence share a model, so each starts from the ends the previous one left;
        // the next sequence begins again with 0.116784 and 0.8824.
        FilterEngineData d;
        for (const auto& step : sequence)
        {
            SCOPED_TRACE (juce::String (step.id) + " = " + juce::String (step.value));
            // The flag is up from construction, and from every earlier step, so it is lowered to
            // show that this step raises it.
            d.resoRangeChanged = false;
            d.setParamVal (step.id, step.value);
            EXPECT_EQ (d.resoRangeLow, step.low);
            EXPECT_EQ (d.resoRangeHigh, step.high);
            EXPECT_TRUE (d.resoRangeChanged.load());
        }
    }
}

TEST (FilterEngineData, CrossoverSoloAndMuteStayExclusiveInTheTree)
{
    // Three buttons per band in the order mute, solo, bypass. The checks rely on it: i / 3 is the
    // band and i % 3 the button, so index 4 is the solo of the middle band.
    static constexpr const char* buttons[] = { "A4_r0", "A4_r1", "A4_r2", "A4_s0", "A4_s1",
                                               "A4_s2", "A4_t0", "A4_t1", "A4_t2" };
    using Buttons = std::array<double, 9>; // in the order of `buttons`
    struct Case
    {
        const char* name;
        Buttons before;
        const char* id;
        double value;
        Buttons after;
    };

    // clang-format off
    const Case cases[] = {
        { "mid solo clears low solo and mid mute",
          { 0, 1, 0,  1, 0, 0,  0, 0, 0 }, "A4_s1", 1,
          { 0, 0, 0,  0, 1, 0,  0, 0, 0 } },
        { "high solo clears both other solos, keeps their mutes and every bypass",
          { 1, 1, 1,  1, 1, 1,  0, 0, 1 }, "A4_t1", 1,
          { 1, 0, 1,  1, 0, 1,  0, 1, 1 } },
        { "low mute clears low solo only",
          { 0, 1, 0,  0, 0, 0,  0, 0, 0 }, "A4_r0", 1,
          { 1, 0, 0,  0, 0, 0,  0, 0, 0 } },
        { "a solo of 0.3 is on but forces nothing",
          { 1, 0, 0,  0, 0, 0,  0, 1, 0 }, "A4_r1", 0.3,
          { 1, 0.3, 0,  0, 0, 0,  0, 1, 0 } },
        { "switching a solo off forces nothing",
          { 1, 0, 0,  0, 1, 0,  0, 0, 0 }, "A4_s1", 0,
          { 1, 0, 0,  0, 0, 0,  0, 0, 0 } },
        { "bypass has no side effect",
          { 0, 1, 0,  1, 0, 0,  0, 0, 0 }, "A4_r2", 1,
          { 0, 1, 1,  1, 0, 0,  0, 0, 0 } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ValueTree tree ("filtermain");
        // Written before binding, so the model doesn't hear the starting state and has to be told
        // below.
        for (size_t i = 0; i < 9; ++i)
            tree.setProperty (buttons[i], c.before[i], nullptr);

        FilterEngineData d;
        d.bindToTree (tree);
        // Calling the listener by hand feeds each button to the decoder. The exclusivity rules run
        // here too: where a band starts with both mute and solo at 1, the mute already clears the
        // solo before the button under test is set.
        for (size_t i = 0; i < 9; ++i)
            d.valueTreePropertyChanged (tree, buttons[i]); // the model starts in step with the tree

        // The one change under test. It travels from the tree to the listener, into the decoder,
        // and back into the tree for the buttons that must go off.
        tree.setProperty (c.id, c.value, nullptr);

        for (size_t i = 0; i < 9; ++i)
        {
            EXPECT_EQ ((double) tree[buttons[i]], c.after[i]) << buttons[i];
            const auto& band = d.xoverBands[i / 3];
            const bool held[3] = { band.mute, band.solo, band.bypass };
            // Any value above 0 counts as on in the model, so a solo of 0.3 is held as true even
            // though it doesn't clear the others.
            EXPECT_EQ (held[i % 3], c.after[i] > 0) << buttons[i] << " in the model";
        }
    }
}

TEST (FilterEngineData, CrossoverExclusivityHoldsInTheModelWithoutATree)
{
    // The tree does not report a property that already holds 0, and an unbound model has no
    // tree at all: the model clears its own flags either way.
    FilterEngineData d;
    // The low solo and the middle mute are switched on first, so the middle solo has two flags to
    // clear: the solo of another band and the mute of its own.
    d.setParamVal ("A4_r1", 1.0f);
    d.setParamVal ("A4_s0", 1.0f);
    d.setParamVal ("A4_s1", 1.0f);
    EXPECT_FALSE (d.xoverBands[0].solo);
    EXPECT_FALSE (d.xoverBands[1].mute);
    EXPECT_TRUE (d.xoverBands[1].solo);

    juce::ValueTree tree ("filtermain");
    // Setting a property to the value it already has sends no notification, so a model that waited
    // for the tree to report the cleared button would keep its flag.
    tree.setProperty ("A4_t1", 0.0, nullptr);
    d.bindToTree (tree);
    d.setParamVal ("A4_t1", 1.0f); // straight to the decoder: the tree still says 0
    // The middle solo is still on from the unbound part above; the high solo must clear it
    // although this tree has never held "A4_s1".
    EXPECT_FALSE (d.xoverBands[1].solo);
    EXPECT_TRUE (d.xoverBands[2].solo);
}

TEST (FilterEngineData, CrossoverWritesStayOffOtherThreads)
{
    juce::ValueTree tree ("filtermain");
    tree.setProperty ("A4_r1", 1.0, nullptr);
    FilterEngineData d;
    d.bindToTree (tree);
    // The property was set before binding, so this call is what switches on the low solo in the
    // model.
    d.valueTreePropertyChanged (tree, "A4_r1");

    std::thread other ([&d] { d.setParamVal ("A4_s1", 1.0f); });
    // After the join the other thread has finished decoding, so the checks below read a settled
    // model.
    other.join();

    // Model and tree disagree at this point: the model's low solo is off at once, while the
    // property still holds 1.
    EXPECT_EQ ((double) tree["A4_r1"], 1.0) << "the tree is written on the message thread only";
    EXPECT_FALSE (d.xoverBands[0].solo);
    EXPECT_TRUE (d.xoverBands[1].solo);
}

TEST (FilterEngineData, TreePropertiesAreReadAsLeadingNumbers)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        std::function<double (const FilterEngineData&)> field;
        double expected;
    };
    // The stored type may be text, an integer, a bool or a double. Text is read up to the first
    // character that can't belong to a number, so "0.75xyz" gives 0.75 and "abc" gives 0. The
    // expected fractions are exact in binary, which lets the test compare a float with a double
    // directly.
    const Case cases[] = {
        { "A1_a0", "0.75xyz", [] (const auto& d) { return d.svfCutoff.value; }, 0.75 },
        { "A1_a0", "abc", [] (const auto& d) { return d.svfCutoff.value; }, 0.0 },
        { "A1_a0", "  -0.25", [] (const auto& d) { return d.svfCutoff.value; }, -0.25 },
        { "A0_e0", 3, [] (const auto& d) { return d.filterType; }, 3 },
        { "A0_a0", false, [] (const auto& d) { return d.filterPower; }, 0 },
        { "A2_c0", 0.125, [] (const auto& d) { return d.resoBp2; }, 0.125 },
        { "A6_a4", "0", [] (const auto& d) { return d.resonatorUnits[4].power; }, 0 },
        { "A7_g5", -12, [] (const auto& d) { return d.seqSteps[15]; }, -12 },
        // Not finite: the field keeps what it had.
        { "A1_a0", "nan", [] (const auto& d) { return d.svfCutoff.value; }, 1.0 },
        { "A0_h0", "-inf", [] (const auto& d) { return d.masterIn; }, 0.5 },
        { "A1_a0", "1e999", [] (const auto& d) { return d.svfCutoff.value; }, 1.0 },
        // Far outside int's range: saturated, not undefined.
        { "A0_e0", "1e12", [] (const auto& d) { return d.filterType; }, std::numeric_limits<int>::max() },
        { "A7_b0", "-1e12", [] (const auto& d) { return d.seqSize; }, std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + c.stored.toString());
        juce::ValueTree tree ("filtermain");
        FilterEngineData d;
        d.bindToTree (tree);
        // The tree has no properties yet, so even 0 or false counts as a change and reaches the
        // model.
        tree.setProperty (c.id, c.stored, nullptr);
        EXPECT_EQ (c.field (d), c.expected);
    }
}

TEST (FilterEngineData, HearsSubTreesRemovalsAndNonFilterProperties)
{
    juce::ValueTree tree ("filtermain"), child ("svf");
    tree.appendChild (child, nullptr);
    FilterEngineData d;
    d.bindToTree (tree);

    // The property is set on the child, while the model is bound to the parent.
    child.setProperty ("A1_b0", 0.6, nullptr);
    EXPECT_FLOAT_EQ (d.svfReso.value, 0.6f);

    tree.setProperty ("A0_d0", 0.4, nullptr);
    // A removal is reported as a change too, but the tree then has no value under that name. The
    // level started at 1 and was 0.4, so 0 shows that the removal itself was decoded.
    tree.removeProperty ("A0_d0", nullptr);
    EXPECT_FLOAT_EQ (d.filterLevel.value, 0.0f) << "a removed property reads as 0";

    // Built by direct calls that match the two tree edits above, as the reference for the full
    // comparison at the end.
    FilterEngineData fresh;
    fresh.setParamVal ("A1_b0", 0.6f);
    fresh.setParamVal ("A0_d0", 0.0f);
    // Earlier notifications have raised the flag, so it is lowered to see the effect of the next
    // property alone.
    d.paramChanged = false;
    tree.setProperty ("presetname", "Preset", nullptr);
    EXPECT_TRUE (d.paramChanged.load());
    // A name that isn't a filter ID raises the flag but leaves every field as it was.
    EXPECT_EQ (readAll (d), readAll (fresh));
}

TEST (FilterEngineData, DecodingHostParametersAllocatesNothing)
{
    // Hosts may set parameters on the audio thread, so the decoder must not allocate.
    const juce::String ids[] = { "A0_a0", "A0_e0", "A1_a0", "A2_w0", "A3_s0", "A4_e0",
                                 "A5_c0", "A6_a3", "A6_w0", "A7_g5", "A9_a0", "A0_b0" };
    FilterEngineData d;
    // Starts after the ID strings and the model exist, because creating the strings allocates.
    qotest::AllocationCounter counter;
    for (const auto& id : ids)
        d.setParamVal (id, 0.8f);
    EXPECT_EQ (counter.getCount(), 0u);
    // These two checks show that the IDs were really decoded: 0.8 truncates to 0 poles in place of
    // the initial 2, and the low range end takes 0.8 as it is, still below the high end of 0.8824.
    EXPECT_EQ (d.dualF1.poles, 0);
    EXPECT_EQ (d.resoRangeLow, 0.8f);
}
