#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/filter/Resonator_UnitBoxPanel.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <array>

/** One of the resonator bank's five units: its number, an "ON"/"OFF" switch (host parameter
    "A6_a0" .. "A6_a4") and four value boxes: the root note (unit 1) or the pitch from the root
    (units 2 to 5), both host parameters, then fine, pan and gain, tree properties. A unit
    switched off greys its boxes. [message thread] */
class Resonator_UnitPanel : public QoGuiBase
{
public:
    enum Box { pitch, fine, pan, gain, numBoxes };
    static constexpr int numUnits = 5;

    Resonator_UnitPanel();
    ~Resonator_UnitPanel() override;

    /** Binds the panel to unit index (0 .. 4). */
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                        int index);
    /** Recalls the unit from a "reso" tree: power on above 0.5 (on when missing), each missing
        value to its default; every modulation assignment of the unit is cleared. */
    void loadStateFromVt (const juce::ValueTree& tree);
    /** Links every modulation slot to the editor's indicator values. */
    void checkModListenerState();
    /** Enables the boxes while the unit is on and the panel enabled. */
    void powerButtonClicked();

    void resized() override;

    /** The pan a unit starts from: 0.5, 0.25, 0.75, 0.0 and 1.0 for units 1 to 5. */
    static float defaultPan (int index);

    Resonator_UnitBoxPanel& getBox (Box b) noexcept { return boxes[(size_t) b]; }
    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::Label& getNumberLabel() noexcept { return unitNumberLabel; }

private:
    void showPowerText();

    juce::SharedResourcePointer<QoCLAF_DirButtonNoBg> buttonLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    int unitIndex = 0;
    juce::Label unitNumberLabel;
    juce::TextButton powerButton;
    std::array<Resonator_UnitBoxPanel, numBoxes> boxes;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Resonator_UnitPanel)
};
