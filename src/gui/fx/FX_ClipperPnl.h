#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/widgets/DistModeSelector.h"

#include <array>

/** The CLIPPER unit (FxId 21): Drive, Gain and Mix knobs, HP and LP number boxes, the curve
    selector and a picture of the selected curve's shape, stretched to its box (it shows the mode
    only, never the drive or the audio). [message thread] */
class FX_ClipperPnl : public FX_UnitPanelBase
{
public:
    FX_ClipperPnl (int fxId, FxDataHandler&);
    ~FX_ClipperPnl() override;

    void enablementChanged() override;
    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** Rebuilds the curve of the selector's mode in shapeDispRect; keeps the previous one while
        the box has no width or height or the panel is disabled. */
    void createShapePath();

    /** The transfer function the picture draws for mode 0 (hard) .. 3 (sine). */
    static float transfer (int mode, float t) noexcept;

    static juce::String driveText (double v);
    /** "OFF" at 0, else 20 .. 1500 Hz. */
    static juce::String hpText (double v);
    /** "OFF" at 1, else 100 .. 21000 Hz. */
    static juce::String lpText (double v);

    FxPanelMakers make { *this };
    juce::Rectangle<float> shapeDispRect;
    juce::DrawablePath bgPath, axisPath, curvePath;
    ClipperModeButton modeSelector;
    std::array<juce::Label, 3> knobLabels;
    std::array<QoModulatableKnob, 3> knobs;
    std::array<juce::Label, 2> filterLabels;
    juce::Slider hpSlider, lpSlider;

private:
    void showCurve();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ClipperPnl)
};
