#pragma once

#include "gui/fx/DynLevelDisplay.h"
#include "gui/fx/DynTimeBoxes.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <array>

/** The COMP unit (FxId 27): Thresh, Ratio, OutGain and Mix knobs, Attack and Release boxes, the
    Makeup toggle and the level display, whose curve follows every change of the threshold and
    ratio (a drag, an undo, a preset). [message thread] */
class FX_CompPnl : public FX_UnitPanelBase
{
public:
    FX_CompPnl (int fxId, FxDataHandler&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    static juce::String thresholdText (double v);
    static juce::String outGainText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath displayPanel, boxPanel;
    CompDispPanel display;
    std::array<juce::Label, 4> knobLabels;
    std::array<QoModulatableKnob, 4> knobs;
    DynTimeBoxes timeBoxes;
    juce::SharedResourcePointer<QoCLAF_DirButton> makeupLook;
    juce::TextButton makeupButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CompPnl)
};
