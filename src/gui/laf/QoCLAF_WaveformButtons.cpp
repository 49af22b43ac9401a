/*
 * Paints buttons whose caption selects a waveform icon, in two steps: the background method draws
 * the box, then the text method strokes the icon over it. The three classes differ in the icon
 * chosen, the outline colour and whether the whole button is filled first; shared helpers do the
 * drawing. The stroke width passes between the steps through a member, so the background must be
 * painted first for each button, as JUCE's button painting does.
 */
#include "gui/laf/QoCLAF_WaveformButtons.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
constexpr int risingLine = 2;

juce::StringArray waveformCaptions (const char* fourth)
{
    return { "Sin", "Tri", "ExpLog", fourth, "UpC1", "UpDown", "RectUp", "Rnd" };
}

/** Draws the box and returns the icon's stroke width for this paint, max((h - 1) x 0.06, 1). */
float drawWaveformBox (juce::Graphics& g, juce::Button& button, bool highlighted, bool fillsButton,
                       juce::Colour outlineColour)
{
    if (fillsButton)
        g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const int w = button.getWidth(), h = button.getHeight();
    // The floor of 1 holds up to a height of 17 (16 x 0.06 = 0.96); a height of 31 gives 1.8.
    const float strokeWidth = juce::jmax ((float) (h - 1) * 0.06f, 1.0f);
    // Too small for a box, but the text step still needs a valid width.
    if (w < 2 || h < 2)
        return strokeWidth;

    juce::Path box;
    // The half-pixel inset lets the 1-pixel outline cover whole pixels at the button's edge. A
    // corner is rounded only if neither side meeting there is connected: joined on the left alone,
    // both left corners are square.
    box.addRoundedRectangle (0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 1.5f, 1.5f,
                             ! (button.isConnectedOnLeft() || button.isConnectedOnTop()),
                             ! (button.isConnectedOnRight() || button.isConnectedOnTop()),
                             ! (button.isConnectedOnLeft() || button.isConnectedOnBottom()),
                             ! (button.isConnectedOnRight() || button.isConnectedOnBottom()));

    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);
    const bool enabled = button.isEnabled();
    if (enabled && button.getToggleState())
    {
        g.setColour (onColour);
        g.fillPath (box);
    }

    const juce::PathStrokeType outline (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (outlineColour);
    g.strokePath (box, outline);

    if (enabled && highlighted)
    {
        g.setColour (onColour);
        g.strokePath (box, outline);
    }
    return strokeWidth;
}

/** Strokes a copy of the icon, mirrored left to right if asked, fitted into the button less
    trunc(0.2 h) on every side. Nothing while the button is disabled. */
void drawWaveformIcon (juce::Graphics& g, juce::TextButton& button, const juce::Path& icon, bool mirrored,
                       float strokeWidth)
{
    if (! button.isEnabled())
        return;

    // Hovering brightens the icon only while the button is off; the on colour stays as set.
    auto colour = button.findColour (juce::TextButton::textColourOnId);
    if (! button.getToggleState())
    {
        colour = button.findColour (juce::TextButton::textColourOffId);
        if (button.isMouseOver (false))
            colour = colour.brighter (0.7f);
    }

    // The icon belongs to the shared set, so transforms must work on a copy.
    auto path = icon;
    // Mirroring about x = 0 moves the path to negative x; the fit below brings it back, so it has
    // to come first.
    if (mirrored)
        path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));

    const int w = button.getWidth(), h = button.getHeight();
    const int inset = (int) ((float) h * 0.2f);
    // For 60 x 31 the inset is 6 and the area 48 x 19; a width of 10 would give -2, hence the
    // clamp to 0.
    const juce::Rectangle<int> area (inset, inset, juce::jmax (w - 2 * inset, 0), juce::jmax (h - 2 * inset, 0));
    path.applyTransform (path.getTransformToScaleToFit (area.toFloat(), true, juce::Justification::centred));

    g.setColour (colour);
    // Stroking after the fit keeps the line width in button units, whatever the icon's own size.
    g.strokePath (path, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Colour dimmedOnColour (juce::Button& button)
{
    return button.findColour (juce::TextButton::buttonOnColourId).withAlpha ((juce::uint8) 0x61);
}
} // namespace

//==============================================================================
QoCLAF_WaveformButton::QoCLAF_WaveformButton() : captions (waveformCaptions ("Up"))
{
}

void QoCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    strokeWidth = drawWaveformBox (g, button, highlighted, false, dimmedOnColour (button));
}

void QoCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // An unknown caption gives -1, which must not reach the icon array.
    const int index = juce::jmax (0, captions.indexOf (button.getButtonText()));
    drawWaveformIcon (g, button, waveIcons->waveIcons[index], false, strokeWidth);
}

//==============================================================================
QoCLAF_WaveformButton2::QoCLAF_WaveformButton2() : captions (waveformCaptions ("Down"))
{
}

void QoCLAF_WaveformButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool highlighted, bool)
{
    const auto outline = QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colour (0xff000000));
    strokeWidth = drawWaveformBox (g, button, highlighted, true, outline);
}

void QoCLAF_WaveformButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // "ExpLog" (position 2) shows the falling line, "Down" (position 3) the rising one.
    const int position = juce::jmax (0, captions.indexOf (button.getButtonText()));
    // Both captions share one stored shape, and only position 2 is mirrored; the other positions
    // index the icons directly.
    const int index = position == 2 || position == 3 ? risingLine : position;
    drawWaveformIcon (g, button, waveIcons->waveIcons[index], position == 2, strokeWidth);
}

//==============================================================================
void QoCLAF_BbpWaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool highlighted, bool)
{
    strokeWidth = drawWaveformBox (g, button, highlighted, true, dimmedOnColour (button));
}

void QoCLAF_BbpWaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The match is exact, so any other caption gets the unmirrored line.
    drawWaveformIcon (g, button, waveIcons->waveIcons[risingLine], button.getButtonText() == "Down", strokeWidth);
}
