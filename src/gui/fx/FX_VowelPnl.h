#pragma once

#include "gui/base/QoPropertyFollower.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/laf/QoCLAF_LinearSliders.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/VowelModeButton.h"

#include <array>
#include <vector>

/** The FORMANT unit (FxId 18), the rack's vowel filter: in an upper box the "Vowel" caption and
    the "Morph" switch over either the vowel knob ("c", A E I O U) or, while Morph "g0" is on,
    three vowel boxes ("i0", "j0", "k0"), the morph slider "l0" between them and its pair of
    modulation slots; beneath, the vowel character (Men, Women, Children, "h0") and the knobs
    Smooth, Gain and Mix. [message thread] */
class FX_VowelPnl : public FX_UnitPanelBase
{
public:
    FX_VowelPnl (int fxId, FxDataHandler&);
    ~FX_VowelPnl() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void initialize() override;
    /** Enables the controls with the power; nothing is hidden. */
    void onoffButtonStateChange() override;
    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin, and shows the
        controls of the vowel mode that Morph chooses. */
    void layOutContent (juce::Rectangle<int> content);

    /** "A", "E", "I", "O", "U" for the value truncated (held to 0 .. 4). */
    static juce::String vowelName (double v);
    /** −10 .. +10 dB in tenths cut downward, "+" above the centre: 0.7575 → "+5.1 dB". */
    static juce::String gainText (double v);

    bool isOn() const { return powerButton.getToggleState(); }

    FxPanelMakers make { *this };
    juce::SharedResourcePointer<QoCLAF_DirButton> switchLook;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> morphLook;
    juce::DrawablePath background;
    juce::Label vowelLabel;
    QoModulatableKnob vowelKnob;
    /** Smooth, Gain, Mix. */
    std::array<juce::Label, 3> captions;
    std::array<QoModulatableKnob, 3> knobs;
    VowelModeButton modeButton;
    /** The three vowels the morph moves between. */
    std::array<juce::Slider, 3> vowelBoxes;
    PairOfModKnobs morphMods;
    juce::Slider morphSlider;
    juce::TextButton morphButton;

private:
    /** Every change of Morph, also by undo, a preset or a reset, shows the other vowel mode. */
    /** Enabled and disabled with the unit's power, in this order; none is hidden. */
    std::vector<juce::Component*> poweredControls;
    QoPropertyFollower morphFollower { [this] { resized(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_VowelPnl)
};
