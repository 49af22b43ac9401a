/*
 * Checks how six look-and-feels paint a label's text, box and outline. Each test puts a label into
 * a LabelInParent, changes its properties, colours or enabled state, and takes a snapshot.
 * Expected results are either pixel values or a reference image from fittedText, which calls the
 * drawing functions of QoCLAF_Base directly with the face, area and size factor the look-and-feel
 * should arrive at. Such comparisons need the same image size, justification and colour on both
 * sides.
 */
#include "gui/laf/QoCLAF_TextLabels.h"

#include "TextLafTestSupport.h"

namespace
{
using qotextlaf::maxAlpha;
using qotextlaf::sameImage;
using Label = qotextlaf::Styled<juce::Label>;

class TextLabels : public qotextlaf::EmbeddedFonts
{
protected:
    // The look-and-feels are shared objects, so the tests set colours and properties on their
    // labels instead.
    juce::SharedResourcePointer<QoCLAF_Label> plain;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> noBg;
    juce::SharedResourcePointer<QoCLAF_Label2> label2;
    juce::SharedResourcePointer<QoCLAF_MacroLabel> macro;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> tooltip;
    juce::SharedResourcePointer<QoCLAF_MenuLabel> menu;
};

// A label 120 x 24 in a parent, with text, text colour and a transparent background.
struct LabelInParent
{
    // The default alpha, 0x40, differs from the replacement alphas 0xff, 0x61 and 0xb2, so a kept
    // alpha can be told from a replaced one.
    LabelInParent (juce::LookAndFeel& laf, const juce::String& text, juce::Colour colour = juce::Colour (0x40ff2010))
        : label (laf, juce::String(), text)
    {
        label.setColour (juce::Label::textColourId, colour);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
        label.setSize (120, 24);
        parent.setSize (120, 24);
        parent.addAndMakeVisible (label);
    }

    // Declared before the label and so destroyed after it: the label leaves a parent that still
    // exists. addAndMakeVisible takes no ownership.
    juce::Component parent;
    Label label;
};

// The same text drawn straight through the base's fitted text.
juce::Image fittedText (void (*draw) (juce::Graphics&, juce::String, juce::String, juce::Rectangle<float>, float, juce::Colour, juce::Justification),
                        const juce::String& text, const juce::String& face, juce::Rectangle<float> area, float factor,
                        juce::Colour colour, int w = 120, int h = 24)
{
    return qoguitest::render (w, h, [&] (juce::Graphics& g)
                              { draw (g, text, face, area, factor, colour, juce::Justification::centredLeft); });
}
} // namespace

TEST_F (TextLabels, AlphaIsReplacedByEachClassesDimmingRule)
{
    // A disabled alpha of 0 means that the text vanishes. The menu label's 0x40 is the colour's
    // own alpha, kept in both states.
    struct Row { juce::LookAndFeel* laf; const char* name; int enabledAlpha, disabledAlpha; };
    const Row rows[] = {
        { &plain.get(), "Label", 0xff, 0x61 },   { &noBg.get(), "LabelNoBg", 0xff, 0x61 },
        { &label2.get(), "Label2", 0xff, 0 },    { &macro.get(), "MacroLabel", 0xff, 0 },
        { &tooltip.get(), "TooltipLabel", 0xb2, 0xb2 }, { &menu.get(), "MenuLabel", 0x40, 0x40 },
    };

    for (const auto& row : rows)
    {
        LabelInParent l (*row.laf, "HIH");
        EXPECT_EQ (maxAlpha (qotextlaf::snapshot (l.label)), row.enabledAlpha) << row.name;

        // Disabled through its parent; the colour keeps its red, green and blue.
        l.parent.setEnabled (false);
        const auto image = qotextlaf::snapshot (l.label);
        EXPECT_EQ (maxAlpha (image), row.disabledAlpha) << row.name;
        if (row.disabledAlpha > 0)
        {
            // Taking the full dimmed alpha as the threshold leaves out the fainter glyph edges.
            const auto ink = qoguitest::inkBounds (image, row.disabledAlpha);
            // Not exactly 0xff, because premultiplied storage rounds: at alpha 0x40 one stored
            // step is worth about 4 of 255.
            EXPECT_GE (image.getPixelAt (ink.getX(), ink.getY()).getRed(), 0xfa) << row.name;
        }
    }
}

