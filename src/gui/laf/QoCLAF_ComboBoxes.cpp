/*
 * Draws three kinds of combo box and places their item labels. drawComboBox paints the face with
 * its triangle, shape or chevron, while positionComboBoxText, a separate call, stores bounds in
 * the box's label and, in two of the three, a font as well. The fonts come from one helper that
 * scales with the box height. The shape menu uses the item text as a key into its stored paths, so
 * the item names and the path order have to stay in step.
 */
#include "gui/laf/QoCLAF_ComboBoxes.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
const juce::Colour opaqueBlack (0xff000000);

juce::Font boxFont (juce::ComboBox& box, float lengthFactor, const char* defaultFace)
{
    // With the default "fontsize" of 0.6, a box 20 high gives 12 at a length factor of 1, and
    // round(7.8) = 8 at 0.65.
    const float factor = lengthFactor * QoLafProps::readNumber (box, QoLafProps::fontsize, 0.6f);
    const auto height = (float) juce::roundToInt ((float) box.getHeight() * factor);
    // The constructor takes the number as a plain font height; withPointHeight then replaces that
    // with the same number as a point height, which is the size that counts.
    return juce::Font (QoLafProps::readText (box, QoLafProps::fontface, defaultFace), height, juce::Font::bold)
        .withPointHeight (height);
}

juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
{
    // Only the size is limited: the margins taken off by the callers can exceed a very small box,
    // and a negative width or height would turn the zone inside out.
    return { x, y, juce::jmax (w, 0.0f), juce::jmax (h, 0.0f) };
}

// A triangle pointing down: its base the zone's top edge, its tip the middle of the bottom edge.
// The arrow colour's alpha is multiplied by 0.4 while the box is disabled.
void fillArrow (juce::Graphics& g, juce::ComboBox& box, juce::Rectangle<float> zone)
{
    juce::Path arrow;
    arrow.addTriangle (zone.getTopLeft(), zone.getTopRight(), { zone.getCentreX(), zone.getBottom() });
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.4f));
    g.fillPath (arrow);
}

void fillAndOutline (juce::Graphics& g, juce::ComboBox& box, const juce::Path& face)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillPath (face);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.strokePath (face, juce::PathStrokeType (1.0f));
}

void placeCentredText (juce::Label& label, juce::Rectangle<int> bounds, const juce::Font& font)
{
    label.setBounds (bounds);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    // Long item text is squeezed to as little as a tenth of its width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}

int tenthOfWidth (const juce::ComboBox& box)
{
    return juce::roundToInt ((float) box.getWidth() * 0.1f);
}
} // namespace

//==============================================================================
void QoCLAF_FlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    const auto w = (float) width, h = (float) height;
    juce::Path face;
    face.addRoundedRectangle (0.0f, 0.0f, w, h, QoLafProps::readNumber (box, QoLafProps::corner, 0.0f));
    fillAndOutline (g, box, face);

    // The cap holds the arrow zone inside the box when "arrowsize" is above 1. For a box of 100 x
    // 20 with the default 0.1, the zone is 10 wide from x 90 and 4.4 high from y 7.8.
    const float arrowWidth = juce::jmin (w, QoLafProps::readNumber (box, QoLafProps::arrowsize, 0.1f) * w);
    fillArrow (g, box, nonNegative (w - arrowWidth, 0.39f * h, arrowWidth, h - 0.78f * h));
}

juce::Font QoCLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    return boxFont (box, 1.0f, "SemiBold");
}

void QoCLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const int w = box.getWidth();
    // The same property and default as in drawComboBox, so text and arrow share out the width
    // alike; change both together. The cap keeps the label's width from going below zero when
    // "arrowsize" is above 1.
    const int arrowWidth = juce::jmin (w, juce::roundToInt ((float) w * QoLafProps::readNumber (box, QoLafProps::arrowsize, 0.1f)));
    placeCentredText (label, { 1, 0, w - arrowWidth, box.getHeight() }, getComboBoxFont (box));
}

//==============================================================================
QoCLAF_StepShapeMenu::QoCLAF_StepShapeMenu()
{
    // The holder can be local because the paths are copied into this object, which then no longer
    // needs the library.
    const juce::SharedResourcePointer<QoIconLibrary> icons;
    for (int i = 0; i < QoIconLibrary::numStepShapes; ++i)
        shapePaths[(size_t) i] = icons->stepShape (i);
}

