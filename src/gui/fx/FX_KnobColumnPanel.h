#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"

#include <array>

/** A narrow FX unit panel of one column of three modulatable knobs, each under its caption, with
    no display: the envelope shaper, the limiter and the ring modulator are each a title and three
    rows. [message thread] */
class FX_KnobColumnPanel : public FX_UnitPanelBase
{
public:
    struct Unit
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        std::array<FxKnobRow, 3> rows;
    };

    static constexpr float widthShare = 0.45f;
    static constexpr float captionSize = 0.95f;
    static constexpr double valueTextSize = 0.7;

    FX_KnobColumnPanel (int fxId, FxDataHandler&, const Unit&);

    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    FxPanelMakers make { *this };
    std::array<juce::Label, 3> captions;
    std::array<QoModulatableKnob, 3> knobs;

private:
    const Unit& unit;
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_KnobColumnPanel)
};
