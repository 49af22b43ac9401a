#pragma once

#include "gui/fx/EnvDispPanel.h"
#include "gui/fx/FX_TimeFxPanelBase.h"
#include "gui/widgets/MomentaryButton.h"

#include <array>

/** The ENVTRIG unit (FxId 41): Attack, Hold, Decay and Mix knobs, the curve Shape and output Gain
    number boxes with their modulation pairs, the momentary trigger with its pair, and the
    envelope display, which redraws once its values have been quiet for a moment.
    [message thread] */
class FX_TrigEnvPnl : public FX_TimeFxPanelBase,
                      public juce::MultiTimer
{
public:
    enum TimerId { displayTimer = 0 };

    /** Display refresh delays: after binding, after initialize, after a change of a shown value. */
    static constexpr int bindRefreshMs = 300;
    static constexpr int initRefreshMs = 10;
    static constexpr int changeRefreshMs = 3;

    FX_TrigEnvPnl (int fxId, FxDataHandler&);
    ~FX_TrigEnvPnl() override;

    void enablementChanged() override;
    void initialize() override;
    /** Also switches the time texts: milliseconds without a track, 0 .. 100 with one. */
    void ctrlSqTargetIsChanged() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void timerCallback (int timerId) override;

    /** Attack, Hold, Decay: the time in ms of value v (ms texts), for knob index 0 .. 2. */
    static double timeMs (int knobIndex, double v);
    static juce::String timeText (int knobIndex, double v, bool gated);
    static juce::String gainText (double v);

    std::array<juce::Label, 4> knobLabels;
    std::array<QoModulatableKnob, 4> knobs;
    MomentaryButton trigButton;
    PairOfModKnobs trigModKnobs;
    juce::Label shapeLabel;
    juce::Slider shapeSlider;
    PairOfModKnobs shapeModKnobs;
    juce::Label gainLabel;
    juce::Slider gainSlider;
    PairOfModKnobs gainModKnobs;
    EnvDispPanel envDisplay;

protected:
    void layOut (juce::Rectangle<int> inner) override;

private:
    /** Every change of a value the display shows, from a drag, an undo, a preset or initialize,
        restarts the short refresh (a bound slider moved by its value sends no change message). */
    struct DisplayValueListener : juce::Value::Listener
    {
        explicit DisplayValueListener (FX_TrigEnvPnl& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.startTimer (displayTimer, changeRefreshMs); }
        FX_TrigEnvPnl& panel;
    };

    std::array<juce::Slider*, 4> displayedSliders() noexcept;
    void updateDisplayVisibility();

    DisplayValueListener displayValueListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TrigEnvPnl)
};
