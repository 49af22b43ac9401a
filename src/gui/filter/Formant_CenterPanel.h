#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/filter/Formant_XyPanel.h"
#include "gui/filter/RotMotionPanel.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The middle of the formant editor: the XY pad with X and Y under it (host parameters "A5_i0"
    and "A5_j0"), the rotary motion at the left, Q, Smooth and Gain at the right (tree
    properties), and the numbers of the four vowel units in its corners. X and Y move the pad's
    point; a drag of the point writes them. [message thread] */
class Formant_CenterPanel : public QoGuiBase
{
public:
    enum Knob { x, y, q, smooth, gain, numKnobs };

    Formant_CenterPanel();
    ~Formant_CenterPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher);
    /** The rotary motion first, then X 0.5, Y 0.5, Q 0.8, Smooth 0.3, Gain 0.5 when missing; every
        knob loses its assignments. */
    void loadStateFromVt (const juce::ValueTree& tree);

    void resized() override;

    /** Links every modulation slot of the page's knobs to the editor's indicator values. */
    void checkModListenerState();

    QoModulatableKnob& getKnob (Knob k) noexcept { return knobs[(size_t) k]; }
    Formant_XyPanel& getPad() noexcept { return pad; }
    RotMotionPanel& getRotMotion() noexcept { return rotMotion; }

private:
    void placePoint();

    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> boxLaf;
    Formant_XyPanel pad;
    juce::DrawablePath cornerCircles, cornerDigits;
    std::array<juce::Label, numKnobs> captions;
    std::array<QoModulatableKnob, numKnobs> knobs;
    RotMotionPanel rotMotion;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Formant_CenterPanel)
};
