#pragma once

#include "dsp/Scurve.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoCLAF_ModKnob.h"
#include "gui/laf/QoCLAF_PopupMenus.h"
#include "model/mod/ModSrcHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QoEditorContext;

/** One modulation assignment of a control: a small depth knob beside the control's value knob,
    bound to two properties of the unit's tree: the source (0 none, n the modulation channel
    ModId n − 1) and the depth (−1 .. 1). A source is assigned by dropping a modulator's handle on
    the slot or from the assign menu (right or Ctrl click); dragging the knob sets the depth. The
    slot colours itself after its source's modulator type, tells the enclosing value knob its
    depth and colour, blinks while the pointer rests on its source's handle, and forgets its
    source when that modulator leaves the rack (which also sets the depth to 0).
    [message thread] */
class FxModKnob : public QoGuiBase,
                  public juce::DragAndDropTarget,
                  public juce::MultiTimer,
                  public juce::Value::Listener
{
public:
    enum TimerId { blinkTimer = 1, linkTimer = 2 };

    static constexpr int blinkStartMs = 10;
    static constexpr int blinkPeriodMs = 350;
    static constexpr int linkAfterBindMs = 1000;
    static constexpr int linkAfterShowMs = 2000;
    /** The highest source number that names a modulator. */
    static constexpr int lastModSource = 56;

    /** The depth knob: an ordinary rotary drag, a menu on right or Ctrl press, and a snap to
        exactly 0.5 close around it. */
    class PopupSlider : public juce::Slider
    {
    public:
        explicit PopupSlider (FxModKnob& owner);

        void mouseDown (const juce::MouseEvent&) override;
        double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    private:
        FxModKnob& owner;
    };

    FxModKnob();
    ~FxModKnob() override;

    /** Binds the source and depth to properties of tree (created as 0 when missing), shows the
        stored assignment (a stored source 0 writes depth 0) and tries to link a second later. */
    void setAttachment (juce::ValueTree tree, QoParamAttacher& attacher, juce::String sourceId, juce::String depthId);

    /** Links to the editor's shared values if bound and not linked yet, then refreshes. */
    void setListenerIfNotYet();

    void setFontSizeFactor (float factor);

    /** Recomputes everything shown from the current source. */
    void updateModTargetDisp();

    /** A result of the assign menu: 0 dismissed, r ≥ 1 source r − 1. */
    void assignMenuResult (int result);

    /** Depth 0, then source 0, each as an edit of its property. */
    void resetAssignment();

    int getSource() const;
    bool isAttached() const noexcept { return attached; }
    bool isLinked() const noexcept { return linked; }
    const juce::DrawablePath& getDropFrame() const noexcept { return dropFrame; }

    void enablementChanged() override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override;

    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    int slotIndex = 0;
    PopupSlider depthKnob { *this };
    juce::Colour bgColour { 0xff000000 };
    /** Written by owners with the depth knob's outline colour; not read here. */
    juce::Colour thumbColour { 0xff909090 };
    juce::Colour textBgColour { 0xff303030 };

private:
    /** Links to the editor's three values; false when there is no editor above. */
    bool link();
    void pushDepthToParent();
    void checkRack (QoEditorContext&);
    void showAssignMenu();
    /** The index of a drag description among the modulators' display names, or −1. */
    int sourceIndexOf (const SourceDetails&) const;

    juce::SharedResourcePointer<QoCLAF_Base> baseLookAndFeel;
    juce::SharedResourcePointer<QoCLAF_ModKnob> knobLookAndFeel;
    juce::SharedResourcePointer<QoCLAF_ModAssignMenu> menuLookAndFeel;
    juce::SharedResourcePointer<Scurve> curves;
    juce::SharedResourcePointer<ModSrcHandler> sourceNames;

    bool linked = false;
    bool attached = false;
    juce::Slider sourceSlider;
    juce::Value modDisplayValue, hoverModValue, modRackValue;
    juce::DrawablePath dropFrame;
    QoDelayedCall linkCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};
