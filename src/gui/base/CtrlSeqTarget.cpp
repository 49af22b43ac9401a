/*
 * Shows and edits the number of the sequencer track that gates a unit. The value is held by a
 * slider that is never added as a child; prepareParams() ties it to the unit's tree, and both the
 * menu and a drop go through setTrack(), which stores, redraws and tells the owner in that order.
 * Separately, a delayed call links the box to the editor's hover value, whose changes start or
 * stop the blink timer. The drawables are child components, so changing a path or fill is enough
 * to update the picture.
 */
#include "gui/base/CtrlSeqTarget.h"

#include "gui/base/QoGlyphPath.h"
#include "gui/base/QoGuiContracts.h"

CtrlSeqTarget::CtrlSeqTarget()
{
    trackSlider.setRange (0.0, 16.0, 1.0);

    backgroundDrawable.setFill (juce::Colour (0xff101010));
    // Transparent until the first blink tick lights it.
    indicatorDrawable.setFill (colour.brighter (0.1f).withAlpha ((juce::uint8) 0));

    // The order of adding is the painting order, background first and indicator on top. The loop
    // makes the indicator visible, so it is hidden again afterwards.
    for (auto* drawable : { &backgroundDrawable, &bracketDrawable, &numberDrawable, &indicatorDrawable })
        addAndMakeVisible (*drawable);
    indicatorDrawable.setVisible (false);
}

CtrlSeqTarget::~CtrlSeqTarget()
{
    // The timers are stopped while the drawables that a tick would touch still exist.
    stopTimer (unusedTimer);
    stopTimer (blinkTimer);
    trackHoverLink.removeListener (this);
}

void CtrlSeqTarget::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::Identifier id)
{
    attacher.attachToSlider (unitTree, id, 0.0f, juce::NormalisableRange<double> (0.0, 16.0, 1.0), trackSlider);

    linkCall.start (linkDelayMs, [this] { linkTrackHover(); });
}

void CtrlSeqTarget::linkTrackHover()
{
    // Not retried: a box that is hidden a second after binding never blinks.
    if (! isShowing())
        return;

    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        // On the first link the listener is added after referTo(), so linking itself does not call
        // valueChanged(); a hover already under way shows up at the next change of the value.
        trackHoverLink.referTo (editor->getTrackHoverValue());
        trackHoverLink.addListener (this);
    }
}

int CtrlSeqTarget::getTrack() const
{
    // The slider's step of 1 keeps the value whole, so the cast drops nothing.
    return (int) trackSlider.getValue();
}

juce::String CtrlSeqTarget::getTrackText() const
{
    return getTrack() >= 1 ? juce::String (getTrack()) : juce::String ("--");
}

void CtrlSeqTarget::updateDispPath()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The margin follows the height on both axes. A 30 by 30 box gets a margin of 3.9, an inner
    // side of 22.2 and bracket arms of about 6.2; below a height of about 11.5 the margin stays at
    // 1.5.
    const auto m = juce::jmax (0.13f * h, 1.5f);
    const auto innerW = juce::jmax (w - 2.0f * m, 0.0f), innerH = juce::jmax (h - 2.0f * m, 0.0f);
    const auto c = 0.28f * innerH;
    const auto x0 = m, y0 = m, x1 = m + innerW, y1 = m + innerH;

    juce::Path brackets;
    auto corner = [&brackets] (float ax, float ay, float bx, float by, float cx, float cy)
    {
        brackets.startNewSubPath (ax, ay);
        brackets.lineTo (bx, by);
        brackets.lineTo (cx, cy);
    };
    // Clockwise from the top left, each corner is one open line of three points: arm end, corner,
    // arm end.
    corner (x0, y0 + c, x0, y0, x0 + c, y0);
    corner (x1 - c, y0, x1, y0, x1, y0 + c);
    corner (x1, y1 - c, x1, y1, x1 - c, y1);
    corner (x0 + c, y1, x0, y1, x0, y1 - c);

    juce::Path outline;
    // The drawable is filled rather than stroked, so the one-pixel line is first turned into an
    // outline.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, brackets);
    bracketDrawable.setPath (outline);
    bracketDrawable.setFill (colour.darker (0.1f));

    juce::Path indicator;
    indicator.addRoundedRectangle (x0, y0, innerW, innerH, 2.0f);
    // The indicator's fill is left alone here, so a layout change does not disturb the phase of a
    // running blink.
    indicatorDrawable.setPath (indicator);

    numberDrawable.setPath (QoGlyphPath::fittedLine (getTrackText(), "Numb", 0.88f * innerH, { x0, y0, innerW, innerH }));
    numberDrawable.setFill (colour.brighter (0.3f));
}

void CtrlSeqTarget::resized()
{
    juce::Path background;
    background.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0), 2.0f);
    backgroundDrawable.setPath (background);
    updateDispPath();
}

void CtrlSeqTarget::mouseEnter (const juce::MouseEvent&)
{
    bracketDrawable.setFill (colour.brighter (1.0f));
}

void CtrlSeqTarget::mouseExit (const juce::MouseEvent&)
{
    bracketDrawable.setFill (colour.darker (0.1f));
}

