/*
 * Collects the filter section's current values into a ValueTree for a unit preset. Constant ID
 * lists decide which properties go on the given tree and which into each of the six children, and
 * in what order. The save routine walks these lists and asks the field reader for each value,
 * which takes the ID apart, finds its row in the filter field table and reads the field that row
 * locates in FilterEngineData. Nothing is kept between calls.
 */
#include "processor/MainFilterPresetState.h"

#include "model/filter/FilterEngineData.h"
#include "model/filter/FilterFieldTable.h"

namespace mainFilterPresetIds
{
// N is deduced from the array, so a list's size follows its entries: the four root IDs give size
// 4. The result only points at the array, which must outlive it; the arrays here last for the
// whole program.
template <size_t N>
constexpr MainFilterPresetState::IdList listOf (const char* const (&ids)[N])
{
    return { ids, (int) N };
}

const char* const root[] { "A0_e0", "A0_c0", "A0_d0", "A0_f0" };
const char* const svf[] { "A1_a0", "A1_b0", "A1_c0", "A1_d0", "A1_e0", "A1_f0", "A1_g0", "A1_h0" };
// Not alphabetical: properties are written in list order, so sorting this would reorder them in
// the preset.
const char* const bp3[] {
    "A2_a0", "A2_b0", "A2_c0", "A2_d0", "A2_e0", "A2_f0", "A2_g0", "A2_m0", "A2_n0", "A2_r0", "A2_h0",
    "A2_i0", "A2_j0", "A2_k0", "A2_p0", "A2_y0", "A2_v0", "A2_s0", "A2_t0", "A2_u0", "A2_w0", "A2_x0"
};
const char* const dual[] {
    "A3_a0", "A3_b0", "A3_c0", "A3_d0", "A3_e0", "A3_f0", "A3_g0", "A3_h0", "A3_i0", "A3_j0", "A3_k0",
    "A3_l0", "A3_m0", "A3_n0", "A3_o0", "A3_p0", "A3_q0", "A3_r0"
};
const char* const xover[] {
    "A4_a0", "A4_b0", "A4_c0", "A4_d0", "A4_e0", "A4_f0", "A4_g0", "A4_h0", "A4_i0", "A4_j0", "A4_k0",
    "A4_l0", "A4_m0", "A4_n0", "A4_o0", "A4_p0", "A4_q0", "A4_r0", "A4_r1", "A4_r2", "A4_s0", "A4_s1",
    "A4_s2", "A4_t0", "A4_t1", "A4_t2"
};
// After A5_j0 come four runs of five: A5_p, three IDs that share a letter, then A5_u, with p and u
// ending in the run's number, 0 to 3.
const char* const formant[] {
    "A5_a0", "A5_b0", "A5_c0", "A5_d0", "A5_e0", "A5_f0", "A5_g0", "A5_h0", "A5_i0", "A5_j0", "A5_p0",
    "A5_q0", "A5_q1", "A5_q2", "A5_u0", "A5_p1", "A5_r0", "A5_r1", "A5_r2", "A5_u1", "A5_p2", "A5_s0",
    "A5_s1", "A5_s2", "A5_u2", "A5_p3", "A5_t0", "A5_t1", "A5_t2", "A5_u3", "A5_k0", "A5_l0", "A5_m0",
    "A5_n0", "A5_o0", "A5_y0", "A5_v0", "A5_v1", "A5_v2", "A5_w0", "A5_x0"
};
const char* const reso[] {
    "A6_a0", "A6_a1", "A6_a2", "A6_a3", "A6_a4", "A6_b0", "A6_c0", "A6_d0", "A6_e0", "A6_f0", "A6_g0",
    "A6_h0", "A6_i0", "A6_j0", "A6_k0", "A6_l0", "A6_m0", "A6_n0", "A6_o0", "A6_p0", "A6_q0", "A6_r0",
    "A6_s0", "A6_t0", "A6_u0", "A6_v0", "A6_v1", "A6_w0", "A6_x0", "A6_y0", "A6_z0"
};
} // namespace mainFilterPresetIds

const MainFilterPresetState::IdList MainFilterPresetState::rootIds =
    mainFilterPresetIds::listOf (mainFilterPresetIds::root);

// The dual filter's poles (A3_s0, A3_t0), the filter power, the master controls and the resonator
// sequencer are not part of a filter unit preset.
const std::array<MainFilterPresetState::Child, 6> MainFilterPresetState::children { {
    { "svf", mainFilterPresetIds::listOf (mainFilterPresetIds::svf) },
    { "bp3", mainFilterPresetIds::listOf (mainFilterPresetIds::bp3) },
    { "dual", mainFilterPresetIds::listOf (mainFilterPresetIds::dual) },
    { "xover", mainFilterPresetIds::listOf (mainFilterPresetIds::xover) },
    { "formant", mainFilterPresetIds::listOf (mainFilterPresetIds::formant) },
    { "reso", mainFilterPresetIds::listOf (mainFilterPresetIds::reso) },
} };

juce::var MainFilterPresetState::readField (FilterEngineData& data, const juce::String& id)
{
    // IDs here are "A" + section digit + "_" + letter + final digit.
    if (id.length() != 5)
        return {};

    // For example, "A4_r2" gives section 4, letter r and final digit 2.
    const auto section = (int) (id[1] - '0');
    const auto finalDigit = (int) (id[4] - '0');
    const auto* row = findFilterField (section, id[3], finalDigit);
    if (row == nullptr || row->locate == nullptr)
        return {};

    // The digit is passed again so that the row can pick the field for it. The first pointer set
    // in the result decides the type stored.
    const auto target = row->locate (data, finalDigit);
    if (target.param != nullptr)
        return (double) target.param->value;
    if (target.flag != nullptr)
        return *target.flag;
    if (target.integer != nullptr)
        return *target.integer;
    if (target.real != nullptr)
        return (double) *target.real;
    return {};
}

// The tree is passed by value but shares its data with the caller's, so the caller sees what is
// written.
void MainFilterPresetState::getMainFilterStatesForSavingPreset (FilterEngineData& data, juce::ValueTree tree)
{
    if (! tree.isValid())
        return;

    // Without an undo manager, none of these writes can be undone. Saving twice into one tree
    // overwrites these properties but appends a second set of six children.
    for (const auto* id : rootIds)
        tree.setProperty (id, readField (data, id), nullptr);

    for (const auto& child : children)
    {
        // Each pass needs a new tree, since a ValueTree can have only one parent.
        juce::ValueTree unit (child.type);
        for (const auto* id : child.ids)
            unit.setProperty (id, readField (data, id), nullptr);

        tree.appendChild (unit, nullptr);
    }
}
