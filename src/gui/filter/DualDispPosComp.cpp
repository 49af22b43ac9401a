/*
 * Draws a round numbered handle from three filled paths and passes its mouse gestures to the
 * enclosing Filter_DualDispPanel, which is looked up on each event; without such a parent the
 * gesture does nothing. The digit's outline is made once and then rescaled by resized(). Hover,
 * release, colour and size changes all end in createPath(), which picks the idle or the hovered
 * look.
 */
#include "gui/filter/DualDispPosComp.h"

#include "gui/filter/Filter_DualDispPanel.h"
#include "gui/filter/FilterPanelStyle.h"

namespace
{
// Ctrl counts like the right button, so a Ctrl-click with the left button does not press the
// handle either.
bool opensMenu (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}
} // namespace

DualDispPosComp::DualDispPosComp (int handleId)
    : id (handleId)
{
    digit.setFill (juce::Colour (0xff202020));
    ring.setFill (juce::Colour (0xff303030));
    for (auto* d : { &body, &digit, &ring })
    {
        addAndMakeVisible (*d);
        // The shapes cover the handle; if they took the mouse, enter, exit and press would go to
        // them instead of to this component.
        d->setInterceptsMouseClicks (false, false);
    }
}

void DualDispPosComp::setHandleColour (juce::Colour colour)
{
    handleColour = colour;
    body.setFill (colour);
    // The idle digit takes its fill from handleColour inside createPath(), so storing the colour
    // alone would not show.
    createPath();
}

void DualDispPosComp::mouseEnter (const juce::MouseEvent&) { createPath(); }
void DualDispPosComp::mouseExit (const juce::MouseEvent&) { createPath(); }

void DualDispPosComp::mouseDown (const juce::MouseEvent& e)
{
    if (opensMenu (e))
        return;

    // The display works in its own coordinates, so the press position is converted from the
    // handle's.
    if (auto* display = findParentComponentOfClass<Filter_DualDispPanel>())
        display->pressHandle (*this, e.getEventRelativeTo (display));
}

void DualDispPosComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* display = findParentComponentOfClass<Filter_DualDispPanel>())
        display->mouseDrag (e);
}

void DualDispPosComp::mouseUp (const juce::MouseEvent& e)
{
    if (auto* display = findParentComponentOfClass<Filter_DualDispPanel>())
        display->mouseUp (e.getEventRelativeTo (display));
    // A drag counts as hover even when the pointer has left the handle, so the look is chosen anew
    // once the button is up.
    createPath();
}

void DualDispPosComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* display = findParentComponentOfClass<Filter_DualDispPanel>())
        display->mouseDoubleClick (e.getEventRelativeTo (display));
}

void DualDispPosComp::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    // Runs at the first non-empty size only; later sizes transform this same outline. The label is
    // id + 1, so id 0 reads "1".
    if (digitOutline.isEmpty() && ! bounds.isEmpty())
    {
        juce::GlyphArrangement glyphs;
        const auto font = juce::Font ("Numb", 10.0f, juce::Font::bold).withHeight (0.85f * bounds.getHeight());
        glyphs.addFittedText (font, juce::String (id + 1), bounds.getX(), bounds.getY(), bounds.getWidth(),
                              bounds.getHeight(), juce::Justification::centred, 1, 0.8f);
        glyphs.createPath (digitOutline);
    }

    if (! digitOutline.isEmpty())
    {
        // A 20 x 20 handle leaves 5 pixels free on each side, so the digit is fitted into 10 x 10
        // with its proportions kept.
        const auto target = bounds.reduced (0.25f * bounds.getHeight());
        digitOutline.applyTransform (digitOutline.getTransformToScaleToFit (target, true));
    }
    createPath();
}

void DualDispPosComp::createPath()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Path e;
    e.addEllipse (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

    if (isMouseOverOrDragging())
    {
        body.setPath (e);
        digit.setFill (juce::Colour (0xff202020));
        // The ring is a tenth of the height, held within 1 to 2 pixels: height 15 gives 1.5.
        ring.setPath (FilterPanelStyle::strokeOutline (e, juce::jlimit (1.0f, 2.0f, 0.1f * h)));
    }
    else
    {
        body.setPath (FilterPanelStyle::strokeOutline (e, 1.0f));
        digit.setFill (handleColour);
        // An empty path hides the ring without removing the child.
        ring.setPath ({});
    }
    digit.setPath (digitOutline);
}
