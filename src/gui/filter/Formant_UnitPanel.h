#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoModulatableKnob.h"
#include "gui/widgets/VowelModeButton.h"

#include <array>
#include <memory>

/** One of the formant filter's four vowel units. In normal mode a vowel knob picks one vowel
    ("A" .. "U", host parameter "A5_a0" .. "A5_d0"); in morph mode ("Morph", tree property "A5_p0"
    .. "A5_p3") three vowel boxes and a morph slider with its own two modulation slots blend
    three vowels. The vowel character ("Men", "Women", "Children") shows in both. [message thread] */
class Formant_UnitPanel : public QoGuiBase,
                          public juce::Value::Listener
{
public:
    static constexpr int numUnits = 4, numMorphVowels = 3;

    Formant_UnitPanel();
    ~Formant_UnitPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                        int index);
    /** Recalls the unit from a "formant" tree: a missing vowel is the unit's own index; morph is
        on for any value but 0; the vowel knob and the morph slider lose their assignments. */
    void loadStateFromVt (const juce::ValueTree& tree);
    /** Shows the vowel knob, or in morph mode the three vowel boxes, slider and its slots. */
    void morphButtonClicked();
    /** Links every modulation slot to the editor's indicator values. */
    void checkModListenerState();

    void valueChanged (juce::Value&) override;
    void resized() override;

    /** The vowel of an index: 3 gives "O". */
    static juce::String vowelText (double v);

    QoModulatableKnob& getVowelKnob() noexcept { return vowelKnob; }
    juce::TextButton& getMorphButton() noexcept { return morphButton; }
    juce::Slider& getVowelBox (int i) noexcept { return vowelBoxes[(size_t) i]; }
    juce::Slider& getMorphSlider() noexcept { return morphSlider; }
    PairOfModKnobs& getMorphSlots() noexcept { return morphSlots; }
    VowelModeButton& getCharacterButton() noexcept { return characterButton; }

private:
    juce::SharedResourcePointer<QoCLAF_NumboxNoBg> numboxLaf;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> sliderLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_DirButtonNoBg> buttonLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> knobBoxLaf;
    int unitIndex = 0;
    juce::Label caption;
    juce::TextButton morphButton;
    QoModulatableKnob vowelKnob;
    VowelModeButton characterButton;
    std::array<juce::Slider, numMorphVowels> vowelBoxes;
    PairOfModKnobs morphSlots;
    juce::Slider morphSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> morphAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Formant_UnitPanel)
};
