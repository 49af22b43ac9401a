#pragma once

#include "gui/base/QoGuiContracts.h"
#include "gui/fx/FX_DelayPanelBase.h"
#include "gui/widgets/FxFilterDispPanel.h"

#include <array>

/** The filter delay's panel ("F_B5_"): the shared delay controls and a filter section, the
    response display of the unit's filter over Freq "p" and Width "q" (a drag on the display sets
    both). OutGain "r" takes the shared LP knob's place and caption; the shared HP knob stays, for
    good disabled, under "---". [message thread] */
class FX_FilterDLPnl : public FX_DelayPanelBase,
                       public QoFilterDispContext
{
public:
    FX_FilterDLPnl (int fxId, FxDataHandler&);

    /** Freq (0) and Width (1), which the display's handle writes. */
    juce::Slider* getKnobAfterCutoff (int offset) override;
    int getFilterModeIndex() const override { return 0; }

    juce::DrawablePath dispBgPath;
    FxFilterDispPanel filterDisp;
    std::array<juce::Label, 2> filterLabels;
    QoModulatableKnob freqKnob, widthKnob, outGainKnob;

protected:
    void bindSection (QoParamAttacher&) override;
    void writeSectionDefaults() override;
    /** The section follows the power; the shared HP and LP knobs stay disabled; the display
        shows only while the unit is on. */
    void sectionPowerChanged (bool on) override;
    void layOutSection (juce::Rectangle<int> section) override;
};
