#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** One band of the crossover page (LOW, MID or HIGH): Drive in the centre under the band's name,
    Pan and Haas at the left, Level and Mix at the right, each a host parameter with two
    modulation assignments, and the Mute, Solo and Bypass switches, tree properties written with
    undo. The section's data model keeps the switches consistent (a Solo turns the band's Mute and
    the other Solos off); the switches show its writes through their bindings. [message thread] */
class XoverBandUnitPanel : public QoGuiBase
{
public:
    enum Knob { drive, pan, level, haas, mix, numKnobs };
    enum Switch { mute, solo, bypass, numSwitches };

    XoverBandUnitPanel();
    ~XoverBandUnitPanel() override;

    /** Names the band (0 LOW, 1 MID, 2 HIGH) and binds its knobs and switches. */
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state, QoParamAttacher& attacher,
                        int band);
    /** Recalls the band from an "xover" tree: a missing knob value gives 0, a switch is on above
        0.5; every knob loses its assignments. */
    void loadStateFromVt (const juce::ValueTree& tree);
    /** Links every modulation slot to the editor's indicator values. */
    void checkModListenerState();

    void resized() override;

    QoModulatableKnob& getKnob (Knob k) noexcept { return knobs[(size_t) k]; }
    juce::TextButton& getSwitch (Switch s) noexcept { return switches[(size_t) s]; }
    juce::Label& getLabel() noexcept { return label; }

private:
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    juce::SharedResourcePointer<QoCLAF_DirButtonNoBg> switchLaf;
    int band = 0;
    juce::Label label;
    std::array<QoModulatableKnob, numKnobs> knobs;
    std::array<juce::TextButton, numSwitches> switches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XoverBandUnitPanel)
};
