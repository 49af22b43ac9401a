#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/mod/MathOpButton.h"
#include "gui/mod/ModMathSourcePanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"

#include <array>

/** The rack unit of a math modulator (ModId 52 to 55): three source slots joined by two operator
    selectors, then Smooth and Level. [message thread] */
class Mod_MathPanel : public Mod_UnitPanelBase,
                      public juce::Value::Listener
{
public:
    static constexpr int onoffDelayMs = 100;

    Mod_MathPanel (int modId, ModDataHandler&);
    ~Mod_MathPanel() override;

    void resized() override;
    /** Lays the slots, selectors, separator and knobs out in the content area. */
    void layOutContent (juce::Rectangle<int> area);

    /** Writes the thirteen defaults, in order, through the undo manager. */
    void initialize() override;
    /** Enables the controls while the unit is on. */
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    void valueChanged (juce::Value&) override {}

    juce::DrawablePath separatorPath;
    std::array<ModMathSourcePanel, 3> sourcePanels;
    std::array<MathOpButton, 2> opButtons;
    juce::Label smoothLabel;
    juce::Slider smoothKnob;
    juce::Label levelLabel;
    juce::Slider levelKnob;

private:
    void initCaption (juce::Label&, const juce::String& text);
    void initKnob (juce::Slider&, const juce::String& name, const juce::String& tooltip);

    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    QoDelayedCall onoffCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MathPanel)
};
