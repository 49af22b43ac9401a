#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/mod/Mod_StepSeqExpansionPanel.h"
#include "gui/mod/Mod_StepSeqNumboxPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/widgets/Mslider.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RateCtrlPanel.h"
#include "gui/widgets/RndButton.h"

/** The unit panel of a step sequencer (ModId 24 to 27): the played range over the sixteen step
    bars with "Open" (the step editor window over the filter section), the dice, "Bi" and "Show"
    beside them, the rate and the Gate and Output boxes below, and, while "Show" is on, the
    Shuffle, Jitter and Smooth strip at the right. [message thread] */
class Mod_StepSeqPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    static constexpr int firstModId = 24;
    static constexpr int gateTimer = 1, outputTimer = 2, presetTimer = 3;
    static constexpr int bindFollowMs = 50, followMs = 10, presetFollowMs = 200;
    static constexpr int startUpDelayMs = 300;
    static constexpr float unitWidthFactor = 1.38f, shownWidthFactor = 1.82412f;

    Mod_StepSeqPanel (int modId, ModDataHandler&);
    ~Mod_StepSeqPanel() override;

    void resized() override;
    void localPresetIsChanged() override;
    void initialize() override;
    float getWidthFactor() const override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    void undoRedoTrigged() override { updateMsliderSteps(); }
    void closeAdvPanel() override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    /** Opens or closes this unit's step editor window after "Open". */
    void advButtonClicked();
    /** Shows the tree's ties (exactly 1 is set) and shapes (held to 0..6) in the step bars. */
    void updateMsliderSteps();

    Mslider multiSlider;
    RangeSlider rangeSlider;
    RateCtrlPanel rateCtrl;
    Mod_StepSeqNumboxPanel valueBoxes;
    juce::TextButton openButton, biButton, showButton;
    Mod_StepSeqExpansionPanel expansion;
    RndButton diceButton;
    juce::DrawablePath background;

private:
    /** The step window in the main panel when it is this unit's, else nullptr. */
    juce::Component* ownWindow() const;
    void diceClicked();
    /** A tie or shape of the tree: its leading whole number, 0 when missing. */
    int readWhole (const juce::Identifier&) const;

    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLaf;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLaf;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeSliderLaf;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceLaf;
    QoParamAttacher* attacher = nullptr;
    QoDelayedCall startUpCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqPanel)
};
