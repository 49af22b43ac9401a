/*
 * Checks what saving the main filter state writes into a preset tree: which properties and
 * children appear, in what order, with which value types, and how repeated or invalid targets are
 * handled. The expected layout is held as strings of kind letters, and one helper walks a tree's
 * properties against such a string. Each test fills its own engine data, saves it into a tree and
 * inspects the result, so no state passes between tests.
 */
#include "model/filter/FilterEngineData.h"
#include "processor/MainFilterPresetState.h"

#include <gtest/gtest.h>

// Named rather than anonymous so these helpers cannot collide with others in a unity build.
namespace mainFilterPresetTest
{
/** The value kind of each written property in order: f flag (bool), w whole (int), n number (double). */
struct ExpectedChild
{
    const char* type;
    // One letter per property, so the string's length is also the expected property count; adding,
    // removing or reordering a written property means editing it.
    const char* kinds;
};

const char* const rootKinds = "wnnn";
const ExpectedChild expectedChildren[] = {
    { "svf", "nnnnnnww" },
    { "bp3", "wnnnnnnnwwfwnnnfnnnnnn" },
    { "dual", "fwwnnnnfwwnnnnnnwn" },
    { "xover", "nnnnnnnnnnnnnnnnnfffffffff" },
    { "formant", "nnnnnnnnnnfwwwwfwwwwfwwwwfwwwwnnnnnnfwnfw" },
    { "reso", "fffffnnnnnnnnnnnnnnnnnnnnfwnnnn" },
};

void expectKinds (const juce::ValueTree& tree, const char* kinds)
{
    const auto count = (int) std::strlen (kinds);
    // A failed assertion here returns only from this helper, so the caller goes on to its next
    // child; it also keeps the loop from indexing properties that don't exist.
    ASSERT_EQ (tree.getNumProperties(), count) << tree.getType().toString();
    for (int i = 0; i < count; ++i)
    {
        const auto& value = tree[tree.getPropertyName (i)];
        const auto name = tree.getPropertyName (i).toString();
        switch (kinds[i])
        {
            case 'f': EXPECT_TRUE (value.isBool()) << name; break;
            case 'w': EXPECT_TRUE (value.isInt()) << name; break;
            // Any letter other than f or w is checked as a double, so a mistyped letter is not
            // reported as such.
            default: EXPECT_TRUE (value.isDouble()) << name; break;
        }
    }
}

TEST (MainFilterPresetState, FreshPresetTreeGetsFourPropertiesAndSixTypedChildren)
{
    FilterEngineData data;
    juce::ValueTree preset ("Preset");
    MainFilterPresetState::getMainFilterStatesForSavingPreset (data, preset);

    expectKinds (preset, rootKinds);
    EXPECT_EQ (preset.getPropertyName (0).toString(), "A0_e0");
    ASSERT_EQ (preset.getNumChildren(), 6);
    for (int c = 0; c < 6; ++c)
    {
        const auto child = preset.getChild (c);
        EXPECT_EQ (child.getType().toString(), expectedChildren[c].type);
        expectKinds (child, expectedChildren[c].kinds);
    }
}

TEST (MainFilterPresetState, ValuesAreWhatTheEnginesSeeWithoutModulationSlots)
{
    FilterEngineData data;
    data.setParamVal ("A0_e0", 3.0f);
    // Exactly on the threshold, so the strict comparison must give false; 0.01 on the next line
    // would also be false under this rule but is true under its own.
    data.setParamVal ("A3_a0", 0.5f);   // a flag is value > 0.5
    data.setParamVal ("A4_r0", 0.01f);  // crossover band flags are value > 0
    data.setParamVal ("A1_b0", 0.3f);
    data.setParamVal ("A1_b1", 5.0f);   // assignment A of the same knob
    data.setParamVal ("A1_b2", 0.7f);
    data.setParamVal ("A6_v1", 2.0f);
    data.setParamVal ("A3_s0", 1.0f);   // dual pole: never written

    juce::ValueTree preset ("Preset");
    MainFilterPresetState::getMainFilterStatesForSavingPreset (data, preset);

    EXPECT_EQ (preset["A0_e0"], juce::var (3));
    const auto svf = preset.getChildWithName ("svf");
    // The expected value is the float widened to double, about 0.30000001, because an exact
    // comparison with the double 0.3 would fail.
    EXPECT_EQ ((double) svf["A1_b0"], (double) 0.3f);
    EXPECT_EQ (preset.getChildWithName ("dual")["A3_a0"], juce::var (false));
    EXPECT_EQ (preset.getChildWithName ("xover")["A4_r0"], juce::var (true));
    EXPECT_EQ (preset.getChildWithName ("reso")["A6_v1"], juce::var (2));

    const auto xml = preset.toXmlString();
    // Searching the serialised text covers the root and all children at once; "A7_" is a bare
    // prefix, so one property starting with it is enough to fail.
    for (const auto* absent : { "A1_b1", "A1_b2", "A3_s0", "A3_t0", "A0_a0", "A0_h0", "A7_" })
        EXPECT_FALSE (xml.contains (absent)) << absent;
}

TEST (MainFilterPresetState, RepeatedCallsAppendAndInvalidTreesAreIgnored)
{
    FilterEngineData data;
    juce::ValueTree preset ("Preset");
    preset.appendChild (juce::ValueTree ("existing"), nullptr);
    MainFilterPresetState::getMainFilterStatesForSavingPreset (data, preset);
    MainFilterPresetState::getMainFilterStatesForSavingPreset (data, preset);

    // One existing child plus six from each call; the second call's children therefore start at
    // index 7, while the root properties are overwritten under the same names and stay at four.
    ASSERT_EQ (preset.getNumChildren(), 13);
    EXPECT_EQ (preset.getChild (0).getType().toString(), "existing");
    EXPECT_EQ (preset.getChild (7).getType().toString(), "svf");
    EXPECT_EQ (preset.getNumProperties(), 4);

    juce::ValueTree invalid;
    MainFilterPresetState::getMainFilterStatesForSavingPreset (data, invalid);
    EXPECT_FALSE (invalid.isValid());
}
} // namespace mainFilterPresetTest
