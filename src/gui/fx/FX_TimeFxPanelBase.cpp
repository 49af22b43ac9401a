/*
 * Holds what the time effect panels share: background boxes, a trigger control that gives way to a
 * sequencer message, and a pair of time knobs switched by a sync button. A panel registers its
 * controls through setTriggerControl() and setTimeSync() in its constructor, binds its parameters,
 * then calls finishBinding() to bring visibility in line with the bound state. After that, changes
 * of power, track, sync and enablement each update only what depends on them. Panels without a
 * trigger or sync leave those pointers null.
 */
#include "gui/fx/FX_TimeFxPanelBase.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

FX_TimeFxPanelBase::FX_TimeFxPanelBase (int id, FxDataHandler& fxDataToUse, const juce::String& extension,
                                        const juce::String& title, float titleSize, float width,
                                        std::vector<FxUnitDefaults::Control> defaultRows)
    : FX_UnitPanelBase (id, fxDataToUse), defaults (std::move (defaultRows))
{
    presetExtension = extension;
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, title, sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], titleSize);
    widthFactor = width;
    updateSideWidgetBgColor();

    // Both shapes are added before the derived panel adds its controls, so they are painted behind
    // them.
    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (make.boxColour());
    addAndMakeVisible (ctrlSeqOverlay);
    ctrlSeqOverlay.setFill (make.messageColour());
    // Drawn shapes only: clicks go to the controls and the frame beneath.
    backgroundShape.setInterceptsMouseClicks (false, false);
    ctrlSeqOverlay.setInterceptsMouseClicks (false, false);
}

// The sync button belongs to the panel and goes before this base: its value takes its listeners
// with it.
FX_TimeFxPanelBase::~FX_TimeFxPanelBase() = default;

void FX_TimeFxPanelBase::setTriggerControl (juce::Component& button, juce::Component& modulation)
{
    // Only the addresses are kept, so both controls must live as long as the panel uses them.
    trigger = &button;
    triggerModulation = &modulation;
}

// The text function captures the knob, the clock type button and the rate names by reference. All
// three must outlive its use, so rateNames must not be a temporary.
void FX_TimeFxPanelBase::setTimeSync (juce::TextButton& syncButton, juce::Component& freeTime, QoModulatableKnob& syncedTime,
                                      ClockTypeButton2& clockType, const juce::StringArray& rateNames)
{
    sync = &syncButton;
    freeTimeKnob = &freeTime;
    syncTimeKnob = &syncedTime;
    clock = &clockType;
    sync->getToggleStateValue().addListener (&syncListener);

    // The text reads the knob itself, so that a repaint after the clock type changed shows it.
    syncedTime.valueSlider.textFromValueFunction = [&syncedTime, &clockType, &rateNames] (double)
    { return syncedTimeText (rateNames, syncedTime.valueSlider.getValue(), clockType.currentIndex); };
}

void FX_TimeFxPanelBase::syncChanged()
{
    // setTimeSync() sets the four pointers together, so this one check covers them all.
    if (sync == nullptr)
        return;

    // The two time knobs share one place: nothing is laid out anew.
    const bool synced = sync->getToggleState();
    freeTimeKnob->setVisible (! synced);
    syncTimeKnob->setVisible (synced);
    clock->setVisible (synced);
}

void FX_TimeFxPanelBase::finishBinding (QoParamAttacher& attacher)
{
    // Slot exclusions come from the same rows that initialize() writes, so a modulated row added
    // to the defaults is covered here too.
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    // Adding a listener does not call it, so the first visibility is set by hand. The track is set
    // up before ctrlSqTargetIsChanged() reads it.
    syncChanged();
    ctrlSqTargetIsChanged();
    refreshPowerSoon();
}

void FX_TimeFxPanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_TimeFxPanelBase::ctrlSqTargetIsChanged()
{
    // A track of 1 or more means the sequencer drives the effect, and the manual trigger is
    // hidden. With track 0 the trigger shows and the message does not.
    const bool gated = getTrack() >= 1;
    if (trigger != nullptr)
        trigger->setVisible (! gated);
    if (triggerModulation != nullptr)
        triggerModulation->setVisible (! gated);

    // The message also needs power and an enabled panel. With track 2 and the power off, neither
    // the trigger nor the message is visible.
    ctrlSeqOverlay.setVisible (gated && isOn() && isEnabled());
}

