/*
 * Pins the state trees that a newly built processor holds: which properties exist, in what order,
 * and with which type and value. The name lists give the order, valueProperties gives the explicit
 * values, and a rule based on the last digit of the name covers the modulation slots. The main
 * test erases each explicit value as it is matched, so both an unexpected property and a listed
 * one that was not created make it fail. It then checks that the XML form keeps the same order,
 * and a second test covers child trees, an absent property and the undo history.
 */
#include "processor/PluginProcessor.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Every property of each tree at start, in creation order.
const char* const maintreeNames = "lock";
const char* const modmainNames = "viewposfactorx M_Z0_a0";
const char* const fxmainNames = "viewposfactorx F_Z0_b0 F_Z0_a0";
// Names such as A6_k0 and A6_l0 occur here and in filtermain with other values, which is why the
// expected values are keyed on tree type and name together.
const char* const trigseqNames =
    "pattern A6_a0 A6_j0 A6_j1 A6_j2 A6_j3 A6_j4 A6_j5 A6_j6 A6_j7 A6_j8 A6_j9 A6_k0 A6_k1 A6_k2 A6_k3 "
    "A6_k4 A6_k5 A6_l0 A6_l1 A6_l2 A6_l3 A6_l4 A6_l5 A6_l6 A6_l7 A6_l8 A6_l9 A6_m0 A6_m1 A6_m2 A6_m3 "
    "A6_m4 A6_m5";