TEST_F (TextLabels, FontFaceAndSizeComeFromThePropertiesWithTheirDefaults)
{
    const juce::Colour colour (0xffffffff);
    const juce::Rectangle<float> whole (0.0f, 0.0f, 120.0f, 24.0f);

    LabelInParent l (*plain, "Cutoff", colour);
    l.label.setJustificationType (juce::Justification::centredLeft);
    // No properties are set yet, so this pins the defaults: Medium at 0.6 x 24 = 14.4 high.
    EXPECT_TRUE (sameImage (qotextlaf::snapshot (l.label), fittedText (QoCLAF_Base::drawText, "Cutoff", "Medium", whole, 0.6f, colour)));

    l.label.getProperties().set ("fontface", "Bold");
    l.label.getProperties().set ("fontsize", "0.85");
    const auto asText = qotextlaf::snapshot (l.label);
    EXPECT_TRUE (sameImage (asText, fittedText (QoCLAF_Base::drawText, "Cutoff", "Bold", whole, 0.85f, colour)));
    // The same size as a number instead of a string must give the same picture.
    l.label.getProperties().set ("fontsize", 0.85);
    EXPECT_TRUE (sameImage (qotextlaf::snapshot (l.label), asText));

    // Label2 and the macro label squeeze no further than 0.8.
    LabelInParent squeezed (*label2, "A long name that does not fit", colour);
    squeezed.label.setJustificationType (juce::Justification::centredLeft);
    // The text has to be too long for the label, since the limit on squeezing does not show with
    // text that fits.
    EXPECT_TRUE (sameImage (qotextlaf::snapshot (squeezed.label),
                            fittedText (QoCLAF_Base::drawText2, "A long name that does not fit", "Medium", whole, 0.6f, colour)));
}

TEST_F (TextLabels, TooltipDrawsInTheLowerNineTenthsInRegular)
{
    const juce::Colour colour (0xffffffff);
    LabelInParent l (*tooltip, "Turns the unit on", colour);
    // Replaces the 120 x 24 of the constructor; the reference image below is drawn at the same 200
    // x 20.
    l.label.setSize (200, 20);
    l.label.setJustificationType (juce::Justification::centredLeft);
    l.label.getProperties().set ("fontface", "Bold");   // read by no tooltip

    // Text area y 2..20; font height 0.79 x 18 = 14.22.
    const auto expected = fittedText (QoCLAF_Base::drawText, "Turns the unit on", "Regular", { 0.0f, 2.0f, 200.0f, 18.0f }, 0.79f,
                                      colour.withAlpha ((juce::uint8) 0xb2), 200, 20);
    EXPECT_TRUE (sameImage (qotextlaf::snapshot (l.label), expected));
    // getLabelFont reports the label's own font, not the Regular face that is painted.
    EXPECT_EQ (tooltip->getLabelFont (l.label), l.label.getFont());
}

TEST_F (TextLabels, Label2OutlineOnlyForExactlyOneAndAloneWhileDisabled)
{
    struct Row { juce::var value; bool outlined; };
    // The values behave as if read as integers: "1" and true become 1, "yes" becomes 0, and 2 is
    // not 1.
    for (const auto& row : { Row { 1, true }, Row { "1", true }, Row { true, true }, Row { 0, false }, Row { 2, false },
                             Row { "yes", false } })
    {
        // With no text, ink at the top middle can only come from the outline.
        LabelInParent l (*label2, "");
        l.label.getProperties().set ("outline", row.value);
        const auto top = qotextlaf::snapshot (l.label).getPixelAt (60, 0);
        EXPECT_EQ (top.getAlpha() > 0, row.outlined) << row.value.toString();
        if (row.outlined)
        {
            // The text colour's red is 0xff, so 0x80 shows that the outline does not use it.
            EXPECT_NEAR (top.getRed(), 0x80, 1);
        }
    }

    LabelInParent disabled (*label2, "Track 1", juce::Colours::white);
    disabled.label.getProperties().set ("outline", 1);
    disabled.label.setEnabled (false);
    const auto image = qotextlaf::snapshot (disabled.label);
    EXPECT_GT (image.getPixelAt (60, 0).getAlpha(), 0);
    // Two pixels are cut from every side, 120 - 4 by 24 - 4, to drop the outline; an empty rest
    // means that no text was drawn.
    EXPECT_TRUE (qoguitest::inkBounds (image.getClippedImage ({ 2, 2, 116, 20 }), 1).isEmpty());
}

TEST_F (TextLabels, BoxesOfTheMacroAndMenuLabels)
{
    // Macro: a box 0.5 px inside the label with corner 1, drawn also while disabled.
    LabelInParent macroLabel (*macro, "Macro 1");
    macroLabel.label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff203040));
    macroLabel.label.setEnabled (false);
    auto image = qotextlaf::snapshot (macroLabel.label);
    // Disabled, this label draws no text, so its centre shows the bare background colour.
    EXPECT_EQ (image.getPixelAt (60, 12).getARGB(), 0xff203040u);
    // The half-pixel inset leaves the top row half covered: 255 / 2 rounds to 0x80.
    EXPECT_EQ (image.getPixelAt (60, 0).getAlpha(), 0x80);
    EXPECT_EQ (maxAlpha (image.getClippedImage ({ 1, 1, 118, 22 })), 0xff);

    // Menu label: the full bounds with corner 3; text 0.9 of the height, colours as set.
    LabelInParent menuLabel (*menu, "", juce::Colours::white);
    menuLabel.label.setColour (juce::Label::backgroundColourId, juce::Colour (0x80203040));
    image = qotextlaf::snapshot (menuLabel.label);
    // Unlike the macro box, this one has no inset, so its top row already carries the full 0x80
    // alpha.
    EXPECT_TRUE (qotextlaf::nearColour (image.getPixelAt (60, 0), juce::Colour (0x80203040)));
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x10);   // the rounded corner
}
