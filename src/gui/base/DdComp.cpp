/*
 * Implements the two draggable handles, one for modulator outputs and one for sequencer tracks.
 * Both work alike: resized() builds the icon and drag picture once for the current size,
 * updateDrawable() picks what to show from the enabled and hover state, and mouse enter and exit
 * report the handle's name to the editor. Dragging passes that name and the cached picture to
 * startHandleDrag(), and drop targets recognise the source by the name alone.
 */
#include "gui/base/DdComp.h"

#include "gui/base/QoDragShapes.h"
#include "gui/base/QoGlyphPath.h"
#include "gui/base/QoGuiContracts.h"

namespace
{
/** The shape filled in colour into an image factor times the handle's size at the primary
    display's scale, then brought back to logical pixels (at least 10 each way). */
juce::Image makeDragImage (const juce::Path& shape, juce::Colour colour, double factor, int width, int height)
{
    // Without a primary display the scale falls back to 1. For a 20 by 20 handle with factor 2.2
    // at scale 2, the shape is drawn at 88 by 88 and returned at 44 by 44.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const double scale = display != nullptr ? display->scale : 1.0;
    const double physicalWidth = factor * scale * width, physicalHeight = factor * scale * height;

    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (physicalWidth)),
                       juce::jmax (1, juce::roundToInt (physicalHeight)), true);
    {
        // The inner scope ends the graphics context before the image is rescaled, so the drawing
        // is complete by then.
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillPath (shape, shape.getTransformToScaleToFit (image.getBounds().toFloat(), true));
    }

    return image.rescaled (juce::jmax (10, juce::roundToInt (physicalWidth / scale)),
                           juce::jmax (10, juce::roundToInt (physicalHeight / scale)));
}

/** The shape scaled uniformly and centred into (1, 1, w − 2, h − 2). */
juce::Path fittedIcon (juce::Path shape, int width, int height)
{
    // The inset leaves one pixel free on each side; the lower limit of 0 keeps a handle narrower
    // than 2 from giving a negative size.
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0));
    shape.applyTransform (shape.getTransformToScaleToFit (area, true));
    return shape;
}

/** Starts a drag of the description from the handle unless there is no drag container, a menu
    gesture (Ctrl or the right button) is held, or a drag is already running. */
bool startHandleDrag (juce::Component& handle, const juce::String& description, const juce::Image& image)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&handle);
    if (container == nullptr)
        return false;

    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();
    // mouseDrag() arrives repeatedly during one gesture, so the check for an active drag is what
    // keeps a second one from starting.
    if (modifiers.isCtrlDown() || modifiers.isRightButtonDown() || container->isDragAndDropActive())
        return false;

    // The image is already in logical pixels, hence the scale of 1. The last argument lets the
    // drag leave this window.
    container->startDragging (juce::var (description), &handle, juce::ScaledImage (image, 1.0), true);
    return true;
}
} // namespace

//==============================================================================
DdItem::DdItem (juce::String id, juce::Colour icon, juce::Colour background)
    : identifier (std::move (id)),
      iconColour (icon),
      dragColour (icon.withAlpha ((juce::uint8) 0x99)),
      bgColour (background),
      dragShape (QoDragShapes::crosshair())
{
    iconDrawable.setFill (iconColour);
    addAndMakeVisible (iconDrawable);
    setTooltip ("Drag and drop this modulator to a crossed circle next to a parameter for assignment");
}

DdItem::~DdItem() = default;

void DdItem::mouseEnter (const juce::MouseEvent&)
{
    // Enter and exit must stay paired with the same name, because the exit call is what withdraws
    // the hover. Outside an editor just the icon changes.
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->handleModAssignIndicator (identifier, true);
    updateDrawable();
}

void DdItem::mouseExit (const juce::MouseEvent&)
{
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->handleModAssignIndicator (identifier, false);
    updateDrawable();
}

void DdItem::mouseDown (const juce::MouseEvent&) {}