// Each piece of the literal ends with a blank, because adjacent literals are joined without a
// separator; without it, the last name of one line and the first of the next would become one.
const char* const filtermainNames =
    "presetname A0_c1 A0_c2 A0_d1 A0_d2 A0_f1 A0_f2 A0_c3 A0_c4 A0_d3 A0_d4 A0_f3 A0_f4 A1_a1 A1_a2 "
    "A1_a3 A1_a4 A1_b1 A1_b2 A1_b3 A1_b4 A1_c1 A1_c2 A1_c3 A1_c4 A1_d1 A1_d2 A1_d3 A1_d4 A1_e1 A1_e2 "
    "A1_e3 A1_e4 A1_f1 A1_f2 A1_f3 A1_f4 A1_g1 A1_g2 A1_g3 A1_g4 A1_h1 A1_h2 A1_h3 A1_h4 A2_f1 A2_f2 "
    "A2_f3 A2_f4 A2_e1 A2_e2 A2_e3 A2_e4 A2_m1 A2_m2 A2_m3 A2_m4 A2_g1 A2_g2 A2_g3 A2_g4 A2_j1 A2_j2 "
    "A2_j3 A2_j4 A2_k1 A2_k2 A2_k3 A2_k4 A2_p1 A2_p2 A2_p3 A2_p4 A2_s1 A2_s2 A2_s3 A2_s4 A2_t1 A2_t2 "
    "A2_t3 A2_t4 A2_u1 A2_u2 A2_u3 A2_u4 A2_v1 A2_v2 A2_v3 A2_v4 A2_b1 A2_b2 A2_b3 A2_b4 A2_r0 A2_h0 "
    "A2_i0 A2_j0 A2_k0 A2_p0 A2_v0 A2_s0 A2_t0 A2_u0 A2_w0 A2_x0 A2_y0 A3_d1 A3_d2 A3_d3 A3_d4 A3_e1 "
    "A3_e2 A3_e3 A3_e4 A3_f1 A3_f2 A3_f3 A3_f4 A3_g1 A3_g2 A3_g3 A3_g4 A3_k1 A3_k2 A3_k3 A3_k4 A3_l1 "
    "A3_l2 A3_l3 A3_l4 A3_m1 A3_m2 A3_m3 A3_m4 A3_n1 A3_n2 A3_n3 A3_n4 A3_o1 A3_o2 A3_o3 A3_o4 A3_p1 "
    "A3_p2 A3_p3 A3_p4 A3_r1 A3_r2 A3_r3 A3_r4 A4_a1 A4_a2 A4_a3 A4_a4 A4_b1 A4_b2 A4_b3 A4_b4 A4_c1 "
    "A4_c2 A4_c3 A4_c4 A4_d1 A4_d2 A4_d3 A4_d4 A4_e1 A4_e2 A4_e3 A4_e4 A4_f1 A4_f2 A4_f3 A4_f4 A4_g1 "
    "A4_g2 A4_g3 A4_g4 A4_h1 A4_h2 A4_h3 A4_h4 A4_i1 A4_i2 A4_i3 A4_i4 A4_j1 A4_j2 A4_j3 A4_j4 A4_k1 "
    "A4_k2 A4_k3 A4_k4 A4_l1 A4_l2 A4_l3 A4_l4 A4_m1 A4_m2 A4_m3 A4_m4 A4_n1 A4_n2 A4_n3 A4_n4 A4_o1 "
    "A4_o2 A4_o3 A4_o4 A4_p0 A4_q0 A4_r0 A4_r1 A4_r2 A4_s0 A4_s1 A4_s2 A4_t0 A4_t1 A4_t2 A5_k0 A5_l0 "
    "A5_m0 A5_n0 A5_o0 A5_y0 A5_a1 A5_a2 A5_a3 A5_a4 A5_b1 A5_b2 A5_b3 A5_b4 A5_c1 A5_c2 A5_c3 A5_c4 "
    "A5_d1 A5_d2 A5_d3 A5_d4 A5_e1 A5_e2 A5_e3 A5_e4 A5_f1 A5_f2 A5_f3 A5_f4 A5_g1 A5_g2 A5_g3 A5_g4 "
    "A5_h1 A5_h2 A5_h3 A5_h4 A5_i1 A5_i2 A5_i3 A5_i4 A5_j1 A5_j2 A5_j3 A5_j4 A5_k1 A5_k2 A5_k3 A5_k4 "
    "A5_l1 A5_l2 A5_l3 A5_l4 A5_m1 A5_m2 A5_m3 A5_m4 A5_n1 A5_n2 A5_n3 A5_n4 A5_o1 A5_o2 A5_o3 A5_o4 "
    "A5_y1 A5_y2 A5_y3 A5_y4 A5_p0 A5_q0 A5_q1 A5_q2 A5_u0 A5_p1 A5_r0 A5_r1 A5_r2 A5_u1 A5_p2 A5_s0 "
    "A5_s1 A5_s2 A5_u2 A5_p3 A5_t0 A5_t1 A5_t2 A5_u3 A5_v0 A5_v1 A5_v2 A5_w0 A5_x0 A6_c0 A6_d0 A6_e0 "
    "A6_b1 A6_b2 A6_b3 A6_b4 A6_c1 A6_c2 A6_c3 A6_c4 A6_d1 A6_d2 A6_d3 A6_d4 A6_e1 A6_e2 A6_e3 A6_e4 "
    "A6_g0 A6_h0 A6_i0 A6_f1 A6_f2 A6_f3 A6_f4 A6_g1 A6_g2 A6_g3 A6_g4 A6_h1 A6_h2 A6_h3 A6_h4 A6_i1 "
    "A6_i2 A6_i3 A6_i4 A6_k0 A6_l0 A6_m0 A6_j1 A6_j2 A6_j3 A6_j4 A6_k1 A6_k2 A6_k3 A6_k4 A6_l1 A6_l2 "
    "A6_l3 A6_l4 A6_m1 A6_m2 A6_m3 A6_m4 A6_o0 A6_p0 A6_q0 A6_n1 A6_n2 A6_n3 A6_n4 A6_o1 A6_o2 A6_o3 "
    "A6_o4 A6_p1 A6_p2 A6_p3 A6_p4 A6_q1 A6_q2 A6_q3 A6_q4 A6_s0 A6_t0 A6_u0 A6_r1 A6_r2 A6_r3 A6_r4 "
    "A6_s1 A6_s2 A6_s3 A6_s4 A6_t1 A6_t2 A6_t3 A6_t4 A6_u1 A6_u2 A6_u3 A6_u4 A6_v0 A6_v1 A6_w0 A6_x0 "
    "A6_y0 A6_z0 A6_w1 A6_w2 A6_w3 A6_w4 A6_x1 A6_x2 A6_x3 A6_x4 A6_y1 A6_y2 A6_y3 A6_y4 A6_z1 A6_z2 "
    "A6_z3 A6_z4 ";

/** Every property that is not a modulation slot, with its exact type and value. Slot-set
    properties (sources int 0, depths double 0.0) are checked by rule. */
