/*
 * Checks a look-and-feel that resolves font names to embedded typefaces and draws text, bubbles,
 * lassos and call-out boxes. The typeface tests compare object addresses, since names are meant to
 * share faces, while the drawing tests render into an image and read pixels or ink bounds. The
 * text functions are static and get only a font name, so they depend on the installed default
 * look-and-feel; their tests use a fixture that installs it and resets it afterwards. Tests that
 * draw through an instance of their own need no installation.
 */
#include "gui/laf/QoCLAF_Base.h"

#include "gui/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The returned pointer owns nothing: the counted reference ends with this call, so the face stays
// valid only while something else holds it.
juce::Typeface* faceFor (QoCLAF_Base& laf, const juce::String& name, int style = juce::Font::plain, float height = 12.0f)
{
    return laf.getTypefaceForFont (juce::Font (name, height, style)).get();
}

// The shared instance installed as the default, as the editor does; released at the end.
class InstalledBase : public ::testing::Test
{
protected:
    void SetUp() override { laf->installAsDefault(); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    juce::SharedResourcePointer<QoCLAF_Base> laf;
};

// The outline is in units of the font height, so a caller multiplies it by the height in pixels.
// Both the glyph lookup and the outline come from the given face, without going through a font or
// the default look-and-feel.
juce::Path glyphOutline (juce::Typeface& face, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    juce::Path outline;
    face.getOutlineForGlyph (glyphs.getFirst(), outline);
    return outline;
}

// Takes the drawing function as a pointer so that drawText and drawText2 can be run on identical
// input. The font is asked for by name, so the look-and-feel must be installed as default first.
juce::Image drawTextImage (void (*draw) (juce::Graphics&, juce::String, juce::String, juce::Rectangle<float>, float, juce::Colour, juce::Justification),
                           const juce::String& text, juce::Rectangle<float> area, float factor, int width = 200, int height = 40)
{
    return qoguitest::render (width, height, [&] (juce::Graphics& g)
                              { draw (g, text, "Medium", area, factor, juce::Colours::white, juce::Justification::centred); });
}
} // namespace

TEST (QoCLAF_BaseTypefaces, NamesResolveOntoTheEmbeddedFacesByTheirOwnFamilyAndStyle)
{
    QoCLAF_Base laf;

    struct Row { const char* name; const char* family; const char* style; };
    const Row rows[] = {
        { "Thin", "Ubuntu", "Light" },         { "Light", "Ubuntu", "Light" },
        { "Regular", "Ubuntu", "Regular" },    { "Medium", "Ubuntu", "Medium" },
        { "SemiBold", "Ubuntu", "Bold" },      { "Bold", "Ubuntu", "Bold" },
        { "Black", "Ubuntu", "Bold" },         { "Numb", "Barlow", "Bold" },
        { "Numb2", "Kaushan Script", "Regular" },
    };

    for (const auto& row : rows)
    {
        auto* face = faceFor (laf, row.name);
        // Stops here on a null face, because the next checks dereference it.
        ASSERT_NE (face, nullptr) << row.name;
        EXPECT_EQ (face->getName(), row.family) << row.name;
        EXPECT_EQ (face->getStyle(), row.style) << row.name;
    }
}

TEST (QoCLAF_BaseTypefaces, ObjectsAreSharedExactlyAsTheNamesGroupThem)
{
    QoCLAF_Base laf, other;

    EXPECT_EQ (faceFor (laf, "Thin"), faceFor (laf, "Light"));
    EXPECT_EQ (faceFor (laf, "Bold"), faceFor (laf, "Black"));
    // SemiBold and Bold report the same family and style, so only the addresses show that they are
    // two objects.
    EXPECT_NE (faceFor (laf, "SemiBold"), faceFor (laf, "Bold"));
    EXPECT_NE (faceFor (laf, "Numb2"), faceFor (laf, "Numb"));

    // Made once per process, whichever instance asks, and whatever the style or height.
    EXPECT_EQ (faceFor (laf, "Regular"), faceFor (other, "Regular"));
    // Bold, italic and a height of 40 do not lead to another face: the name alone decides.
    EXPECT_EQ (faceFor (laf, "Medium"), faceFor (laf, "Medium", juce::Font::bold | juce::Font::italic, 40.0f));
}

TEST (QoCLAF_BaseTypefaces, SemiBoldDrawsTheBoldGlyphs)
{
    QoCLAF_Base laf;
    const auto semiBold = glyphOutline (*faceFor (laf, "SemiBold"), 'g');
    const auto bold = glyphOutline (*faceFor (laf, "Bold"), 'g');

    // Two empty outlines would also have equal bounds, so the comparison below counts only if
    // there is a glyph.
    EXPECT_FALSE (semiBold.isEmpty());
    EXPECT_EQ (semiBold.getBounds(), bold.getBounds());
}

