#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoParamAttacher.h"
#include "model/mod/ModSrcHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The track box at the bottom left of a rack unit: shows which control-sequencer track gates
    the unit ("1" .. "16", "--" for none) and takes a new one from a dropped track handle or from
    its right-click menu. The track lives in a property of the unit's tree through a hidden
    slider. While the pointer rests on the handle of the box's own track, the box blinks.
    [message thread] */
class CtrlSeqTarget : public juce::Component,
                      public juce::DragAndDropTarget,
                      public juce::MultiTimer,
                      public juce::Value::Listener
{
public:
    enum TimerId { unusedTimer = 0, blinkTimer = 1 };

    static constexpr int firstMenuId = 1000;
    static constexpr int blinkStartMs = 10;
    static constexpr int blinkPeriodMs = 350;
    static constexpr int linkDelayMs = 1000;

    CtrlSeqTarget();
    ~CtrlSeqTarget() override;

    /** Binds the track to property id of the unit tree (created as 0 when missing) and, a second
        later, links the blink to the editor's track-hover value if the box is showing then. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::Identifier id);

    /** Rebuilds brackets, indicator and number from the size and the stored track. */
    void updateDispPath();

    /** A result of the track menu: 1000 clears, 1001 .. 1016 choose a track; others do nothing. */
    void trackMenuResult (int result);

    /** Options of the track menu, measured from the editor's width. */
    juce::PopupMenu::Options trackMenuOptions (juce::Component& editor);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override;

    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    /** The track: 0 none, 1 .. 16. */
    int getTrack() const;

    const juce::DrawablePath& getBracketDrawable() const noexcept { return bracketDrawable; }
    const juce::DrawablePath& getNumberDrawable() const noexcept { return numberDrawable; }
    const juce::DrawablePath& getIndicatorDrawable() const noexcept { return indicatorDrawable; }

    /** The text the number shows for the stored track. */
    juce::String getTrackText() const;

    const juce::Colour colour { 0xff006cfa };

private:
    void linkTrackHover();
    void setTrack (int track, juce::NotificationType);
    void notifyOwner();

    juce::SharedResourcePointer<ModSrcHandler> sourceNames;
    juce::Slider trackSlider;
    juce::DrawablePath backgroundDrawable, bracketDrawable, numberDrawable, indicatorDrawable;
    juce::Value trackHoverLink;
    QoDelayedCall linkCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeqTarget)
};
