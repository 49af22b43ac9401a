#pragma once

#include "gui/base/DdComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_RingKnobs.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/laf/buttons/QoCLAF_MacroButton.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/mod/KnobBtnSelButton.h"
#include "gui/widgets/FxModKnob.h"
#include "gui/widgets/MomentaryButton.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <memory>

/** The editor of one macro: power, bipolar switch and drag handle in a row, then the macro
    itself (a knob with two modulation slots, or a momentary/toggle button with two slots), its
    name and the knob/button selector. The knob value and the button state are host parameters
    (head + "e0", head + "f0"); the rest is held in the macro panel's unit tree.
    [message thread] */
class MacroUnitPanel : public QoGuiBase,
                       public juce::Value::Listener
{
public:
    MacroUnitPanel();
    ~MacroUnitPanel() override;

    /** Binds the macro macroIndex (0 .. 7) whose head is head to unitTree. The host parameters
        are bound only when the panel is already inside the editor. May be called again. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head, juce::String dragId,
                        int macroIndex);

    /** Shows the knob for mode 0 and the button with its two slots for mode 1. */
    void applyMode (int mode);

    void enablementChanged() override;
    void resized() override;
    /** Bipolar switch: the knob's centre; power: the enabled state of the macro's controls. */
    void valueChanged (juce::Value&) override;

    juce::DrawablePath outlinePath;
    juce::TextButton powerButton;
    juce::TextButton bipolarButton;
    juce::Label nameLabel;
    DdItem dragItem;
    KnobBtnSelButton modeSelector;
    QoModulatableKnob macroKnob;
    MomentaryButton macroButton;
    /** Never shown: its toggle state holds whether macroButton is momentary. */
    juce::TextButton buttonModeHolder;
    FxModKnob buttonModSlot1, buttonModSlot2;

private:
    juce::SharedResourcePointer<QoCLAF_MacroLabel> labelLaf;
    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> svgButtonLaf;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    juce::SharedResourcePointer<QoCLAF_MacroKnob> knobLaf;
    juce::SharedResourcePointer<QoCLAF_MacroButton> buttonLaf;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroUnitPanel)
};