std::map<juce::String, juce::var> valueProperties()
{
    // The C++ type of each literal decides the type inside the var: 0 is an int, 0.0 a double.
    // (double) 0.3f is 0.30000001192092896 and not 0.3, so the casts keep the rounding of a value
    // that went through a float.
    std::map<juce::String, juce::var> v {
        { "maintree/lock", 0.0 },
        { "filtermain/presetname", "Preset" },
        { "filtermain/A2_r0", 0 }, { "filtermain/A2_h0", 0 }, { "filtermain/A2_i0", 0 },
        { "filtermain/A2_j0", 11.0 }, { "filtermain/A2_k0", 0.30000001192092896 },
        { "filtermain/A2_p0", 0.5 }, { "filtermain/A2_v0", 0.5 }, { "filtermain/A2_s0", 0.0 },
        { "filtermain/A2_t0", (double) 0.3f }, { "filtermain/A2_u0", 0.5 },
        { "filtermain/A2_w0", (double) 0.1158f }, { "filtermain/A2_x0", (double) 0.8843f }, { "filtermain/A2_y0", 0.0 },
        { "filtermain/A4_p0", (double) 0.333333f }, { "filtermain/A4_q0", (double) 0.666666f },
        { "filtermain/A5_k0", (double) 0.3f }, { "filtermain/A5_l0", 8.0 }, { "filtermain/A5_m0", 0.5 },
        { "filtermain/A5_n0", (double) 0.8f }, { "filtermain/A5_o0", (double) 0.3f }, { "filtermain/A5_y0", 0.5 },
        { "filtermain/A6_c0", 0.5 }, { "filtermain/A6_d0", 0.5 }, { "filtermain/A6_e0", 0.5 },
        { "filtermain/A6_g0", 0.5 }, { "filtermain/A6_h0", 0.25 }, { "filtermain/A6_i0", 0.5 },
        { "filtermain/A6_k0", 0.5 }, { "filtermain/A6_l0", 0.75 }, { "filtermain/A6_m0", 0.5 },
        { "filtermain/A6_o0", 0.5 }, { "filtermain/A6_p0", 0.0 }, { "filtermain/A6_q0", 0.5 },
        { "filtermain/A6_s0", 0.5 }, { "filtermain/A6_t0", 1.0 }, { "filtermain/A6_u0", 0.5 },
        { "filtermain/A6_v0", 0.0 }, { "filtermain/A6_v1", 0.0 }, { "filtermain/A6_w0", 1.0 },
        { "filtermain/A6_x0", 0.5 }, { "filtermain/A6_y0", (double) 0.8f }, { "filtermain/A6_z0", 0.5 },
        { "modmain/viewposfactorx", 0.0 }, { "modmain/M_Z0_a0", 1.0 },
        { "fxmain/viewposfactorx", 0.0 }, { "fxmain/F_Z0_b0", "FX:10" }, { "fxmain/F_Z0_a0", 1.0 },
        { "trigseq/pattern", 0 }, { "trigseq/A6_a0", 0 },
    };
    // Some of these names end in 1 or 2 and so look like slots. They need explicit entries here,
    // or the slot rule would expect an integer 0 for A4_r1.
    for (const auto* name : { "A4_r0", "A4_r1", "A4_r2", "A4_s0", "A4_s1", "A4_s2", "A4_t0", "A4_t1", "A4_t2",
                              "A5_v0", "A5_v1", "A5_v2", "A5_w0", "A5_x0" })
        v[juce::String ("filtermain/") + name] = 0.0;
    // Four groups with the same five values. For u = 1 the unit letter is "r", which gives A5_p1,
    // A5_r0, A5_r1, A5_r2 and A5_u1.
    for (int u = 0; u < 4; ++u)
    {
        const auto unit = juce::String::charToString ("qrst"[u]);
        v["filtermain/A5_p" + juce::String (u)] = 0.0;
        v["filtermain/A5_" + unit + "0"] = 0.0;
        v["filtermain/A5_" + unit + "1"] = 1.0;
        v["filtermain/A5_" + unit + "2"] = 3.0;
        v["filtermain/A5_u" + juce::String (u)] = 0.0;
    }
    // Sixteen tracks spread over two letters, as the name has a single digit. Track 10 uses j9 and
    // l9; track 11 goes on at k0 and m0; track 16 ends at k5 and m5.
    for (int t = 1; t <= 16; ++t)
    {
        const auto digit = juce::String (t <= 10 ? t - 1 : t - 11);
        v["trigseq/A6_" + juce::String (t <= 10 ? "j" : "k") + digit] = "Track" + juce::String (t);
        v["trigseq/A6_" + juce::String (t <= 10 ? "l" : "m") + digit] = 1.0;
    }
    return v;
}

