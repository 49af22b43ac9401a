#include "gui/laf/QoCLAF_WaveformButtons.h"

#include "TextLafTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using qotextlaf::nearColour;
using qotextlaf::sameImage;

const juce::Colour onColour (0xff3080f0);
const juce::Colour iconColour (0xffffffff);

// A button whose box draws the same under all three classes: no background fill, and the outline
// of the second class set to the others' dimmed on colour.
struct WaveButton
{
    WaveButton (juce::LookAndFeel& laf, const juce::String& caption, int w = 60, int h = 20)
        : button (caption)
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
        button.setColour (juce::TextButton::buttonOnColourId, onColour);
        button.setColour (juce::TextButton::textColourOnId, iconColour);
        button.setColour (juce::TextButton::textColourOffId, iconColour);
        button.getProperties().set ("outlinecolor", onColour.withAlpha ((juce::uint8) 0x61).toString());
        button.setLookAndFeel (&laf);
        button.setSize (w, h);
    }

    ~WaveButton() { button.setLookAndFeel (nullptr); }

    juce::Image image() { return button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f); }

    juce::TextButton button;
};

juce::Image render (juce::LookAndFeel& laf, const juce::String& caption, int w = 60, int h = 20)
{
    return WaveButton (laf, caption, w, h).image();
}

// Bounds of the icon's (white) ink with at least minAlpha; the box outline is blue.
juce::Rectangle<int> iconInk (const juce::Image& image, int minAlpha)
{
    juce::Image white (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getRed() >= 0xf0)
                white.setPixelAt (x, y, c);
    return qoguitest::inkBounds (white, minAlpha);
}

// Total ink down one column between rows from and to (exclusive), in units of a full pixel.
float inkDown (const juce::Image& image, int x, int from, int to)
{
    float sum = 0.0f;
    for (int y = from; y < to; ++y)
        sum += image.getPixelAt (x, y).getFloatAlpha();
    return sum;
}

struct Looks
{
    juce::SharedResourcePointer<QoCLAF_WaveformButton> one;
    juce::SharedResourcePointer<QoCLAF_WaveformButton2> two;
    juce::SharedResourcePointer<QoCLAF_BbpWaveformButton> bbp;
};
} // namespace

