#include "gui/filter/FilterResponseCurve.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

namespace
{
constexpr float w = 400.0f, h = 200.0f;

/** The curve's centre line: the middle of the stroked outline in each column. */
float curveYAt (const juce::Path& outline, float x)
{
    const auto bounds = outline.getBounds();
    float top = 1.0e9f, bottom = -1.0e9f;
    for (float y = bounds.getY() - 1.0f; y <= bounds.getBottom() + 1.0f; y += 0.05f)
        if (outline.contains (x, y))
        {
            top = std::min (top, y);
            bottom = std::max (bottom, y);
        }
    return 0.5f * (top + bottom);
}
} // namespace

TEST (FilterResponseCurve, ZeroDecibelsLiesAtHalfTheHeight)
{
    const float flat[] = { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
    const auto outline = FilterResponseCurve::build (flat, w, h, 1.0f);
    for (float x : { 20.0f, 200.0f, 380.0f })
        EXPECT_NEAR (curveYAt (outline, x), 0.5f * h, 0.1f) << x;
}

TEST (FilterResponseCurve, LevelsMapOntoTheGridAndClip)
{
    // +6 dB steps move the curve by 0.1575 h; +18.4 dB and above share the top, -24 dB and
    // below lie under the plot.
    const auto y = [] (double dB) { return FilterResponseCurve::levelY (FilterResponseCurve::levelValue (std::pow (10.0, dB / 20.0)), 1.0f); };
    EXPECT_NEAR (y (0.0), 0.5f, 1.0e-4f);
    EXPECT_NEAR (y (-6.0) - y (0.0), 0.1575f, 1.0e-3f);
    EXPECT_NEAR (y (18.4), y (30.0), 1.0e-3f);
    EXPECT_NEAR (y (-24.0), y (-80.0), 1.0e-6f);
    EXPECT_GT (y (-24.0), 1.1f);
    EXPECT_FLOAT_EQ (FilterResponseCurve::levelY (FilterResponseCurve::levelValue (0.0), 1.0f), y (-24.0));
}

TEST (FilterResponseCurve, AResonantPeakStandsAtItsFrequency)
{
    // A low-pass of Q 8 at 1 kHz, for the display's 44100 Hz: its peak lies at ln(100)/ln(2000)
    // of the width, 10 Hz being the left edge.
    const auto c = juce::dsp::IIR::Coefficients<float>::makeLowPass (44100.0, 1000.0, 8.0f);
    const auto* raw = c->getRawCoefficients();
    const float six[] = { raw[0], raw[1], raw[2], 1.0f, raw[3], raw[4] };
    const auto outline = FilterResponseCurve::build (six, w, h, 1.0f);

    // The column whose curve reaches highest, searched over the middle of the plot.
    float peakX = 0.0f, peakTop = h;
    for (float x = 0.4f * w; x < 0.8f * w; x += 1.0f)
        for (float y = 0.0f; y < peakTop; y += 0.5f)
            if (outline.contains (x, y))
            {
                peakTop = y;
                peakX = x;
                break;
            }
    EXPECT_NEAR (peakX / w, std::log (100.0f) / std::log (2000.0f), 0.02f);
}
