/*
 * Turns an engine snapshot into the six biquad coefficients of a drawn response. compute() passes
 * the snapshot to morphedCoefs(), which asks shapeCoefs() for two neighbouring shapes and blends
 * them. These functions keep no state, so the result depends on the snapshot alone.
 */
#include "engine/filter/Filter_SvfDisplay.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

SvfDisplayCoefs Filter_SvfDisplay::shapeCoefs (int shape, const SvfDisplaySnapshot& snapshot)
{
    // 10 · 2000^c Hz: 10 Hz to 20 kHz.
    const auto cutoffHz = std::exp (snapshot.cutoffPos * 7.600902f + 2.3025851f);
    const auto q = 0.707f + 7.293f * snapshot.reso;
    const auto w = (float) (juce::MathConstants<double>::twoPi * (double) cutoffHz / displayRate);
    const auto cosW = juce::dsp::FastMathApproximations::cos (w);
    const auto sinW = juce::dsp::FastMathApproximations::sin (w);
    const auto alpha = sinW / (2.0f * q);

    switch (shape)
    {
        case lowPass:
            return { (1.0f - cosW) * 0.5f, 1.0f - cosW, (1.0f - cosW) * 0.5f, 1.0f + alpha, -2.0f * cosW, 1.0f - alpha };
        // sinW · 0.5 equals q · alpha, so the peak gain is q instead of 1.
        case bandPass:
            return { sinW * 0.5f, 0.0f, -sinW * 0.5f, 1.0f + alpha, -2.0f * cosW, 1.0f - alpha };
        case highPass:
            return { (1.0f + cosW) * 0.5f, -(1.0f + cosW), (1.0f + cosW) * 0.5f, 1.0f + alpha, -2.0f * cosW, 1.0f - alpha };
        default:
            return {};
    }
}

SvfDisplayCoefs Filter_SvfDisplay::morphedCoefs (const SvfDisplaySnapshot& snapshot)
{
    const auto m = snapshot.morph;
    const auto lowerHalf = m <= 0.5f;
    const auto a = shapeCoefs (lowerHalf ? lowPass : bandPass, snapshot);
    const auto b = shapeCoefs (lowerHalf ? bandPass : highPass, snapshot);
    const auto t = lowerHalf ? 2.0f * m : 2.0f * m - 1.0f;

    // The three shapes share a0 to a2, so the blend moves the numerator while the poles stay put.
    // At m = 0.25, t is 0.5: half low-pass, half band-pass.
    SvfDisplayCoefs mixed {};
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = a[i] * (1.0f - t) + b[i] * t;
    return mixed;
}

SvfDisplayCoefs Filter_SvfDisplay::compute (const SvfDisplaySnapshot& snapshot) const
{
    return morphedCoefs (snapshot);
}