TEST (QoCLAF_WaveformButtons, CaptionsPickTheirIconsInEachClass)
{
    Looks looks;
    const char* listCaptions[] = { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    juce::Image icon[8];
    for (int i = 0; i < 8; ++i)
        icon[i] = render (*looks.one, listCaptions[i]);
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE (sameImage (icon[i], icon[0])) << listCaptions[i];

    // The falling line: icon 2 mirrored; in a 60 x 20 button its ends lie at x 21.8 and 38.2,
    // y 4 and 16.
    const auto falling = render (*looks.two, "ExpLog");
    EXPECT_GT (falling.getPixelAt (23, 5).getAlpha(), 100);
    EXPECT_EQ (falling.getPixelAt (23, 15).getAlpha(), 0);
    EXPECT_EQ (icon[2].getPixelAt (23, 5).getAlpha(), 0);
    EXPECT_GT (icon[2].getPixelAt (23, 15).getAlpha(), 100);

    struct Row { juce::LookAndFeel* laf; const char* caption; int iconIndex; };   // -1: the falling line
    const Row rows[] = {
        { &looks.one.get(), "Down", 0 },   { &looks.one.get(), "sin", 0 },    { &looks.one.get(), "", 0 },
        { &looks.two.get(), "Sin", 0 },    { &looks.two.get(), "Tri", 1 },    { &looks.two.get(), "Down", 2 },
        { &looks.two.get(), "Up", 0 },     { &looks.two.get(), "UpC1", 4 },   { &looks.two.get(), "UpDown", 5 },
        { &looks.two.get(), "RectUp", 6 }, { &looks.two.get(), "Rnd", 7 },    { &looks.two.get(), "Other", 0 },
        { &looks.bbp.get(), "Down", -1 },  { &looks.bbp.get(), "Up", 2 },     { &looks.bbp.get(), "Sin", 2 },
        { &looks.bbp.get(), "ExpLog", 2 }, { &looks.bbp.get(), "down", 2 },   { &looks.bbp.get(), "", 2 },
    };
    for (const auto& row : rows)
        EXPECT_TRUE (sameImage (render (*row.laf, row.caption), row.iconIndex < 0 ? falling : icon[row.iconIndex]))
            << row.caption << " -> " << row.iconIndex;
}

TEST (QoCLAF_WaveformButtons, IconIsInsetByAFifthOfTheHeightAndStrokedSixPercentOfIt)
{
    // The step icon (80 x 60 units) fitted into the area less trunc(0.2 h) on every side.
    juce::SharedResourcePointer<QoCLAF_WaveformButton> laf;

    // 60 x 20: inset 4, area 52 x 12, scale 0.2: the step spans x 22..38, y 4..16, stroke 1.14.
    const auto tall = render (*laf, "UpDown", 60, 20);
    EXPECT_EQ (iconInk (tall, 1), juce::Rectangle<int> (22, 3, 16, 14));
    EXPECT_NEAR (inkDown (tall, 34, 1, 10), 1.14f, 0.02f);

    // 60 x 10: inset 2, area 56 x 6, scale 0.1: x 27..35, y 2..8; 0.54 is raised to 1.
    const auto low = render (*laf, "UpDown", 60, 10);
    EXPECT_NEAR (inkDown (low, 33, 1, 5), 1.0f, 0.02f);
    EXPECT_EQ (iconInk (low, 100), juce::Rectangle<int> (26, 1, 8, 8));
}

TEST (QoCLAF_WaveformButtons, DisabledButtonsKeepTheirOutlineOnly)
{
    Looks looks;
    const juce::Colour dimmed = onColour.withAlpha ((juce::uint8) 0x61);

    struct Row { juce::LookAndFeel* laf; juce::Colour outline; };
    for (const auto& row : { Row { &looks.one.get(), dimmed }, Row { &looks.bbp.get(), dimmed },
                             Row { &looks.two.get(), juce::Colour (0xff000000) } })
    {
        WaveButton b (*row.laf, "Tri");
        b.button.getProperties().remove ("outlinecolor");
        b.button.setToggleState (true, juce::dontSendNotification);
        b.button.setEnabled (false);
        const auto image = b.image();

        EXPECT_TRUE (nearColour (image.getPixelAt (30, 0), row.outline)) << image.getPixelAt (30, 0).toString();
        EXPECT_TRUE (qoguitest::inkBounds (image.getClippedImage ({ 2, 2, 56, 16 }), 1).isEmpty());
    }
}

TEST (QoCLAF_WaveformButtons, AnOnButtonIsFilledAndTwoClassesFillTheWholeButtonFirst)
{
    Looks looks;
    WaveButton on (*looks.one, "Sin");
    on.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (on.image().getPixelAt (3, 10).getARGB(), onColour.getARGB());

    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &looks.two.get(), (juce::LookAndFeel*) &looks.bbp.get() })
    {
        // A button too small for a box still gets its background.
        WaveButton tiny (*laf, "Sin", 1, 20);
        tiny.button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff123456));
        EXPECT_EQ (tiny.image().getPixelAt (0, 0).getARGB(), 0xff123456u);
    }

    // Joined on the left and right: all four corners square, so the corner pixel holds a
    // quarter of the fill under the whole width of the dimmed outline (alpha 0.25 + 0.75 x 0.38).
    const auto roundCorner = on.image().getPixelAt (0, 0).getAlpha();
    on.button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    EXPECT_NEAR (on.image().getPixelAt (0, 0).getAlpha(), 136, 2);
    EXPECT_NEAR (on.image().getPixelAt (59, 19).getAlpha(), 136, 2);
    EXPECT_LT (roundCorner, 100);

    // Highlighted: the full on colour stroked over the class's own outline.
    auto highlighted = [&] (juce::LookAndFeel& laf, WaveButton& b)
    {
        return qoguitest::render (60, 20, [&] (juce::Graphics& g)
                                  { laf.drawButtonBackground (g, b.button, juce::Colours::red, true, false); });
    };
    EXPECT_TRUE (nearColour (highlighted (*looks.one, on).getPixelAt (30, 0), onColour));
    on.button.setEnabled (false);
    EXPECT_TRUE (nearColour (highlighted (*looks.one, on).getPixelAt (30, 0), onColour.withAlpha ((juce::uint8) 0x61)));

    WaveButton offOne (*looks.one, "Sin");
    offOne.button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff123456));
    EXPECT_EQ (offOne.image().getPixelAt (3, 10).getAlpha(), 0);
}