TEST (QoCLAF_BaseTypefaces, EveryOtherNameFallsBackToTheMediumObject)
{
    QoCLAF_Base laf;
    auto* medium = faceFor (laf, "Medium");

    // Names must match exactly: other case, a trailing space or another digit all end at Medium.
    // JUCE's placeholder names for its default fonts take the same way, which is how a font built
    // without a name gets this face.
    for (auto name : { juce::String ("medium"), juce::String ("MEDIUM"), juce::String(), juce::String ("Numb1"),
                       juce::String ("Numb3"), juce::String ("Ubuntu"), juce::String ("Bold "),
                       juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultMonospacedFontName() })
        EXPECT_EQ (faceFor (laf, name), medium) << "'" << name << "'";
}

TEST_F (InstalledBase, ALabelBuiltAfterInstallingDrawsInUbuntuMediumThoughJucesFaceWasCachedBefore)
{
    // Resolve the default font through JUCE's own look-and-feel first, as a host or an earlier
    // window would, so that JUCE's cache holds its default face.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Holding the counted pointer keeps JUCE's face alive, so its address cannot be reused and the
    // inequality below stays meaningful.
    const auto jucesFace = juce::Font (15.0f).getTypefacePtr();

    // SetUp has installed the instance already, but the reset above undid that, so it is installed
    // again, now with another face in the cache.
    laf->installAsDefault();

    juce::Label label ("label", "Medium");
    label.setSize (120, 24);
    // The image is discarded; the snapshot is taken to make the label paint and so resolve its
    // font.
    label.createComponentSnapshot (label.getLocalBounds());

    auto* medium = faceFor (*laf, "Medium");
    EXPECT_NE (jucesFace.get(), medium);
    EXPECT_EQ (label.getFont().getTypefacePtr().get(), medium);
    // Uses the same height as the font resolved first, so a stale cache entry would show up here.
    EXPECT_EQ (juce::Font (15.0f).getTypefacePtr().get(), medium);
}

// Uses no fixture, because the fixture's own pointer would keep the instance alive past the inner
// block.
TEST (QoCLAF_BaseLifetime, FontsResolveThroughJucesLookAndFeelAgainOnceTheLastHolderGoes)
{
    juce::Typeface* medium = nullptr;
    {
        juce::SharedResourcePointer<QoCLAF_Base> laf;
        laf->installAsDefault();
        medium = juce::Font (13.0f).getTypefacePtr().get();
        EXPECT_EQ (medium, faceFor (*laf, "Medium"));
    }

    // The old pointer is only compared here, never dereferenced. The height of 13 is the one
    // resolved inside the block, so a cached face left behind would be found.
    EXPECT_NE (juce::Font (13.0f).getTypefacePtr().get(), medium);
}

TEST_F (InstalledBase, DrawTextSetsTheFontHeightFromTheAreaAndFactor)
{
    // 0.6 of an area 20 high: a font 12 high, so "H" is as tall as the face's own H at 12.
    const auto image = drawTextImage (&QoCLAF_Base::drawText, "H", { 0, 0, 200, 20 }, 0.6f);

    const auto h = glyphOutline (*faceFor (*laf, "Medium"), 'H');

    // The outline has unit height, so 20 x 0.6 = 12 turns it into pixels. One pixel of tolerance
    // covers antialiased edges.
    EXPECT_NEAR (qoguitest::inkBounds (image).getHeight(), h.getBounds().getHeight() * 12.0f, 1.0);
}

TEST_F (InstalledBase, DrawTextSqueezesALongLineIntoItsAreaAndDrawText2CutsItWithAnEllipsis)
{
    const juce::String text ("MMMMMMMMMMMM");
    // The height must equal area height times factor, 20 x 0.6 = 12, or the natural width would
    // not be that of the line drawn below.
    juce::Font font ("Medium", 12.0f, juce::Font::bold);
    const auto natural = font.getStringWidthFloat (text);
    // Dividing by 1.5 asks for a squeeze to 0.67, which lies between the limits of the two
    // functions: drawText may go down to 0.5, drawText2 only to 0.8. One area therefore makes them
    // behave differently.
    const juce::Rectangle<float> area (10.0f, 0.0f, natural / 1.5f, 20.0f);

    // drawText: squeezed to 2/3, above its limit of 1/2: the whole line fills the area, and its
    // last columns hold the full height of an M.
    const auto squeezed = drawTextImage (&QoCLAF_Base::drawText, text, area, 0.6f);
    const auto ink = qoguitest::inkBounds (squeezed);
    EXPECT_NEAR (ink.getX(), area.getX(), 1.5);
    EXPECT_NEAR (ink.getRight(), area.getRight(), 1.5);
    EXPECT_EQ (qoguitest::inkBoundsFrom (squeezed, ink.getRight() - 2).getHeight(), ink.getHeight());

    // drawText2: 0.8 is not enough, so the line ends in three dots on the baseline.
    const auto cut = drawTextImage (&QoCLAF_Base::drawText2, text, area, 0.6f);
    const auto cutInk = qoguitest::inkBounds (cut);
    EXPECT_LE (cutInk.getRight(), juce::roundToInt (area.getRight()) + 1);
    // The last two columns tell the endings apart: a full M reaches the height of the line, while
    // a dot shares its bottom edge but stays under half its height.
    const auto tail = qoguitest::inkBoundsFrom (cut, cutInk.getRight() - 2);
    EXPECT_EQ (tail.getBottom(), cutInk.getBottom());
    EXPECT_LT (tail.getHeight(), cutInk.getHeight() / 2);
}