void FX_TimeFxPanelBase::onoffButtonStateChange()
{
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);

    // The message depends on the power as well as the track, so it is worked out again here.
    ctrlSqTargetIsChanged();
    ctrlSeqTarget.setEnabled (on);
}

void FX_TimeFxPanelBase::enablementChanged()
{
    // The trigger depends on the track alone, so only the message needs updating when the panel or
    // a parent is enabled or disabled.
    ctrlSeqOverlay.setVisible (isEnabled() && getTrack() >= 1 && isOn());
}

void FX_TimeFxPanelBase::handleCommandMessage (int commandId)
{
    // A new clock type changes the knob's text but not its value, so the slider would not repaint
    // by itself.
    if (commandId == clockTypeCommand && syncTimeKnob != nullptr)
        syncTimeKnob->valueSlider.repaint();
}

void FX_TimeFxPanelBase::resized()
{
    resizedGlobalItems();
    // While minimised, the controls keep their earlier bounds, and layOut() is not called.
    if (minimizeButton.getToggleState())
        return;

    layOut (contentBounds.reduced (juce::jlimit (1, 12, share (0.03f, contentBounds.getHeight()))));
}

void FX_TimeFxPanelBase::makeCaptions (Captions& captions, const KnobRows& rows)
{
    for (size_t k = 0; k < captions.size(); ++k)
    {
        make.label (captions[k], rows[k].caption, make.textColour(), 0.7f);
        // Written after make.label(), so the row's own size is the one that holds.
        captions[k].getProperties().set (QoLafProps::fontsize, rows[k].captionSize);
        poweredControls.push_back (&captions[k]);
    }
}

void FX_TimeFxPanelBase::makeKnobs (Knobs& knobs, const KnobRows& rows)
{
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
        // Appends to the list, so a panel that assigns poweredControls as a whole must do so
        // before this call or the knobs are dropped from it.
        poweredControls.push_back (&knobs[k]);
    }
}

void FX_TimeFxPanelBase::bindKnob (QoModulatableKnob& knob, const KnobRow& row, QoParamAttacher& attacher)
{
    knob.prepareParams (unitTree, attacher, head + juce::String::charToString (row.letter), row.defaultValue, { 0.0, 1.0 }, {});
    // A row without a text function leaves the slider's own number text in place.
    if (row.text != nullptr)
        knob.valueSlider.textFromValueFunction = row.text;
}

juce::Path FX_TimeFxPanelBase::triggerBoxes (juce::Rectangle<int> button, juce::Rectangle<int> pair)
{
    const auto b = button.toFloat(), q = pair.toFloat();
    juce::Path boxes;
    // Only the outer corners are rounded, left ones here and right ones on the pair's box, so the
    // two read as one box split in the middle.
    boxes.addRoundedRectangle (b.getX(), b.getY(), b.getWidth(), b.getHeight(), 4.0f, 4.0f, true, false, true, false);
    boxes.addRoundedRectangle (q.getX(), q.getY(), q.getWidth(), q.getHeight(), 4.0f, 4.0f, false, true, false, true);
    return boxes;
}

void FX_TimeFxPanelBase::layOutKnobRow (Captions& captions, Knobs& knobs, juce::Rectangle<int> area, int top, int height)
{
    const int K = share (0.99f, height), cw = share (0.23f, area.getWidth()), cg = share (0.026f, area.getWidth());
    // Four columns of 23 % and three gaps of 2.6 % make 99.8 % of the width; half of what remains
    // goes to the left.
    const int x0 = area.getX() + (int) (0.5 * (double) (area.getWidth() - 3 * cg - 4 * cw));
    const int ch = share (0.28f, K);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const int x = x0 + (int) k * (cw + cg);
        captions[k].setBounds (x, top, cw, ch);
        knobs[k].setBounds (x, top + ch, cw, K - ch);
    }
}

void FX_TimeFxPanelBase::setBoxes (const juce::Path& boxes, juce::Rectangle<int> messageBox, float messageHeight)
{
    backgroundShape.setPath (boxes);
    // The message is a path fitted to its box, so it has to be built again with each layout.
    ctrlSeqOverlay.setPath (FxPanelMakers::ctrlSeqMessage (messageBox, messageHeight));
}

// The text function calls this without a panel, so it must work from its arguments alone.
juce::String FX_TimeFxPanelBase::syncedTimeText (const juce::StringArray& names, double value, int clockIndex)
{
    // Stored values outside the knob's range never read outside the names.
    return FxValueText::division (names, juce::jmin (value, (double) maxRateIndex), clockIndex);
}
