/*
 * Pins the exact text that each QoParamText kind gives for a plain value. Most checks go through
 * textOf, which builds the function for a kind and calls it once, so no state passes from one
 * check to the next. A table of worked examples covers normal values, ends and values outside the
 * list, and the later tests look at single edges: the switch to "k" at 1000 Hz, the padding of the
 * speed text, the ignored maximum length, and values that do not fit an integer.
 */
#include "params/QoParamText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using K = QoParamText::Kind;

// One example: the text that kind gives for value. The strings are compared by content, so
// trailing blanks count, as in "2    ".
struct TextCase
{
    K kind;
    float value;
    const char* expected;
};

/** The plain value whose cutoff is hz, solved in double precision. */
float cutoffValueFor (double hz)
{
    // Inverts hz = exp (7.000614 * v + 2.998229), which runs from about 20.05 Hz at 0 to about
    // 22001 Hz at 1. Working in double leaves a single rounding at the final cast. hz must be
    // above zero for the logarithm.
    return (float) ((std::log (hz) - 2.998229) / 7.000614);
}

juce::String textOf (K kind, float v, int maxLength = 0)
{
    return QoParamText::make (kind) (v, maxLength);
}
} // namespace

TEST (ParamText, WorkedExamples)
{
    // The closest floats on either side of the centre. Only exactly 0.5 reads "C" or "0"; one step
    // above gives "+0" or "R: 0", and one step below gives "-0.1" in the dB and bipolar texts.
    const auto justAboveHalf = std::nextafter (0.5f, 1.0f);
    const auto justBelowHalf = std::nextafter (0.5f, 0.0f);

    // Digits are cut and not rounded: 0.999 gives "99" and 4567 Hz gives "4.56k". Outside the
    // list, filter types, vowels and divisions clamp to the nearer end, but the dual type and
    // clock type give their last entry even for -1.
    const TextCase cases[] = {
        { K::onOffText, 0.0f, "OFF" },   { K::onOffText, 0.5f, "OFF" },   { K::onOffText, 1.0f, "ON" },
        { K::percentText, 0.0f, "0" },   { K::percentText, 0.999f, "99" }, { K::percentText, 1.0f, "100" },
        { K::percentText, 0.33f, "33" }, { K::percentText, -1.0f, "-100" },
        { K::panText, 0.5f, "C" },       { K::panText, 0.0f, "L: 100" },  { K::panText, 1.0f, "R: 100" },
        { K::panText, 0.25f, "L: 50" },  { K::panText, justAboveHalf, "R: 0" }, { K::panText, justBelowHalf, "L: 0" },
        { K::gainDbText, 0.0f, "-12" },  { K::gainDbText, 0.5f, "0" },    { K::gainDbText, 0.75f, "+6" },
        { K::gainDbText, 1.0f, "+12" },  { K::gainDbText, justAboveHalf, "+0" }, { K::gainDbText, justBelowHalf, "-0.1" },
        { K::bipolarText, 0.0f, "-10" }, { K::bipolarText, 0.5f, "0" },   { K::bipolarText, 1.0f, "+10" },
        { K::bipolarText, justAboveHalf, "+0" }, { K::bipolarText, justBelowHalf, "-0.1" }, { K::bipolarText, 0.25f, "-5" },
        { K::cutoffText, 0.0f, "20" },   { K::cutoffText, 1.0f, "22k" },
        { K::cutoffText, cutoffValueFor (123.45), "123.4" },
        { K::cutoffText, cutoffValueFor (999.99), "999.9" },
        { K::cutoffText, cutoffValueFor (1000.05), "1k" },
        { K::cutoffText, cutoffValueFor (4567.0), "4.56k" },
        { K::freeSpeedText, 0.0f, "0.01 " }, { K::freeSpeedText, 0.5f, "0.11 " }, { K::freeSpeedText, 1.0f, "2    " },
        { K::filterTypeText, 0.0f, "SVF" }, { K::filterTypeText, 3.0f, "Xover" }, { K::filterTypeText, 5.0f, "Resonator" },
        { K::filterTypeText, 9.0f, "Resonator" }, { K::filterTypeText, -1.0f, "SVF" },
        { K::vowelText, 1.0f, "E" },     { K::vowelText, 4.0f, "U" },     { K::vowelText, 7.0f, "U" }, { K::vowelText, -2.0f, "A" },
        { K::divisionText, 0.0f, "128/1" }, { K::divisionText, 7.0f, "1/1" }, { K::divisionText, 11.0f, "1/16" },
        { K::divisionText, 13.0f, "1/64" }, { K::divisionText, 20.0f, "1/64" }, { K::divisionText, -1.0f, "128/1" },
        { K::drivePosText, 0.0f, "Pre" }, { K::drivePosText, 1.0f, "Post" },
        { K::dualModeText, 0.0f, "SVF" }, { K::dualModeText, 1.0f, "Ladder" },
        { K::dualRouteText, 0.0f, "Serial" }, { K::dualRouteText, 1.0f, "Parallel" },
        { K::dualTypeText, 0.0f, "LP" }, { K::dualTypeText, 1.0f, "BP" }, { K::dualTypeText, 2.0f, "HP" },
        { K::dualTypeText, -1.0f, "HP" }, { K::dualTypeText, 7.0f, "HP" },
        { K::clockTypeText, 0.0f, "Note" }, { K::clockTypeText, 1.0f, "Triplet" }, { K::clockTypeText, 2.0f, "Dot" },
        { K::clockTypeText, -1.0f, "Dot" },
        { K::octaveRangeText, 0.0f, "1Oct" }, { K::octaveRangeText, 2.0f, "3Oct" },
        { K::resoModeText, 0.0f, "Mode1" }, { K::resoModeText, 2.0f, "Mode3" },
        { K::integerText, 0.0f, "0" },   { K::integerText, 72.0f, "72" }, { K::integerText, -3.7f, "-3" },
        { K::oneBasedText, 0.0f, "1" },  { K::oneBasedText, 31.0f, "32" },
        { K::poleText, 0.0f, "2" },      { K::poleText, 2.0f, "4" },
        { K::semitoneText, 0.0f, "-24" }, { K::semitoneText, 24.0f, "0" }, { K::semitoneText, 25.0f, "+1" },
        { K::semitoneText, 48.0f, "+24" },
        { K::stepValueText, -12.0f, "Step Val -12st" }, { K::stepValueText, 0.0f, "Step Val 0st" },
        { K::stepValueText, 5.0f, "Step Val 5st" },     { K::stepValueText, 12.0f, "Step Val 12st" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (c.kind, c.value), c.expected) << "kind " << (int) c.kind << " at " << c.value;
}

TEST (ParamText, CutoffSwitchesStraightFrom999Point9To1k)
{
    // Walk every float across the 1000 Hz point: the plain form never reaches "1000".
    const auto start = cutoffValueFor (999.9);
    // The span of 0.2 Hz holds roughly 480 floats, each about 0.0004 Hz apart, so walking all of
    // them is cheap.
    const auto end = cutoffValueFor (1000.1);
    juce::String previous;
    int switches = 0;
    for (auto v = start; v <= end; v = std::nextafter (v, 2.0f))
    {
        const auto text = textOf (K::cutoffText, v);
        ASSERT_TRUE (text == "999.9" || text == "1k") << text << " at " << v;
        // Counts changes of text, skipping the first pass, which has nothing to compare with. One
        // change ending on "1k" means that the text goes over once and never flickers back.
        if (previous.isNotEmpty() && text != previous)
            ++switches;
        previous = text;
    }
    EXPECT_EQ (previous, "1k");
    EXPECT_EQ (switches, 1);
}

TEST (ParamText, FreeSpeedNeverShorterThanFiveCharacters)
{
    // Short numbers are padded with blanks, so 2 becomes "2    ".
    for (int i = 0; i <= 1000; ++i)
        EXPECT_GE (textOf (K::freeSpeedText, (float) i / 1000.0f).length(), 5) << "at " << i;
}

TEST (ParamText, MaximumLengthNeverShortens)
{
    // The limit of 2 is far below the nine characters of "Resonator", yet the whole text comes
    // back. A trailing blank is kept as well.
    EXPECT_EQ (textOf (K::filterTypeText, 5.0f, 2), "Resonator");
    EXPECT_EQ (textOf (K::stepValueText, -12.0f, 2), "Step Val -12st");
    EXPECT_EQ (textOf (K::freeSpeedText, 0.5f, 1), "0.11 ");
}

TEST (ParamText, NonFiniteValuesGiveATextFromTheTable)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // NaN fails every comparison, so a plain clamp would let it through to the list index; it has
    // to end at the first entry.
    EXPECT_EQ (textOf (K::filterTypeText, nan), "SVF");
    EXPECT_EQ (textOf (K::filterTypeText, inf), "Resonator");
    EXPECT_EQ (textOf (K::divisionText, -inf), "128/1");
    // Finite, but above the largest 32-bit int, 2147483647. The value must be limited before it is
    // converted, since converting an out-of-range float to int is undefined.
    EXPECT_EQ (textOf (K::vowelText, 3.0e9f), "U");
}