// Names the type beside the value for failure messages, since int 0 and double 0.0 could otherwise
// look like the same value in a mismatch.
juce::String describe (const juce::var& v)
{
    const auto type = v.isInt() ? "int" : v.isDouble() ? "double" : v.isString() ? "string" : "other";
    return juce::String (type) + " " + juce::String (v.toString());
}

// Joins a tree with its expected contents. The pointer to member lets one loop reach each tree of
// the processor, and count is a second, hand-written check on the length of the name list.
struct TreeCase
{
    juce::ValueTree QoParamBase::* member;
    const char* type;
    const char* names;
    int count;
};
} // namespace

TEST (StateTreeDefaults, EveryTreeHoldsExactlyItsDefaultsInOrder)
{
    QOVorbel4AudioProcessor processor;
    const TreeCase trees[] = {
        { &QoParamBase::maintree, "maintree", maintreeNames, 1 },
        { &QoParamBase::filtermain, "filtermain", filtermainNames, 433 },
        { &QoParamBase::modmain, "modmain", modmainNames, 2 },
        { &QoParamBase::fxmain, "fxmain", fxmainNames, 3 },
        { &QoParamBase::trigseq, "trigseq", trigseqNames, 34 },
    };
    // Not const, because matched entries are erased. It is shared by all the trees, so it can only
    // be checked for leftovers after the outer loop.
    auto values = valueProperties();

    for (const auto& t : trees)
    {
        SCOPED_TRACE (t.type);
        const auto& tree = processor.*(t.member);
        ASSERT_TRUE (tree.hasType (t.type));
        auto expected = juce::StringArray::fromTokens (t.names, " ", "");
        // The blank at the end of filtermainNames would otherwise leave an empty last name and
        // make the count one too high.
        expected.removeEmptyStrings();
        EXPECT_EQ (expected.size(), t.count);
        // Compares the lists in order, so the same names created in another order fail.
        EXPECT_EQ (paramtest::namesOf (tree), expected);

        for (const auto& name : expected)
        {
            const auto actual = tree[juce::Identifier (name)];
            const auto key = juce::String (t.type) + "/" + name;
            // The lookup has to come before the slot rule: A5_q1 ends in 1 but holds the double
            // 1.0, and the rule would want an integer 0.
            auto found = values.find (key);
            juce::var want;
            if (found != values.end())
            {
                want = found->second;
                values.erase (found);
            }
            else
            {
                // A modulation slot: odd slots are integer sources, even slots double depths.
                const auto slot = name.getLastCharacter() - '0';
                // Stops on a name that is neither listed with a value nor ends in 1 to 4, since no
                // expected value could be given for it.
                ASSERT_TRUE (slot >= 1 && slot <= 4) << name;
                want = (slot % 2 == 1) ? juce::var (0) : juce::var (0.0);
            }
            // The type must match too. A looser comparison would accept an integer 0 where a
            // double 0.0 is expected, and the two are kept apart in the tree.
            EXPECT_TRUE (actual.equalsWithSameType (want)) << name << ": " << describe (actual) << ", want " << describe (want);
        }

        // A saved state writes the attributes in the same order.
        const auto xml = tree.createXml();
        // Must hold before the loop, which asks for an attribute at every index below t.count.
        ASSERT_EQ (xml->getNumAttributes(), t.count);
        for (int i = 0; i < t.count; ++i)
            EXPECT_EQ (xml->getAttributeName (i), expected[i]);
    }
    // The message is built only when the check fails, so begin() is not dereferenced on an empty
    // map.
    EXPECT_TRUE (values.empty()) << "listed but not created: " << values.begin()->first;
}

TEST (StateTreeDefaults, ChildrenAndAbsentProperties)
{
    QOVorbel4AudioProcessor processor;
    for (const auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain, &processor.fxmain })
        EXPECT_EQ (tree->getNumChildren(), 0) << tree->getType().toString();

    // trigseq is left out of the loop above because it starts with exactly one child, which has
    // neither properties nor children of its own.
    ASSERT_EQ (processor.trigseq.getNumChildren(), 1);
    const auto child = processor.trigseq.getChild (0);
    EXPECT_TRUE (child.hasType ("probptrn"));
    EXPECT_EQ (child.getNumProperties(), 0);
    EXPECT_EQ (child.getNumChildren(), 0);

    EXPECT_FALSE (processor.modmain.hasProperty ("M_Z0_b0"));
    // Building the processor and setting the defaults must leave no undo step, or a first undo
    // could take away default values.
    EXPECT_FALSE (processor.undoManager.canUndo());
}
