#include "gui/laf/QoCLAF_Base.h"

#include "QoFontData.h"

namespace
{
// Each face is made from its embedded file on first request and kept for the life of the process.
// "SemiBold" and "Bold" are two objects over the same Ubuntu Bold data.
juce::Typeface::Ptr makeFace (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

juce::Typeface::Ptr getLightFont()    { static const auto face = makeFace (QoFontData::UbuntuLight_ttf, QoFontData::UbuntuLight_ttfSize); return face; }
juce::Typeface::Ptr getRegFont()      { static const auto face = makeFace (QoFontData::UbuntuRegular_ttf, QoFontData::UbuntuRegular_ttfSize); return face; }
juce::Typeface::Ptr getMedFont()      { static const auto face = makeFace (QoFontData::UbuntuMedium_ttf, QoFontData::UbuntuMedium_ttfSize); return face; }
juce::Typeface::Ptr getSemiBoldFont() { static const auto face = makeFace (QoFontData::UbuntuBold_ttf, QoFontData::UbuntuBold_ttfSize); return face; }
juce::Typeface::Ptr getBoldFont()     { static const auto face = makeFace (QoFontData::UbuntuBold_ttf, QoFontData::UbuntuBold_ttfSize); return face; }
juce::Typeface::Ptr getNumbFont()     { static const auto face = makeFace (QoFontData::BarlowBold_ttf, QoFontData::BarlowBold_ttfSize); return face; }
juce::Typeface::Ptr getNumbFont2()    { static const auto face = makeFace (QoFontData::KaushanScriptRegular_ttf, QoFontData::KaushanScriptRegular_ttfSize); return face; }

struct NamedFace
{
    const char* name;
    juce::Typeface::Ptr (*get)();
};

// Matched exactly and in this order; a name not here draws as "Medium".
const NamedFace namedFaces[] = {
    { "Thin", getLightFont },
    { "Light", getLightFont },
    { "Regular", getRegFont },
    { "Medium", getMedFont },
    { "SemiBold", getSemiBoldFont },
    { "Bold", getBoldFont },
    { "Black", getBoldFont },
    { "Numb", getNumbFont },
    { "Numb2", getNumbFont2 },
};

void drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                     juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                     juce::Justification justification, float minimumHorizontalScale)
{
    juce::Font font (typefaceName, 2.0f, juce::Font::bold);
    font.setHeight (area.getHeight() * heightFactor);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, minimumHorizontalScale);
    g.setColour (colour);
    glyphs.draw (g, {});
}
// The instance last installed as the default look-and-feel. [message thread]
QoCLAF_Base* installedDefault = nullptr;
} // namespace

QoCLAF_Base::~QoCLAF_Base()
{
    // Fonts resolved through us stay in JUCE's cache; once we are gone they must resolve through
    // JUCE's own look-and-feel again.
    if (installedDefault == this)
    {
        installedDefault = nullptr;
        juce::Typeface::clearTypefaceCache();
    }
}

void QoCLAF_Base::installAsDefault()
{
    installedDefault = this;
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    // JUCE keeps the typefaces it resolved through the previous default in its cache (the
    // default sans-serif face among them); drop them so every font resolves through us.
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr QoCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();

    for (const auto& face : namedFaces)
        if (name == face.name)
            return face.get();

    return getMedFont();
}

void QoCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble,
                              const juce::Point<float>& tip, const juce::Rectangle<float>& body)
{
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 1.0f, 1.0f);
    const auto maximumArea = body.isEmpty() ? tipArea : body.getUnion (tipArea);
    const auto arrowBase = juce::jmax (0.0f, juce::jmin (15.0f, body.getWidth() * 0.15f, body.getHeight() * 0.15f));

    juce::Path outline;
    outline.addBubble (body, maximumArea, tip, 2.0f, arrowBase);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void QoCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lassoComp)
{
    g.fillAll (juce::Colours::yellowgreen);
    g.setColour (lassoComp.findColour (juce::LassoComponent<int>::lassoOutlineColourId));
    g.drawRect (0.0f, 0.0f, (float) lassoComp.getWidth(), (float) lassoComp.getHeight(), 1.0f);
}

void QoCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                            const juce::Path& outline, juce::Image& cachedImage)
{
    // The shadow is the costly part: rendered once per outline (the box clears its image when
    // the outline changes), then only copied.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colour (0xb2000000), 8, { 0, 2 }).drawForPath (shadowGraphics, outline);
    }

    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (2.0f));
}

void QoCLAF_Base::drawText (juce::Graphics& g, juce::String text, juce::String typefaceName,
                            juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                            juce::Justification justification)
{
    drawFittedLine (g, text, typefaceName, area, heightFactor, colour, justification, 0.5f);
}

void QoCLAF_Base::drawText2 (juce::Graphics& g, juce::String text, juce::String typefaceName,
                             juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                             juce::Justification justification)
{
    drawFittedLine (g, text, typefaceName, area, heightFactor, colour, justification, 0.8f);
}

float QoCLAF_Base::proportionInRange (double value, double minimum, double maximum) noexcept
{
    if (! (maximum > minimum))
        return 0.0f;

    return (float) juce::jlimit (0.0, 1.0, (value - minimum) / (maximum - minimum));
}
