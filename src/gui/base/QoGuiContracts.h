#pragma once

#include "model/mod/ModSrcHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class QOVorbel4AudioProcessor;

/** What the widgets need of the editor window. The editor implements it; widgets find it by
    walking up their parents (juce::Component::findParentComponentOfClass) at the moment they
    need it, and do nothing where they would need it and have none. [message thread] */
class QoEditorContext
{
public:
    virtual ~QoEditorContext() = default;

    /** The editor itself: the drag container, and the parent and measure of menus and call-outs. */
    virtual juce::Component& getEditorComponent() = 0;
    virtual QOVorbel4AudioProcessor& getEditorProcessor() = 0;

    /** The four wake values, referring to the processor's: flipped when the modulation display
        or the modulation rack changed, and holding the hovered modulator or track ("-1" for none). */
    virtual juce::Value& getModDisplayValue() = 0;
    virtual juce::Value& getModHoverValue() = 0;
    virtual juce::Value& getModRackValue() = 0;
    virtual juce::Value& getTrackHoverValue() = 0;

    /** Publishes the modulator under the pointer: its ModId (−1 for a name that is no
        modulator's) while isOver, the text "-1" when it leaves. */
    void handleModAssignIndicator (juce::String name, bool isOver);
    /** Publishes the track under the pointer: its index 0..15 while isOver over a track name,
        the text "-1" otherwise. */
    void handleTrkAssignIndicator (juce::String name, bool isOver);

    /** Lays a message over the whole editor until it is clicked, replacing one already shown. */
    virtual void showMessageWndw (juce::String title, juce::String text) = 0;
    /** The message for a folder that cannot be written. */
    void showPermissionDeniedMessage();

private:
    juce::SharedResourcePointer<ModSrcHandler> sourceNames;
};

/** What the modulation slots need of the main panel: its area, which sizes the assign menu,
    and the assign menu the modulation rack keeps filled (item 1 "Clear", then ModId + 2 per
    modulator output in the rack). [message thread] */
class QoMainPanelContext
{
public:
    virtual ~QoMainPanelContext() = default;

    virtual juce::Component& getMainPanelComponent() = 0;
    virtual const juce::PopupMenu& getAssignMenu() = 0;
};

/** What a rack unit's track box needs of the unit frame around it. [message thread] */
class QoRackUnitContext
{
public:
    virtual ~QoRackUnitContext() = default;

    /** The track box changed the unit's control-sequencer track itself (drop or menu). */
    virtual void ctrlSqTargetIsChanged() = 0;
};

namespace QoGuiContext
{
/** The editor above the component, or nullptr. */
QoEditorContext* findEditor (const juce::Component&);

/** Whether a drag comes from under the same editor as the target (or neither has one). Drag
    descriptions are plain texts that name sources by their number, so a drag from another plug-in
    instance in the same process would otherwise act on this instance's data. */
bool isFromSameEditor (const juce::DragAndDropTarget::SourceDetails&, const juce::Component& target);

/** A zero-size rectangle at the pointer, in screen coordinates: where menus open. */
juce::Rectangle<int> pointerArea();
} // namespace QoGuiContext

/** What the filter-type selector needs of the filter section around it. [message thread] */
class QoFilterModeContext
{
public:
    virtual ~QoFilterModeContext() = default;

    /** The filter type may have changed: show its tab. */
    virtual void filterModeChanged() = 0;
};

/** What a step-shape selector needs of the step editor around it: the drawn step follows a
    new shape at once. [message thread] */
class QoStepShapeContext
{
public:
    virtual ~QoStepShapeContext() = default;

    /** step 0..15, shape 0..6. */
    virtual void stepShapeChanged (int step, int shape) = 0;
};

class QoRackUnitPanelBase;

/** What the rack widgets (side panel, insert slots) need of the rack around them; the modulation
    and FX racks implement it. Unit ids are ModId or FxId numbers. [message thread] */
class QoRackContext
{
public:
    virtual ~QoRackContext() = default;

    virtual bool isModulationRack() const = 0;
    /** The unit panels in rack order, without empty entries. */
    virtual std::vector<QoRackUnitPanelBase*> getUnitPanels() = 0;
    /** The ids of the units in the rack. */
    virtual std::vector<int> getPresentUnitIds() = 0;
    /** Inserts unit id at index unless the rack holds it. */
    virtual void addModule (int id, int index) = 0;
    virtual void deleteAll() = 0;
    /** Applies the rack power to the units and insert slots. */
    virtual void rackPwrStateChanged() = 0;
    /** Keeps the scroll position, relayouts and stores the rack order after units were
        minimised or restored. */
    virtual void unitsMinimisedChanged() = 0;
};

/** What the LFO waveform selector needs of the LFO unit around it. [message thread] */
class QoLfoWaveContext
{
public:
    virtual ~QoLfoWaveContext() = default;

    /** The waveform changed: redraw the waveform display shortly. */
    virtual void waveformChanged() = 0;
};

/** What the pattern selector needs of the main panel: the control-sequencer displays redraw
    the pattern just chosen. [message thread] */
class QoCtrlSeqDisplayContext
{
public:
    virtual ~QoCtrlSeqDisplayContext() = default;

    virtual void ctrlSeqPatternChanged() = 0;
};

/** What the filter response display needs of the unit panel around it (biquad, ladder or filter
    delay): the knobs its handle writes. The knobs stand in a row from the cutoff (frequency)
    knob: the one after it is Q, resonance or width; on the biquad the one two after it is the
    gain. [message thread] */
class QoFilterDispContext
{
public:
    virtual ~QoFilterDispContext() = default;

    /** The slider of the knob offset places after the cutoff knob (0 is the cutoff knob itself),
        or nullptr where there is none. */
    virtual juce::Slider* getKnobAfterCutoff (int offset) = 0;
    /** The panel's current filter mode index; the biquad's modes above 3 ("LO", "BELL", "HI")
        have a gain. Panels without modes answer 0. */
    virtual int getFilterModeIndex() const = 0;
};

/** What the FX rack needs of the filter section: the rack power enables and disables it, and the
    main filter's rack unit applies its unit presets through it. [message thread] */
class QoFilterSectionContext
{
public:
    virtual ~QoFilterSectionContext() = default;

    virtual juce::Component& getFilterSectionComponent() = 0;
    /** Applies a tree shaped like the main filter's unit preset element. */
    virtual void loadMainFilterStateFromVt (juce::ValueTree) = 0;
};