juce::PopupMenu::Options CtrlSeqTarget::trackMenuOptions (juce::Component& editor)
{
    // Sizes scale with the editor: at a width of 1000 the menu is at least 70 wide with items 18
    // high. The parent component places the menu inside the editor instead of in a desktop window
    // of its own.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) ((float) editor.getWidth() * 0.07f))
        .withStandardItemHeight ((int) ((float) editor.getWidth() * 0.018f))
        .withParentComponent (&editor)
        .withTargetScreenArea (QoGuiContext::pointerArea())
        .withTargetComponent (this);
}

void CtrlSeqTarget::mouseDown (const juce::MouseEvent&)
{
    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr || ! (modifiers.isRightButtonDown() || modifiers.isCtrlDown()))
        return;

    juce::PopupMenu menu;
    menu.addItem (firstMenuId, "Clear");
    for (int track = 1; track <= ModSrcHandler::numTracks; ++track)
        menu.addItem (firstMenuId + track, "Track" + juce::String (track));

    // The menu returns at once and its answer comes later, when the box may already be deleted;
    // the safe pointer is null by then.
    juce::Component::SafePointer<CtrlSeqTarget> self (this);
    menu.showMenuAsync (trackMenuOptions (editor->getEditorComponent()), [self] (int result)
    {
        if (self != nullptr)
            self->trackMenuResult (result);
    });
}

void CtrlSeqTarget::trackMenuResult (int result)
{
    // 1000 becomes 0 (clear) and 1003 becomes track 3. A dismissed menu reports 0, which becomes
    // −1000 and is rejected.
    const auto track = result - firstMenuId;
    if (track < 0 || track > ModSrcHandler::numTracks)
        return;

    setTrack (track, juce::sendNotificationAsync);
}

void CtrlSeqTarget::setTrack (int track, juce::NotificationType notification)
{
    // The slider takes the value immediately, whatever the notification type, so the redraw and
    // the owner's callback below already see the new track.
    trackSlider.setValue ((double) track, notification);
    updateDispPath();
    notifyOwner();
}

void CtrlSeqTarget::notifyOwner()
{
    if (auto* owner = findParentComponentOfClass<QoRackUnitContext>())
        owner->ctrlSqTargetIsChanged();
}

bool CtrlSeqTarget::isInterestedInDragSource (const SourceDetails& details)
{
    // Handles can be dragged across windows, so a drag from another editor is refused even when
    // its track name matches.
    return isEnabled() && sourceNames->trackNames.contains (details.description.toString())
           && QoGuiContext::isFromSameEditor (details, *this);
}

void CtrlSeqTarget::itemDropped (const SourceDetails& details)
{
    // The name's position counts from 0 and tracks from 1. The check against −1 matters: an
    // unknown name would otherwise become 0 and clear the track.
    const auto index = sourceNames->trackNames.indexOf (details.description.toString());
    if (index >= 0 && QoGuiContext::isFromSameEditor (details, *this))
        setTrack (index + 1, juce::sendNotification);
}

void CtrlSeqTarget::itemDragEnter (const SourceDetails&) {}

void CtrlSeqTarget::itemDragExit (const SourceDetails&) {}

bool CtrlSeqTarget::shouldDrawDragImageWhenOver()
{
    return true;
}

void CtrlSeqTarget::valueChanged (juce::Value& value)
{
    const auto track = getTrack();
    if (track < 1)
    {
        stopTimer (blinkTimer);
        return;
    }

    const auto hovered = value.toString().getIntValue();
    // The hover value is a zero-based track index, with −1 for no hover: 4 means track 5 and
    // matches a box set to 5. Negative values are kept as they are, so −1 does not turn into 0.
    const auto hoveredTrack = hovered >= 0 ? hovered + 1 : hovered;

    if (hoveredTrack != -1 && hoveredTrack == track)
    {
        indicatorDrawable.setVisible (true);
        // The first tick comes after 10 ms so that the box lights almost at once; timerCallback()
        // then switches to the slower period.
        startTimer (blinkTimer, blinkStartMs);
    }
    else
    {
        stopTimer (blinkTimer);
        indicatorDrawable.setVisible (false);
    }
}

void CtrlSeqTarget::timerCallback (int timerId)
{
    if (timerId != blinkTimer)
    {
        stopTimer (timerId);
        return;
    }

    startTimer (blinkTimer, blinkPeriodMs);
    const auto previousAlpha = indicatorDrawable.getFill().colour.getAlpha();
    // Flips the alpha between 0 and 255. Leaving the handle hides the indicator but keeps its
    // alpha, so the next blink carries on from that state.
    indicatorDrawable.setFill (colour.brighter (0.1f).withAlpha ((juce::uint8) (255 - previousAlpha)));
}

void CtrlSeqTarget::enablementChanged()
{
    if (! isEnabled())
    {
        bracketDrawable.setVisible (false);
        numberDrawable.setVisible (false);
        indicatorDrawable.setVisible (false);
        return;
    }

    // The indicator is not shown again here; it waits for the next matching hover change.
    bracketDrawable.setVisible (true);
    numberDrawable.setVisible (true);
}
