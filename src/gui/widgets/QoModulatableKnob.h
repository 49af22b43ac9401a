#pragma once

#include "dsp/Scurve.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/FxModKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The control of every modulatable value: a value slider and, below or beside it, its
    modulation slots. It binds the whole value (name + "0" for the value, then source and depth of
    each assignment under name or an alternative head + "1" .. "4") and turns each slot's depth
    into a shaped property of the value slider, from which the knob look-and-feels draw the
    modulation range. Owners set the layout fields and look-and-feel before binding.
    [message thread] */
class QoModulatableKnob : public QoGuiBase
{
public:
    static constexpr int maxSlots = 3;

    explicit QoModulatableKnob (int unused = 0);
    ~QoModulatableKnob() override;

    /** Binds the value to property name + "0" of tree and the assignments to stem + "1" .. "4",
        the stem being altHead when it is not empty, else name. */
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String name, float defaultValue,
                        juce::NormalisableRange<double> range, juce::String altHead);

    /** Binds the value to the host parameter name + "0" (an earlier attachment is released
        first, so the parameter it served keeps its value) and the assignments to tree properties
        under name. */
    void setAttachments (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, QoParamAttacher& attacher,
                         juce::String name);

    /** Sets the value and clears the assignments of the first two slots (and the third when
        three are in use), each as an undoable edit. */
    void initKnobUnit (float value);

    void setBgColor (juce::Colour colour);

    /** Stores the shaped depth of slot (0-based) as the value slider's "Mod" + (slot + 1). */
    void setModValProp (int slot, double depth);

    /** Marks the value slider as centred and snaps values within halfWidth below centre (up to
        halfWidth above it, excluded) onto centre; a negative halfWidth gives an empty band. */
    void setCenter (double centre, double halfWidth);

    void enablementChanged() override;
    void resized() override;

    FxKnob valueSlider;
    double velocityOffset = 0.033;
    float slotSizeFactor = 0.25f;
    int slotsBeside = 0;
    /** How many slots are shown and bound, 1 or 2 in use; read as 0 .. 3. */
    int numSlots = 2;
    bool isNumberBox = false;
    /** 1 makes the label follow the knob's enabled state and background colour. */
    int labelMode = -1;
    /** Placed and shown by the owner. */
    juce::Label label;
    std::array<FxModKnob, maxSlots> slots;
    juce::Colour bgColour { 0xff202020 };
    /** The number-box look an owner may give the value slider (valueSlider.setLookAndFeel). */
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLookAndFeel;

private:
    /** numSlots held to the slots that exist. */
    int slotCount() const noexcept;
    void layOutKnob (int width, int height);
    void layOutNumberBox (int width, int height);

    juce::SharedResourcePointer<QoCLAF_Base> baseLookAndFeel;
    juce::SharedResourcePointer<Scurve> curves;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoModulatableKnob)
};

/** Two modulation slots without a value slider, for values whose own control is drawn
    elsewhere; stacked, or side by side with sideBySide. [message thread] */
class PairOfModKnobs : public QoGuiBase
{
public:
    PairOfModKnobs();
    ~PairOfModKnobs() override;

    /** Slot 0 to head + "1" / "2", slot 1 to head + "3" / "4". */
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head);
    void setThumbAndBgColor (juce::Colour thumb, juce::Colour bg);

    void resized() override;

    juce::Colour bgColour;
    std::array<FxModKnob, 2> slots;
    bool sideBySide = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PairOfModKnobs)
};
