#include "gui/fx/FX_TimeFxPanelBase.h"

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

    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (make.boxColour());
    addAndMakeVisible (ctrlSeqOverlay);
    ctrlSeqOverlay.setFill (make.messageColour());
    // Drawn shapes only: clicks go to the controls and the frame beneath.
    backgroundShape.setInterceptsMouseClicks (false, false);
    ctrlSeqOverlay.setInterceptsMouseClicks (false, false);
}

FX_TimeFxPanelBase::~FX_TimeFxPanelBase()
{
    if (sync != nullptr)
        sync->getToggleStateValue().removeListener (&syncListener);
}

void FX_TimeFxPanelBase::setTriggerControl (juce::Component& button, juce::Component& modulation)
{
    trigger = &button;
    triggerModulation = &modulation;
}

void FX_TimeFxPanelBase::setTimeSync (juce::TextButton& syncButton, juce::Component& freeTime, QoModulatableKnob& syncedTime,
                                      juce::Component& clockType)
{
    sync = &syncButton;
    freeTimeKnob = &freeTime;
    syncTimeKnob = &syncedTime;
    clock = &clockType;
    sync->getToggleStateValue().addListener (&syncListener);
}

void FX_TimeFxPanelBase::syncChanged()
{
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
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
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
    const bool gated = getTrack() >= 1;
    if (trigger != nullptr)
        trigger->setVisible (! gated);
    if (triggerModulation != nullptr)
        triggerModulation->setVisible (! gated);

    ctrlSeqOverlay.setVisible (gated && isOn() && isEnabled());
}

void FX_TimeFxPanelBase::onoffButtonStateChange()
{
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);

    ctrlSqTargetIsChanged();
    ctrlSeqTarget.setEnabled (on);
}

void FX_TimeFxPanelBase::enablementChanged()
{
    ctrlSeqOverlay.setVisible (isEnabled() && getTrack() >= 1 && isOn());
}

void FX_TimeFxPanelBase::handleCommandMessage (int commandId)
{
    if (commandId == clockTypeCommand && syncTimeKnob != nullptr)
        syncTimeKnob->valueSlider.repaint();
}

void FX_TimeFxPanelBase::setBoxes (const juce::Path& boxes, juce::Rectangle<int> messageBox, float messageHeight)
{
    backgroundShape.setPath (boxes);
    ctrlSeqOverlay.setPath (FxPanelMakers::ctrlSeqMessage (messageBox, messageHeight));
}

juce::String FX_TimeFxPanelBase::syncedTimeText (const juce::StringArray& names, double value, int clockIndex)
{
    // Stored values outside the knob's range never read outside the names.
    const auto index = juce::jlimit (0, juce::jmin (maxRateIndex, names.size() - 1), (int) value);
    const auto kind = clockIndex == 1 ? "T" : clockIndex == 2 ? "D" : "";
    return names[index] + kind;
}