void DdItem::mouseDrag (const juce::MouseEvent&)
{
    // The result is not needed: calls during a running drag simply return false.
    startHandleDrag (*this, identifier, dragImage);
}

void DdItem::enablementChanged()
{
    updateDrawable();
}

void DdItem::resized()
{
    // The icon path is kept separately from the drawable, since updateDrawable() empties the
    // drawable when disabled and must be able to restore it.
    iconPath = fittedIcon (QoDragShapes::moveArrow(), getWidth(), getHeight());
    dragImage = makeDragImage (dragShape, dragColour, 2.2, getWidth(), getHeight());
    updateDrawable();
}

void DdItem::updateDrawable()
{
    if (! isEnabled())
    {
        iconDrawable.setPath (juce::Path());
        return;
    }

    iconDrawable.setPath (iconPath);
    // An amount of 0 leaves the colour unchanged, while 1 moves each component halfway to white,
    // so 0xb0 becomes 0xd7.
    iconDrawable.setFill (iconColour.brighter (isMouseOver (false) ? 1.0f : 0.0f));
}

//==============================================================================
DdItem2::DdItem2 (juce::String name, int index)
    : trackName (std::move (name)),
      trackIndex (index),
      dragShape (QoDragShapes::hand())
{
    iconDrawable.setFill (iconColour);
    addAndMakeVisible (iconDrawable);
    addAndMakeVisible (numberDrawable);
    setTooltip ("Drag and drop this to a blue lined box left bottom of a unit panel for assignment");
}

DdItem2::~DdItem2() = default;

void DdItem2::mouseEnter (const juce::MouseEvent&)
{
    // Entering or leaving restores the cursor that mouseDrag() may have hidden.
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->handleTrkAssignIndicator (trackName, true);
    updateDrawable();
}

void DdItem2::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->handleTrkAssignIndicator (trackName, false);
    updateDrawable();
}

void DdItem2::mouseDown (const juce::MouseEvent&) {}

void DdItem2::mouseDrag (const juce::MouseEvent&)
{
    // The pointer is hidden only when a drag really starts, as the hand picture then takes its
    // place; a refused drag leaves the cursor alone.
    if (startHandleDrag (*this, trackName, dragImage))
        setMouseCursor (juce::MouseCursor::NoCursor);
}

void DdItem2::enablementChanged()
{
    updateDrawable();
}

void DdItem2::resized()
{
    const auto w = (float) juce::jmax (getWidth() - 2, 0), h = (float) juce::jmax (getHeight() - 2, 0);

    iconPath = fittedIcon (dragShape, getWidth(), getHeight());
    // The number sits at the lower right, over the hand. For a 22 by 22 handle w and h are 20, so
    // its area starts at (5.8, 7), measures 15.2 by 14, and the default scale gives a text height
    // of 11.2. The zero-based index is shown from 1.
    numberPath = QoGlyphPath::fittedLine (juce::String (trackIndex + 1), "Numb", 0.7f * h * numberScale,
                                          { 1.0f + 0.24f * w, 1.0f + 0.3f * h, 0.76f * w, 0.7f * h });
    // dragColour already contains its transparency, unlike DdItem, which derives its own from the
    // icon colour.
    dragImage = makeDragImage (dragShape, juce::Colour (dragColour), 1.0, getWidth(), getHeight());
    updateDrawable();
}

void DdItem2::updateDrawable()
{
    // The number stays while disabled; only the hand goes.
    numberDrawable.setPath (numberPath);
    numberDrawable.setFill (numberColour.darker (0.1f));

    if (! isEnabled())
    {
        iconDrawable.setPath (juce::Path());
        return;
    }

    iconDrawable.setPath (iconPath);
    // The fill is applied on each update, so an icon colour set after construction takes effect at
    // the next layout.
    iconDrawable.setFill (iconColour.brighter (isMouseOver (false) ? 1.0f : 0.0f));
}
