/*
 * Draws the shape of the selected clipping curve and formats the drive value. The mode selector's
 * callback rebuilds the picture through createShapePath, and curveLine samples transfer for the
 * current mode.
 */
#include "gui/fx/FX_ClipperPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
const FX_CurvePanelBase::Unit clipper { ".fxclip", "CLIPPER", 0.85f, 1.1f, FX_ClipperPnl::driveText, 0.18f };
} // namespace

juce::String FX_ClipperPnl::driveText (double v)
{
    // Steps are cut, not rounded: 0.333 gives floor (39.96) = 39, shown as 3.9 dB.
    return FxValueText::number (std::floor (v * 120.0) * FxValueText::floatTenth) + " dB";
}

float FX_ClipperPnl::transfer (int mode, float t) noexcept
{
    switch (mode)
    {
        case 0: return juce::jlimit (-1.0f, 1.0f, t);
        case 1: return t / std::sqrt (t * t + 1.0f);
        // At t = 1 the cubic gives 1 - 1/3, which meets the constant 2/3 without a step.
        case 2: return t >= 1.0f ? 0.6666667f : t <= -1.0f ? -0.6666667f : t - 0.333333f * t * t * t;
        default: return juce::dsp::FastMathApproximations::sin (0.7853982f * t);
    }
}

FX_ClipperPnl::FX_ClipperPnl (int id, FxDataHandler& fxDataToUse) : FX_CurvePanelBase (id, fxDataToUse, clipper)
{
    addAndMakeVisible (modeSelector);
    column = &modeSelector;
    modeSelector.onFollowed = [this] { createShapePath(); };
}

void FX_ClipperPnl::bindOwn (QoParamAttacher& attacher)
{
    modeSelector.prepareParams (unitTree, attacher, head + "h0");
}

juce::Path FX_ClipperPnl::curveLine (juce::Rectangle<float> r) const
{
    // t from −3 to 3 over 1024 points.
    const int mode = juce::jlimit (0, 3, modeSelector.currentIndex);
    juce::Path line;
    constexpr int points = 1024;
    for (int i = 0; i < points; ++i)
    {
        // Point 0 gives t = -3, point 512 gives 0 and the last, 1023, about 2.994.
        const float t = ((float) i * 0.0009765625f - 0.5f) * 2.0f * 3.0f;
        const juce::Point<float> p (r.getX() + r.getWidth() * t, -r.getHeight() * transfer (mode, t));
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }
    return line;
}
