#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_BackButton.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/mod/GateSeqGridPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/widgets/QoModulatableKnob.h"
#include "gui/widgets/RateCtrlPanel.h"
#include "gui/widgets/RndButton.h"

/** The rack unit of a gate sequencer (ModId 48 to 51): the 16-step grid in its frame, a column
    with dice, step count, direction menu and reverse, then the rate and the Shuffle and Prob
    knobs. [message thread] */
class Mod_GateSeqPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener
{
public:
    static constexpr int onoffDelayMs = 100;
    /** A step is switched on by the dice when a draw exceeds this. */
    static constexpr float diceThreshold = 0.55f;

    Mod_GateSeqPanel (int modId, ModDataHandler&);
    ~Mod_GateSeqPanel() override;

    void resized() override;
    /** Lays the content out in the area the frame leaves. */
    void layOutContent (juce::Rectangle<int> area);

    /** Writes the defaults with undo, then clears the 16 steps without it. */
    void initialize() override;
    /** Enables the controls while the unit is on. */
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    /** Lays the rack out again. */
    void valueChanged (juce::Value&) override;

    /** The dice: clears every step on a pop-up click, else draws each step on with
        probability 0.45 from draw (by default the grid's reseeded generator). */
    void diceClicked (std::function<float()> draw = {});
    /** Opens the direction menu at the direction button, inside the rack. */
    void showDirectionMenu();

    /** The 16 step property names after head: "l0" .. "l9", "m0" .. "m5". */
    static juce::String stepSuffix (int step);

    GateSeqGridPanel stepGrid;
    RateCtrlPanel rateCtrl;
    juce::TextButton directionButton;
    juce::Slider stepCountBox;
    RndButton diceButton;
    /** Never shown: holds the direction 0 .. 9. */
    juce::Slider directionValue;
    juce::TextButton reverseButton;
    juce::Label shuffleLabel;
    QoModulatableKnob shuffleKnob;
    juce::Label probLabel;
    QoModulatableKnob probKnob;
    juce::DrawablePath frame;

private:
    void initCaption (juce::Label&, const juce::String& text, float fontSize);
    void initKnob (QoModulatableKnob&, const juce::String& name, const juce::String& tooltip);

    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLaf;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceLaf;
    juce::SharedResourcePointer<QoCLAF_BackButton> backLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    QoDelayedCall onoffCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_GateSeqPanel)
};
