/*
 * Pins down how QoLafProps turns loosely typed juce::var values into numbers, flags, colours and
 * text. The converters are tested first on bare values, then the readers, which look a key up on a
 * component and fall back to the caller's default only when that key is absent. The last test
 * covers keys composed from a slot number.
 */
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

TEST (QoLafProperties, NumbersReadAlikeWhetherStoredAsNumberOrText)
{
    struct Row { juce::var stored; float expected; };
    // Text is read as far as it makes a number, so "2.5x" gives 2.5. Text with no number gives 0
    // rather than an error, and leading spaces are skipped.
    const Row rows[] = {
        { 0.85, 0.85f }, { "0.85", 0.85f }, { " 1.6", 1.6f }, { 3, 3.0f }, { true, 1.0f },
        { "2.5x", 2.5f }, { "abc", 0.0f }, { "", 0.0f }, { "-0.7", -0.7f },
    };

    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (QoLafProps::numberFrom (row.stored), row.expected) << row.stored.toString();
}

TEST (QoLafProperties, FlagsReadTheLeadingDecimalIntegerOfTheText)
{
    struct Row { juce::var stored; int expected; };
    // The result is an int, not a bool, so 2 and -3 come through unchanged. The word "true" has no
    // leading digits and reads as 0, while a stored bool true reads as 1.
    const Row rows[] = {
        { 1, 1 }, { true, 1 }, { false, 0 }, { 1.0, 1 }, { "1", 1 }, { 2, 2 }, { " 2", 2 },
        { "-3x", -3 }, { "true", 0 }, { "", 0 }, { 0, 0 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (QoLafProps::flagFrom (row.stored), row.expected) << row.stored.toString();
}

TEST (QoLafProperties, ColoursTakeTheHexDigitsOfTheTextInOrder)
{
    struct Row { juce::var stored; juce::uint32 expected; };
    // Characters that aren't hex digits are passed over, so "#" and the x of "0x" do no harm. Six
    // digits are not given an opaque alpha: "ffffff" becomes 0x00ffffff, which is fully
    // transparent.
    const Row rows[] = {
        { "ff202020", 0xff202020 }, { "0xff202020", 0xff202020 }, { "ffffff", 0x00ffffff },
        { "", 0 }, { "0", 0 }, { juce::Colour (0xff616263).toString(), 0xff616263 },
        { "0x80ff0000", 0x80ff0000 }, { "#ff102030", 0xff102030 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (QoLafProps::colourFrom (row.stored).getARGB(), row.expected) << row.stored.toString();
}

TEST (QoLafProperties, TextIsTheValuesText)
{
    EXPECT_EQ (QoLafProps::textFrom ("SemiBold"), "SemiBold");
    // A number is turned into text, not rejected for its type.
    EXPECT_EQ (QoLafProps::textFrom (4), "4");
}

TEST (QoLafProperties, AnAbsentKeyGivesTheReadersDefaultAndAPresentOneIsConvertedEvenWhenEmpty)
{
    // Starts with no properties, so the first four reads can only return their defaults.
    juce::Component widget;
    EXPECT_EQ (QoLafProps::readText (widget, QoLafProps::fontface, "SemiBold"), "SemiBold");
    EXPECT_FLOAT_EQ (QoLafProps::readNumber (widget, QoLafProps::fontsize, 0.6f), 0.6f);
    EXPECT_EQ (QoLafProps::readFlag (widget, QoLafProps::outline, 1), 1);
    EXPECT_EQ (QoLafProps::readColour (widget, QoLafProps::bgcolor, juce::Colours::black), juce::Colours::black);

    auto& props = widget.getProperties();
    props.set (QoLafProps::fontface, "Bold");
    props.set (QoLafProps::fontsize, "");
    props.set (QoLafProps::outline, true);
    props.set (QoLafProps::bgcolor, "");

    EXPECT_EQ (QoLafProps::readText (widget, QoLafProps::fontface, "SemiBold"), "Bold");
    EXPECT_FLOAT_EQ (QoLafProps::readNumber (widget, QoLafProps::fontsize, 0.6f), 0.0f);
    // The default is now 0 where the earlier read used 1, so a reader that ignored the stored
    // value would fail.
    EXPECT_EQ (QoLafProps::readFlag (widget, QoLafProps::outline, 0), 1);
    EXPECT_EQ (QoLafProps::readColour (widget, QoLafProps::bgcolor, juce::Colours::black), juce::Colours::transparentBlack);

    // Keys match exactly: another case is another key.
    EXPECT_EQ (QoLafProps::readText (widget, "FontFace", "Medium"), "Medium");
}

TEST (QoLafProperties, ComposedModulationKeysCarryTheSlotNumber)
{
    // The slot number sits in a different place and the letters differ in case from one key to the
    // next, and keys match exactly, so the spelling has to be kept.
    EXPECT_EQ (QoLafProps::modKey (1).toString(), "Mod1");
    EXPECT_EQ (QoLafProps::polIndexKey (2).toString(), "polindex2");
    EXPECT_EQ (QoLafProps::modTrackColourKey (2).toString(), "mod2trkcolor");

    // A slot's keys stand apart from the assign knob's own "polindex".
    juce::Component slider;
    slider.getProperties().set (QoLafProps::polindex, 1);
    // "polindex1" isn't set, so the default 0 comes back and not the 1 stored under "polindex".
    EXPECT_EQ (QoLafProps::readFlag (slider, QoLafProps::polIndexKey (1), 0), 0);
}
