#pragma once

#include "gui/MessageLoopWaits.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Stand-ins for the ancestors the widgets look up (editor, main panel, rack unit frame), and
// mouse events for driving widgets headless.
namespace qoguitest
{
/** An editor around a real processor: the drag container, with the four wake values referring
    to the processor's as the real editor's do. */
class FakeEditor : public juce::Component,
                   public juce::DragAndDropContainer,
                   public QoEditorContext
{
public:
    explicit FakeEditor (int width = 1160, int height = 760)
    {
        setSize (width, height);
        modDisplay.referTo (processor.modPolarityToggle);
        modHover.referTo (processor.modAssignIndicator);
        modRack.referTo (processor.modRackToggle);
        trackHover.referTo (processor.trkAssignIndicator);
    }

    juce::Component& getEditorComponent() override { return *this; }
    QOVorbel4AudioProcessor& getEditorProcessor() override { return processor; }
    juce::Value& getModDisplayValue() override { return modDisplay; }
    juce::Value& getModHoverValue() override { return modHover; }
    juce::Value& getModRackValue() override { return modRack; }
    juce::Value& getTrackHoverValue() override { return trackHover; }
    void showMessageWndw (juce::String title, juce::String text) override { messages.add (title + "|" + text); }

    QOVorbel4AudioProcessor processor;
    juce::Value modDisplay, modHover, modRack, trackHover;
    /** Every message shown, as "title|text". */
    juce::StringArray messages;
};

/** A main panel holding an assign menu. */
class FakeMainPanel : public juce::Component,
                      public QoMainPanelContext
{
public:
    juce::Component& getMainPanelComponent() override { return *this; }
    const juce::PopupMenu& getAssignMenu() override { return assignMenu; }

    juce::PopupMenu assignMenu;
};

/** A rack unit frame counting the track box's change notices. */
class FakeRackUnit : public juce::Component,
                     public QoRackUnitContext
{
public:
    void ctrlSqTargetIsChanged() override { ++trackChanges; }

    int trackChanges = 0;
};

/** A mouse event on component at position with the given modifiers, as the first click. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::ModifierKeys mods = {},
                                    juce::Point<float> position = { 5.0f, 5.0f },
                                    juce::Point<float> downPosition = { 5.0f, 5.0f })
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, 1,
                             position != downPosition);
}

/** Drag details of description coming from source. */
inline juce::DragAndDropTarget::SourceDetails dragFrom (juce::Component& source, const juce::String& description)
{
    return { juce::var (description), &source, {} };
}
} // namespace qoguitest

namespace qoguitest
{
/** Whether the component itself takes mouse clicks. */
inline bool takesClicks (const juce::Component& component)
{
    bool self = false, children = false;
    component.getInterceptsMouseClicks (self, children);
    return self;
}
} // namespace qoguitest

namespace qoguitest
{
/** A unit tree with the attacher and undo history that controls bind through. */
struct UnitTreeBinding
{
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree { "unit" };
};
} // namespace qoguitest
