/*
 * Turns six biquad coefficients into a fillable curve outline. The frequency table feeds the
 * framework's magnitude calculation, levelValue compresses each magnitude to a level, levelY turns
 * that into a height, and the joined points are stroked and rounded. The table and the x positions
 * advance by the same pointStep, which keeps each point over its own frequency.
 */
#include "gui/filter/FilterResponseCurve.h"

#include "gui/filter/FilterPanelStyle.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace FilterResponseCurve
{
namespace
{
// 1/79, so the last of the 80 points lies at 0.9999978 of the width.
constexpr float pointStep = 0.0126582f;
} // namespace

// An infinite magnitude is capped before the logarithm; magnitude 1 is 0 dB and gives 0.1 + 24 ×
// 1.8 / 48 = 1.0.
float levelValue (double magnitude)
{
    const auto m = std::min ((float) magnitude, 23.9f);
    const auto dB = m < 0.063096f ? -24.0f : std::max (20.0f * std::log10 (m), -24.0f);
    return std::min (0.1f + (dB + 24.0f) * 1.8f / 48.0f, 1.69f);
}

const std::vector<double>& frequencies()
{
    static const std::vector<double> table = [] {
        std::vector<double> f ((size_t) numPoints);
        for (int i = 0; i < numPoints; ++i)
            f[(size_t) i] = (double) std::exp ((float) i * pointStep * 7.600902f + 2.3025851f);
        return f;
    }();
    return table;
}

juce::Path build (const float* c, float w, float h, float strokeWidth)
{
    const auto& f = frequencies();
    juce::dsp::IIR::Coefficients<float> coefficients (c[0], c[1], c[2], c[3], c[4], c[5]);
    std::vector<double> magnitudes (f.size());
    coefficients.getMagnitudeForFrequencyArray (f.data(), magnitudes.data(), f.size(), displayRate);

    juce::Path line;
    float t = 0.0f;
    for (size_t i = 0; i < magnitudes.size(); ++i)
    {
        const juce::Point<float> p (w * t, levelY (levelValue (magnitudes[i]), h));
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
        t += pointStep;
    }

    return FilterPanelStyle::strokeOutline (line, strokeWidth).createPathWithRoundedCorners (16.0f);
}
} // namespace FilterResponseCurve