TEST_F (InstalledBase, DrawTextLeavesItsColourOnTheContext)
{
    const auto image = qoguitest::render (20, 20, [] (juce::Graphics& g)
    {
        // The text area ends at y 10 and the filled strip starts at y 15, so the pixel read below
        // can only come from the colour left on the context. Callers must set their own colour
        // again after drawing text.
        QoCLAF_Base::drawText (g, "x", "Regular", { 0, 0, 20, 10 }, 0.6f, juce::Colour (0xff123456), juce::Justification::centred);
        g.fillRect (0, 15, 20, 5);
    });

    EXPECT_EQ (image.getPixelAt (10, 17), juce::Colour (0xff123456));
}

namespace
{
// BubbleComponent leaves these two functions pure virtual. The tests pass the tip and body to
// drawBubble themselves, so the bubble serves mainly to carry the colours.
struct TestBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = h = 10; }
    void paintContent (juce::Graphics&, int, int) override {}
};

// Width of the filled span of one pixel row.
int filledWidth (const juce::Image& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        count += image.getPixelAt (x, y).getAlpha() >= 128 ? 1 : 0;
    return count;
}
} // namespace

// The arrow base width handed to JUCE is the smallest of 15 and 0.15 of the body's sides; JUCE's
// Path::addBubble spans it on each side of the tip, so the drawn base is twice that wide.
TEST (QoCLAF_BaseBubble, ArrowBaseIsTheSmallestOf15AndAFifthOfTheBodysSidesEachSideOfTheTip)
{
    QoCLAF_Base laf;
    TestBubble bubble;
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff336699));
    // A visible outline would widen the arrow in the measured row.
    bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::transparentBlack);

    struct Row { juce::Rectangle<float> body; float expectedBase; };
    // For the 200 x 40 body 0.15 x 40 = 6 is the smallest, so the arrow is 12 wide at its base.
    // For 200 x 200 the sides give 30, so the limit of 15 applies and the base is 30. The arrow is
    // 100 long and loses at most 0.3 of its width per row, which the tolerance of 1 absorbs.
    for (const auto& row : { Row { { 10, 10, 200, 40 }, 2 * 6.0f }, Row { { 10, 10, 200, 200 }, 2 * 15.0f } })
    {
        // The tip far below the body, so the row just under the body cuts the arrow at its base.
        const juce::Point<float> tip (110.0f, row.body.getBottom() + 100.0f);
        const auto image = qoguitest::render (220, 330, [&] (juce::Graphics& g) { laf.drawBubble (g, bubble, tip, row.body); });

        EXPECT_NEAR (filledWidth (image, (int) row.body.getBottom() + 1), row.expectedBase, 1.0) << row.body.toString();
        EXPECT_EQ (image.getPixelAt ((int) row.body.getCentreX(), (int) row.body.getCentreY()), juce::Colour (0xff336699));
    }
}

TEST (QoCLAF_BaseBubble, BodyIsFilledAndOutlinedInTheBubblesColours)
{
    QoCLAF_Base laf;
    TestBubble bubble;
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff202020));
    bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffe0e0e0));

    // The body starts at 10.5 so that a 1-pixel line centred on its edge fills row 10 exactly,
    // without blending into its neighbours. The tip lies below the body, which keeps the arrow
    // away from the probed top edge.
    const auto image = qoguitest::render (100, 60, [&] (juce::Graphics& g)
                                          { laf.drawBubble (g, bubble, { 50.0f, 55.0f }, { 10.5f, 10.5f, 80.0f, 30.0f }); });

    EXPECT_EQ (image.getPixelAt (50, 25), juce::Colour (0xff202020));
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colour (0xffe0e0e0)); // the 1-pixel outline on the top edge
    EXPECT_EQ (image.getPixelAt (50, 5).getAlpha(), 0);
}