void QoCLAF_StepShapeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                         juce::ComboBox& box)
{
    g.fillAll (QoLafProps::readColour (box, QoLafProps::bgcolor, opaqueBlack));

    // Half a pixel of inset on each side keeps the whole one-pixel outline, which straddles the
    // path, within the box.
    const float boxW = (float) width - 1.0f, boxH = (float) height - 1.0f;
    juce::Path face;
    face.addRoundedRectangle (0.5f, 0.5f, boxW, boxH, 2.0f);
    fillAndOutline (g, box, face);

    // At a width of 101, boxW is 100 and the arrow takes 20; with one pixel off each side, the
    // triangle runs from x 81.5 to 99.5.
    const float arrowWidth = juce::jmin (boxW, 0.2f * boxW);
    fillArrow (g, box, nonNegative (0.5f + boxW - arrowWidth + 1.0f, 0.5f + 0.39f * boxH, arrowWidth - 2.0f,
                                    boxH - 0.78f * boxH));

    const float restW = boxW - arrowWidth;
    // The icon zone sits against the arrow zone and leaves the left tenth of the rest free: with
    // boxW 100, restW is 80, iconW is 72 and the zone runs from x 9.5 to 79.5.
    const float iconW = juce::jmin (restW, 0.9f * restW);
    const auto iconZone = nonNegative (0.5f + restW - iconW + 1.0f, 0.5f + 0.12f * boxH, iconW - 2.0f, boxH - 0.24f * boxH);

    // The position of a name here is the index into shapePaths, so a reordered or added name needs
    // the matching path at the same index. The match is exact, including case; other text gives -1
    // and leaves the box with face and triangle only.
    static const char* const shapeNames[] = { "flat", "down", "downc", "downc2", "up", "upc", "upc2" };
    const int shape = juce::StringArray (shapeNames, (int) std::size (shapeNames)).indexOf (box.getText());
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    if (shape < 0)
        return;

    // A copy, since the fitting below would otherwise change the stored design path at every
    // paint.
    auto icon = shapePaths[(size_t) shape];
    icon.applyTransform (icon.getTransformToScaleToFit (iconZone, true, juce::Justification::centred));
    // Stroking after the fit keeps the line width in pixels instead of scaling it with the icon: a
    // zone 50 high gets 3.5, and one under about 14 high gets the minimum of 1.
    g.strokePath (icon, juce::PathStrokeType (juce::jlimit (1.0f, 10.0f, 0.07f * iconZone.getHeight())));
}

juce::Font QoCLAF_StepShapeMenu::getComboBoxFont (juce::ComboBox& box)
{
    return boxFont (box, 1.0f, "SemiBold");
}

void QoCLAF_StepShapeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The shape icon stands in for the item text, which is made invisible.
    label.setBounds (2, 0, box.getWidth() - tenthOfWidth (box), box.getHeight());
    label.setColour (juce::Label::textColourId, juce::Colour (0x00000000));
}

//==============================================================================
void QoCLAF_GateSeqSizeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    g.fillAll (QoLafProps::readColour (box, QoLafProps::bgcolor, opaqueBlack));

    const float side = 0.3f * (float) height;
    // A copy, so that fitting it leaves the shared library's icon as it is.
    auto chevron = icons->get (QoIconId::svgMenuArrow);
    chevron.applyTransform (chevron.getTransformToScaleToFit ({ (float) width - side, (float) height - side, side, side },
                                                              true, juce::Justification::centred));
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    g.fillPath (chevron);
}

juce::Font QoCLAF_GateSeqSizeMenu::getComboBoxFont (juce::ComboBox& box)
{
    // In a box 20 high with the default "fontsize", "8" is set at 12 and "16" at 8.
    return boxFont (box, box.getText().length() >= 2 ? 0.65f : 1.0f, "Medium");
}

void QoCLAF_GateSeqSizeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeCentredText (label, { 0, 0, box.getWidth() - tenthOfWidth (box), box.getHeight() - 1 }, getComboBoxFont (box));
}
