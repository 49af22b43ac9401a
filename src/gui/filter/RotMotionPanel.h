#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/filter/RotDirButton.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"
#include "gui/widgets/ClockTypeButton2.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QoModulatableKnob.h"

/** The formant filter's rotary motion ("RM"), which moves the XY position on its own: power,
    direction, start phase, speed (free in Hz, or synced as a note division with its clock type)
    and width, all tree properties "A5_k0" .. "A5_x0" written with undo. With the power off only
    the power button and the title show. Both speed knobs share the free speed's modulation
    assignments. [message thread] */
class RotMotionPanel : public QoGuiBase,
                       public juce::Value::Listener
{
public:
    static constexpr int refreshDelayMs = 800;

    RotMotionPanel();
    ~RotMotionPanel() override;

    void setAttachments (juce::ValueTree tree, QoParamAttacher& attacher);
    /** Recalls the rotary properties of a "formant" tree; the knobs lose their assignments. */
    void loadStateFromVt (const juce::ValueTree& tree);
    /** Shows the controls while the power is on, then applies the speed mode. */
    void powerButtonClicked();
    /** Shows the free or the synced speed (with its clock type) while the power is on. */
    void syncButtonClicked();

    void valueChanged (juce::Value&) override;
    void parentHierarchyChanged() override;
    /** The clock type followed its property: the synced speed's text names the new kind. */
    void handleCommandMessage (int commandId) override;
    void resized() override;

    /** "Rnd" at 0, else whole degrees: 0.5 gives "180". */
    static juce::String phaseText (double v);
    /** 0.01 .. 10 Hz, the number padded to five characters: 0.3 gives "0.16 Hz". */
    static juce::String rateText (double v);

    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    RotDirButton& getDirectionButton() noexcept { return directionButton; }
    ClockTypeButton2& getClockTypeButton() noexcept { return clockTypeButton; }
    QoModulatableKnob& getFreeSpeedKnob() noexcept { return freeSpeedKnob; }
    QoModulatableKnob& getSyncedSpeedKnob() noexcept { return syncedSpeedKnob; }
    QoModulatableKnob& getWidthKnob() noexcept { return widthKnob; }
    FxKnob& getPhaseBox() noexcept { return phaseBox; }
    juce::Label& getTitle() noexcept { return titleLabel; }

private:
    juce::String divisionText (double v) const;

    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> powerLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> numboxLaf;
    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> knobBoxLaf;
    juce::Label titleLabel;
    juce::TextButton powerButton;
    RotDirButton directionButton;
    juce::Label speedLabel, widthLabel;
    juce::TextButton syncButton;
    ClockTypeButton2 clockTypeButton;
    QoModulatableKnob syncedSpeedKnob, freeSpeedKnob, widthKnob;
    juce::Label phaseLabel;
    FxKnob phaseBox;
    QoDelayedCall refreshCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotMotionPanel)
};