TEST (QoCLAF_BaseBubble, AnEmptyBodyDrawsNoArrow)
{
    QoCLAF_Base laf;
    TestBubble bubble;
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::white);

    // With sides of 0 the smallest of the three limits is 0, so the arrow has no base, although
    // the tip lies 40 below the body.
    const auto image = qoguitest::render (60, 60, [&] (juce::Graphics& g)
                                          { laf.drawBubble (g, bubble, { 30.0f, 50.0f }, { 20.0f, 10.0f, 0.0f, 0.0f }); });

    EXPECT_TRUE (qoguitest::inkBounds (image, 64).isEmpty());
}

TEST (QoCLAF_BaseLasso, FillsYellowGreenWhateverItsColoursAndFramesInTheOutlineColour)
{
    QoCLAF_Base laf;
    juce::LassoComponent<int> lasso;
    lasso.setSize (30, 20);
    // Blue is set only to show that it is ignored: the middle pixel must still be yellow-green.
    // The outline colour, by contrast, is taken from the component.
    lasso.setColour (juce::LassoComponent<int>::lassoFillColourId, juce::Colours::blue);
    lasso.setColour (juce::LassoComponent<int>::lassoOutlineColourId, juce::Colour (0xffff0000));

    const auto image = qoguitest::render (30, 20, [&] (juce::Graphics& g) { laf.drawLasso (g, lasso); });

    EXPECT_EQ (image.getPixelAt (15, 10), juce::Colour (0xff9acd32));
    // In a 30 x 20 component the last pixel is (29, 19), so the frame has to lie inside the bounds
    // to colour it.
    for (auto corner : { juce::Point<int> (0, 0), juce::Point<int> (29, 19), juce::Point<int> (15, 0) })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), juce::Colour (0xffff0000)) << corner.toString();
}

TEST (QoCLAF_BaseCallOut, RendersTheShadowOnceAndDrawsTheBoxInItsBubbleColours)
{
    QoCLAF_Base laf;
    juce::Component parent, content;
    parent.setSize (300, 300);
    content.setSize (80, 40);
    // With a parent given, the box becomes its child instead of a desktop window. Parent and
    // content are declared first, so they outlive the box.
    juce::CallOutBox box (content, { 140, 10, 20, 20 }, &parent);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffa0a0a0));

    juce::Path outline;
    // The outline is chosen here rather than taken from the box, so the probe points are known: it
    // spans x 20 to 80 and y 20 to 50. Rows 17 and 52 have their centres 2.5 pixels outside it, so
    // a difference between them comes from the shadow's shift, not from distance.
    outline.addRectangle (20.0f, 20.0f, 60.0f, 30.0f);
    // Starts out invalid; the first call fills it and the second must find it usable. The caller
    // keeps it between paints.
    juce::Image cache;
    juce::Image target (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);

    {
        juce::Graphics g (target);
        laf.drawCallOutBoxBackground (box, g, outline, cache);
    }
    ASSERT_TRUE (cache.isValid());
    EXPECT_EQ (cache.getWidth(), box.getWidth());
    // The address is compared instead of the pixels, because a shadow rendered again would look
    // the same.
    auto* firstShadow = cache.getPixelData();

    // Drawn again with the same outline: the shadow is copied, not rendered anew.
    {
        juce::Graphics g (target);
        laf.drawCallOutBoxBackground (box, g, outline, cache);
    }
    EXPECT_EQ (cache.getPixelData(), firstShadow);

    EXPECT_EQ (target.getPixelAt (50, 35), juce::Colour (0xff303030));
    EXPECT_EQ (target.getPixelAt (50, 20), juce::Colour (0xffa0a0a0));
    // The shadow falls 2 pixels down: darker just under the box than just above it.
    EXPECT_GT (target.getPixelAt (50, 52).getAlpha(), target.getPixelAt (50, 17).getAlpha());
}

TEST (QoCLAF_BaseRanges, ProportionStaysInsideItsRangeAndAnEmptyRangeGivesItsStart)
{
    struct Row { double value, minimum, maximum; float expected; };
    // In the range -1 to 1 the value -0.5 is 0.5 of 2 above the start, hence 0.25. Values outside
    // are limited to 0 or 1. A range of 3 to 3 has no width to divide by, and a reversed one such
    // as 5 to 1 counts as empty too, so both give 0.
    const Row rows[] = {
        { 5.0, 0.0, 10.0, 0.5f }, { -1.0, 0.0, 10.0, 0.0f }, { 11.0, 0.0, 10.0, 1.0f },
        { -0.5, -1.0, 1.0, 0.25f }, { 3.0, 3.0, 3.0, 0.0f }, { 3.0, 5.0, 1.0, 0.0f },
    };

    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (QoCLAF_Base::proportionInRange (row.value, row.minimum, row.maximum), row.expected)
            << row.value << " in " << row.minimum << ".." << row.maximum;
}
