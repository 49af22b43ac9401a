#pragma once

#include "gui/fx/FX_TimeFxPanelBase.h"

#include <array>

/** The panel of the two units that record their input and play it back on a trigger, REPEAT
    and REVERSE: Duration (free in ms, or synced in note divisions with a clock type), Play Spd,
    Volume and Mix knobs, the activate button with its modulation pair, a pan knob, and HP and LP
    cutoff number boxes. The two panels differ only in their Identity. [message thread] */
class FX_PlaybackPanelBase : public FX_TimeFxPanelBase
{
public:
    /** What the repeat and reverse panels do not share. */
    struct Identity
    {
        const char* presetExtension;
        const char* title;
        const char* activateText;
        const char* activateIcon;
        const char* activateTooltip;
    };

    static constexpr int numRates = 10;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** The value texts, v the slider value. */
    static juce::String durationText (double v);
    static juce::String speedText (double v);
    static juce::String volumeText (double v);
    static juce::String mixText (double v);
    static juce::String lowPassText (double v);
    static juce::String highPassText (double v);

    static const juce::StringArray& rateNames();

    std::array<juce::Label, 4> knobLabels;
    /** Duration (free), Play Spd, Volume, Mix. */
    std::array<QoModulatableKnob, 4> knobs;
    QoModulatableKnob syncTimeKnob;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncButton;
    juce::TextButton activateButton;
    PairOfModKnobs activateModKnobs;
    QoModulatableKnob panKnob;
    juce::Label hpLabel;
    juce::Slider hpSlider;
    juce::Label lpLabel;
    juce::Slider lpSlider;

protected:
    FX_PlaybackPanelBase (int fxId, FxDataHandler&, const Identity&);

    void layOut (juce::Rectangle<int> inner) override;

private:
    void makePanKnob();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PlaybackPanelBase)
};
