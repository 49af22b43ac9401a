/*
 * Draws one draggable dot of the shape editor and passes its mouse input on. Presses and
 * double-clicks name the point itself, while drags and releases are converted to the editor's
 * coordinates and handled there like its own events. The look depends on hover or drag, so
 * entering and leaving trigger repaints.
 */
#include "gui/mod/ShaperPathPoint.h"

#include "gui/mod/ShapeEditPanel.h"

ShaperPathPoint::ShaperPathPoint (ShapeEditPanel& owner, int i, juce::Point<float> p, bool handle, float c)
    : pos (p), curve (c), index (i), isCurveHandle (handle),
      fillColour (handle ? theme->colour[QoVorbel4_ColorTheme::shaperColour] : juce::Colour (0xffc0c0c0)),
      editor (owner)
{
    // Decided once from the index at construction; a later change of index does not update it.
    // Handle 0 stays unlocked.
    constrainer.lockX = i == 0 && ! handle;
    constrainer.isHandle = handle;
    if (handle)
        iconPath = upDownIcon();
}

juce::Path ShaperPathPoint::upDownIcon()
{
    juce::Path p;
    const float up[] { 12, 5.83f, 15.17f, 9, 16.58f, 7.59f, 12, 3, 7.41f, 7.59f, 8.83f, 9 };
    const float down[] { 12, 18.17f, 8.83f, 15, 7.42f, 16.41f, 12, 21, 16.59f, 16.41f, 15.17f, 15 };
    for (const auto* chevron : { up, down })
    {
        // Each array holds six x, y pairs: the first starts the outline, the other five are joined
        // by lines.
        p.startNewSubPath (chevron[0], chevron[1]);
        for (int k = 2; k < 12; k += 2)
            p.lineTo (chevron[k], chevron[k + 1]);
        p.closeSubPath();
    }
    return p;
}

void ShaperPathPoint::mouseExit (const juce::MouseEvent&)
{
    // During a drag the point stays highlighted even with the mouse outside, so there is nothing
    // to redraw.
    if (! isMouseOverOrDragging())
        repaint();
}

void ShaperPathPoint::mouseDown (const juce::MouseEvent& e)
{
    // The editor may delete this point during the call, so nothing that uses its members may
    // follow; the same holds for a double-click.
    editor.pointPressed (*this, e);
}

void ShaperPathPoint::mouseDrag (const juce::MouseEvent& e)
{
    editor.mouseDrag (e.getEventRelativeTo (&editor));
}

void ShaperPathPoint::mouseUp (const juce::MouseEvent& e)
{
    editor.mouseUp (e.getEventRelativeTo (&editor));
}

void ShaperPathPoint::mouseDoubleClick (const juce::MouseEvent&)
{
    editor.pointDoubleClicked (*this);
}

void ShaperPathPoint::resized()
{
    drawRect = { 1.0f, 1.0f, (float) juce::jmax (getWidth(), 2) - 2.0f, (float) juce::jmax (getHeight(), 2) - 2.0f };
}

void ShaperPathPoint::paint (juce::Graphics& g)
{
    const auto r = drawRect;
    if (isMouseOverOrDragging())
    {
        g.setColour (fillColour);
        if (isCurveHandle)
        {
            const auto area = r.reduced (0.0f, 0.05f * r.getHeight());
            g.fillPath (iconPath, iconPath.getTransformToScaleToFit (area, true));
        }
        else
        {
            // Insets the dot by a quarter of the width: in a 12-pixel area it is 6 wide, centred
            // in the ring drawn below.
            const auto s = 0.25f * r.getWidth();
            g.fillEllipse (r.getX() + s, r.getY() + s, juce::jmax (r.getWidth() - 2 * s, 0.0f), juce::jmax (r.getHeight() - 2 * s, 0.0f));
        }
        g.setColour (fillColour.brighter (0.7f).withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (r, juce::jmax (0.1f * r.getWidth(), 1.0f));
        return;
    }

    // An idle handle is drawn smaller than a control point: 0.2 off each side turns 10 pixels into
    // 6.
    const auto body = isCurveHandle ? r.reduced (0.2f * r.getHeight()) : r;
    g.setColour (fillColour);
    g.fillEllipse (body);
    g.setColour (theme->colour[QoVorbel4_ColorTheme::controlBg]);
    g.drawEllipse (body, 1.0f);
}
