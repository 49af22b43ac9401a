#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/filter/ResonatorMslider.h"
#include "gui/filter/Resonator_MsliderLed.h"
#include "gui/laf/QoCLAF_ComboBoxes.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/widgets/ClockTypeButton.h"

#include <memory>

/** The resonator bank's note sequencer strip: power, step count, direction, speed and clock type
    at the left (host parameters "A7_a0" .. "A7_e0"), the 16 step transpositions at the right with
    the light of the step in play over them. With the sequencer off (or the strip disabled) the
    controls but the power are disabled and the light hidden. [message thread] */
class Filter_ResonatorSeqPanel : public QoGuiBase
{
public:
    Filter_ResonatorSeqPanel();
    ~Filter_ResonatorSeqPanel() override;

    /** Binds every control and applies the power state and step count. */
    void setAttachment (juce::AudioProcessorValueTreeState& apvts);
    /** Enables the controls and shows the light while the sequencer is on and the strip
        enabled. */
    void onoffStateChanged();

    void enablementChanged() override;
    void resized() override;

    juce::TextButton& getPowerButton() noexcept { return seqPowerButton; }
    juce::ComboBox& getDirectionBox() noexcept { return directionBox; }
    juce::Slider& getStepSizeBox() noexcept { return stepSizeBox; }
    juce::Slider& getSpeedBox() noexcept { return speedBox; }
    ClockTypeButton& getClockTypeButton() noexcept { return clockTypeButton; }
    ResonatorMslider& getSteps() noexcept { return stepSliders; }
    Resonator_MsliderLed& getLight() noexcept { return stepLed; }

private:
    void setUpBox (juce::Slider&, const juce::String& name, const juce::String& tooltip);
    void applyStepSize();
    bool isRunning() const;

    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> powerLaf;
    juce::SharedResourcePointer<QoCLAF_FlatMenu> menuLaf;
    juce::SharedResourcePointer<QoCLAF_SizeBox> sizeBoxLaf;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> numboxLaf;
    juce::TextButton seqPowerButton;
    juce::ComboBox directionBox;
    juce::Slider stepSizeBox;
    ResonatorMslider stepSliders;
    Resonator_MsliderLed stepLed;
    juce::Slider speedBox;
    ClockTypeButton clockTypeButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> stepSizeAttachment, speedAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> directionAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResonatorSeqPanel)
};
