#include "params/QoStateTreeDefaults.h"

namespace
{
/** One row of a tree's default table: a single property, or a run of modulation-slot
    properties for each letter of `text` under the head `name`. */
struct TreeRow
{
    enum class Kind
    {
        intValue,     // 32-bit integer
        doubleValue,
        stringValue,
        slotSets,     // per letter: source A (int), depth A, source B (int), depth B
        slotsA,       // per letter: source A (int), depth A
        slotsB        // per letter: source B (int), depth B
    };

    Kind kind;
    const char* name;
    double number = 0.0;
    const char* text = "";
};

constexpr TreeRow intRow (const char* name, int v)        { return { TreeRow::Kind::intValue, name, (double) v }; }
constexpr TreeRow doubleRow (const char* name, double v)  { return { TreeRow::Kind::doubleValue, name, v }; }
// A single-precision constant stored widened, e.g. 0.3f as 0.30000001192092896.
constexpr TreeRow singleRow (const char* name, float v)   { return { TreeRow::Kind::doubleValue, name, (double) v }; }
constexpr TreeRow stringRow (const char* name, const char* v) { return { TreeRow::Kind::stringValue, name, 0.0, v }; }
constexpr TreeRow slotSets (const char* head, const char* letters) { return { TreeRow::Kind::slotSets, head, 0.0, letters }; }
constexpr TreeRow slotsA (const char* head, const char* letters)   { return { TreeRow::Kind::slotsA, head, 0.0, letters }; }
constexpr TreeRow slotsB (const char* head, const char* letters)   { return { TreeRow::Kind::slotsB, head, 0.0, letters }; }

constexpr TreeRow maintreeRows[] = {
    doubleRow ("lock", 0.0),
};

constexpr TreeRow filtermainRows[] = {
    stringRow ("presetname", "Preset"),

    // Filter unit pan, level and mix: their slots interleaved by assignment
    slotsA ("A0_", "cdf"),
    slotsB ("A0_", "cdf"),

    // SVF
    slotSets ("A1_", "abcdefgh"),

    // 3BP, then its LFO (waveform, sync, clock type, division, free rate) and band settings
    slotSets ("A2_", "femgjkpstuvb"),
    intRow ("A2_r0", 0),
    intRow ("A2_h0", 0),
    intRow ("A2_i0", 0),
    doubleRow ("A2_j0", 11.0),
    singleRow ("A2_k0", 0.3f),
    doubleRow ("A2_p0", 0.5),
    doubleRow ("A2_v0", 0.5),
    doubleRow ("A2_s0", 0.0),
    singleRow ("A2_t0", 0.3f),
    doubleRow ("A2_u0", 0.5),
    singleRow ("A2_w0", 0.1158f),
    singleRow ("A2_x0", 0.8843f),
    doubleRow ("A2_y0", 0.0),

    // Dual filter
    slotSets ("A3_", "defgklmnopr"),

    // Crossover: the slots of its 15 host parameters, then crossover points and band values
    slotSets ("A4_", "abcdefghijklmno"),
    singleRow ("A4_p0", 0.333333f),
    singleRow ("A4_q0", 0.666666f),
    doubleRow ("A4_r0", 0.0),
    doubleRow ("A4_r1", 0.0),
    doubleRow ("A4_r2", 0.0),
    doubleRow ("A4_s0", 0.0),
    doubleRow ("A4_s1", 0.0),
    doubleRow ("A4_s2", 0.0),
    doubleRow ("A4_t0", 0.0),
    doubleRow ("A4_t1", 0.0),
    doubleRow ("A4_t2", 0.0),

    // Formant filter
    singleRow ("A5_k0", 0.3f),
    doubleRow ("A5_l0", 8.0),
    doubleRow ("A5_m0", 0.5),
    singleRow ("A5_n0", 0.8f),
    singleRow ("A5_o0", 0.3f),
    doubleRow ("A5_y0", 0.5),
    slotSets ("A5_", "abcdefghijklmnoy"),

    // Formant vowel units 0 to 3
    doubleRow ("A5_p0", 0.0), doubleRow ("A5_q0", 0.0), doubleRow ("A5_q1", 1.0), doubleRow ("A5_q2", 3.0), doubleRow ("A5_u0", 0.0),
    doubleRow ("A5_p1", 0.0), doubleRow ("A5_r0", 0.0), doubleRow ("A5_r1", 1.0), doubleRow ("A5_r2", 3.0), doubleRow ("A5_u1", 0.0),
    doubleRow ("A5_p2", 0.0), doubleRow ("A5_s0", 0.0), doubleRow ("A5_s1", 1.0), doubleRow ("A5_s2", 3.0), doubleRow ("A5_u2", 0.0),
    doubleRow ("A5_p3", 0.0), doubleRow ("A5_t0", 0.0), doubleRow ("A5_t1", 1.0), doubleRow ("A5_t2", 3.0), doubleRow ("A5_u3", 0.0),
    doubleRow ("A5_v0", 0.0),
    doubleRow ("A5_v1", 0.0),
    doubleRow ("A5_v2", 0.0),
    doubleRow ("A5_w0", 0.0),
    doubleRow ("A5_x0", 0.0),

    // Resonators 1 to 5: three tree-only controls each, then the slots of all four letters
    doubleRow ("A6_c0", 0.5), doubleRow ("A6_d0", 0.5),  doubleRow ("A6_e0", 0.5), slotSets ("A6_", "bcde"),
    doubleRow ("A6_g0", 0.5), doubleRow ("A6_h0", 0.25), doubleRow ("A6_i0", 0.5), slotSets ("A6_", "fghi"),
    doubleRow ("A6_k0", 0.5), doubleRow ("A6_l0", 0.75), doubleRow ("A6_m0", 0.5), slotSets ("A6_", "jklm"),
    doubleRow ("A6_o0", 0.5), doubleRow ("A6_p0", 0.0),  doubleRow ("A6_q0", 0.5), slotSets ("A6_", "nopq"),
    doubleRow ("A6_s0", 0.5), doubleRow ("A6_t0", 1.0),  doubleRow ("A6_u0", 0.5), slotSets ("A6_", "rstu"),

    // Resonator bank shared values; w to z share their IDs with host parameters but are their own
    doubleRow ("A6_v0", 0.0),
    doubleRow ("A6_v1", 0.0),
    doubleRow ("A6_w0", 1.0),
    doubleRow ("A6_x0", 0.5),
    singleRow ("A6_y0", 0.8f),
    doubleRow ("A6_z0", 0.5),
    slotSets ("A6_", "wxyz"),
};

constexpr TreeRow modmainRows[] = {
    doubleRow ("viewposfactorx", 0.0),
    doubleRow ("M_Z0_a0", 1.0),
};

constexpr TreeRow fxmainRows[] = {
    doubleRow ("viewposfactorx", 0.0),
    stringRow ("F_Z0_b0", "FX:10"),
    doubleRow ("F_Z0_a0", 1.0),
};

// The control sequencer's "A6_" properties are its own and unrelated to the resonator's.
constexpr TreeRow trigseqRows[] = {
    intRow ("pattern", 0),
    intRow ("A6_a0", 0),
    stringRow ("A6_j0", "Track1"), stringRow ("A6_j1", "Track2"), stringRow ("A6_j2", "Track3"),
    stringRow ("A6_j3", "Track4"), stringRow ("A6_j4", "Track5"), stringRow ("A6_j5", "Track6"),
    stringRow ("A6_j6", "Track7"), stringRow ("A6_j7", "Track8"), stringRow ("A6_j8", "Track9"),
    stringRow ("A6_j9", "Track10"),
    stringRow ("A6_k0", "Track11"), stringRow ("A6_k1", "Track12"), stringRow ("A6_k2", "Track13"),
    stringRow ("A6_k3", "Track14"), stringRow ("A6_k4", "Track15"), stringRow ("A6_k5", "Track16"),
    doubleRow ("A6_l0", 1.0), doubleRow ("A6_l1", 1.0), doubleRow ("A6_l2", 1.0), doubleRow ("A6_l3", 1.0),
    doubleRow ("A6_l4", 1.0), doubleRow ("A6_l5", 1.0), doubleRow ("A6_l6", 1.0), doubleRow ("A6_l7", 1.0),
    doubleRow ("A6_l8", 1.0), doubleRow ("A6_l9", 1.0),
    doubleRow ("A6_m0", 1.0), doubleRow ("A6_m1", 1.0), doubleRow ("A6_m2", 1.0),
    doubleRow ("A6_m3", 1.0), doubleRow ("A6_m4", 1.0), doubleRow ("A6_m5", 1.0),
};

void addSlots (juce::ValueTree& tree, const TreeRow& row, int firstSlot, int lastSlot)
{
    for (auto* letter = row.text; *letter != 0; ++letter)
    {
        const auto control = juce::String (row.name) + *letter;
        for (int slot = firstSlot; slot <= lastSlot; ++slot)
        {
            // Odd slots are sources (0 = none, k = modulator k-1), even slots depths.
            const auto value = (slot % 2 == 1) ? juce::var (0) : juce::var (0.0);
            tree.setProperty (control + juce::String (slot), value, nullptr);
        }
    }
}

template <size_t N>
juce::ValueTree makeTree (const char* type, const TreeRow (&rows)[N])
{
    juce::ValueTree tree (type);
    for (const auto& row : rows)
    {
        switch (row.kind)
        {
            case TreeRow::Kind::intValue:    tree.setProperty (row.name, (int) row.number, nullptr); break;
            case TreeRow::Kind::doubleValue: tree.setProperty (row.name, row.number, nullptr); break;
            case TreeRow::Kind::stringValue: tree.setProperty (row.name, juce::String (row.text), nullptr); break;
            case TreeRow::Kind::slotSets:    addSlots (tree, row, 1, 4); break;
            case TreeRow::Kind::slotsA:      addSlots (tree, row, 1, 2); break;
            case TreeRow::Kind::slotsB:      addSlots (tree, row, 3, 4); break;
        }
    }
    return tree;
}
} // namespace

juce::ValueTree QoStateTreeDefaults::makeMaintree()   { return makeTree ("maintree", maintreeRows); }
juce::ValueTree QoStateTreeDefaults::makeFiltermain() { return makeTree ("filtermain", filtermainRows); }
juce::ValueTree QoStateTreeDefaults::makeModmain()    { return makeTree ("modmain", modmainRows); }
juce::ValueTree QoStateTreeDefaults::makeFxmain()     { return makeTree ("fxmain", fxmainRows); }
juce::ValueTree QoStateTreeDefaults::makeTrigseq()    { return makeTree ("trigseq", trigseqRows); }
