#pragma once

#include "gui/fx/FX_CurvePanelBase.h"
#include "gui/widgets/DistModeSelector.h"

/** The CLIPPER unit (FxId 21): Drive, Gain and Mix knobs, HP and LP number boxes, the curve
    selector and a picture of the selected curve's shape, stretched to its box (it shows the mode
    only, never the drive or the audio). [message thread] */
class FX_ClipperPnl : public FX_CurvePanelBase
{
public:
    FX_ClipperPnl (int fxId, FxDataHandler&);

    /** The transfer function the picture draws for mode 0 (hard) .. 3 (sine). */
    static float transfer (int mode, float t) noexcept;
    /** 0 .. 12 dB in tenths. */
    static juce::String driveText (double v);

    ClipperModeButton modeSelector;

protected:
    juce::Path curveLine (juce::Rectangle<float> display) const override;
    void bindOwn (QoParamAttacher&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ClipperPnl)
};
