#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/mod/LfoCtrlButtonPanel.h"
#include "gui/mod/LfoWaveDispPanel.h"
#include "gui/mod/Mod_LfoExpansionPanel.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/widgets/LFO_WaveformButton.h"
#include "gui/widgets/RateCtrlPanel.h"

/** The editor of an LFO unit, ModId 0 to 7: the waveform display with "Show" beside it, the
    "Bi", "Phi", "Exp" and "Sat" switches, the waveform selector and the rate; "Show" widens the
    unit by the Phase, Offset, Smooth and Level column. [message thread] */
class Mod_LfoPanel : public Mod_UnitPanelBase,
                     public juce::Value::Listener,
                     public QoLfoWaveContext
{
public:
    static constexpr float narrowWidth = 0.75377f, wideWidth = 1.135f;


    Mod_LfoPanel (int modId, ModDataHandler&);
    ~Mod_LfoPanel() override;

    void resized() override;
    void initialize() override;
    float getWidthFactor() const override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    /** "Show" toggled: the rack lays the units out at the new width. */
    void valueChanged (juce::Value&) override;
    void waveformChanged() override { display.requestRedraw(); }

    /** What the display draws: the switches, Phase, Offset and Level, the waveform. */
    LfoWaveDispPanel::Settings getDrawnSettings() const;

private:
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> showLaf;

public:
    LfoWaveDispPanel display;
    RateCtrlPanel rateCtrl;
    LfoCtrlButtonPanel switches;
    juce::TextButton showButton;
    LFO_WaveformButton waveform { 1 };
    Mod_LfoExpansionPanel expansion;
    juce::DrawablePath separator;

private:
    QoDelayedCall followPower;
};
