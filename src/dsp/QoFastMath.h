#pragma once

/** Small numeric helpers shared by the engines, the tables and the value texts.

    Many control laws run their exponentials through the [4/4] Padé approximant instead of
    std::exp; the audible and displayed results depend on its small error (20^1 comes out as
    19.98, so a lo-fi rate that would reach 44100 Hz reads 44054 Hz). Everything here is
    constexpr, allocation-free and safe on any thread. */
namespace qo::qodsp
{
/** ln 20 in the precision of T: 2.9957323f in single, 2.995732273553991 in double. */
template <typename T>
inline constexpr T ln20 = static_cast<T> (2.995732273553991);

/** The numerator of exp (c / samples) that turns a time constant into a one-pole coefficient
    (c = ln 0.367, so one time constant decays to 36.7 %). */
inline constexpr float onePoleTimeNumerator = -1.0023935f;

/** e^x by the [4/4] Padé approximant
    (1680 + 840x + 180x² + 20x³ + x⁴) / (1680 − 840x + 180x² − 20x³ + x⁴),
    evaluated in T's precision in the same nested order as
    juce::dsp::FastMathApproximations::exp, so both give identical bits. Close to e^x for
    x in about −6..4; exact at 0, and padeExp (−x) is the reciprocal of padeExp (x). */
template <typename T>
constexpr T padeExp (T x) noexcept
{
    const T numerator = 1680 + x * (840 + x * (180 + x * (20 + x)));
    const T denominator = 1680 + x * (-840 + x * (180 + x * (-20 + x)));
    return numerator / denominator;
}

/** The curve (B^x − 1) / (B − 1) with B^x taken as padeExp (x · ln B); lnBase and
    baseMinusOne are passed as the constants the caller's law names. */
template <typename T>
constexpr T padeExpCurve (T x, T lnBase, T baseMinusOne) noexcept
{
    return (padeExp (x * lnBase) - 1) / baseMinusOne;
}

/** E(x) = (20^x − 1) / 19 through the Padé exponential: 0 at x = 0, 0.99896 at x = 1.
    The most used knob law of the engines and the value texts. */
template <typename T>
constexpr T padeExp20Curve (T x) noexcept
{
    return padeExpCurve (x, ln20<T>, static_cast<T> (19));
}

/** One-pole smoothing coefficient exp (−1.0023935 / timeInSamples) through the Padé
    exponential. The caller applies its own floor to timeInSamples (most laws use at least 1). */
constexpr float onePoleCoefficient (float timeInSamples) noexcept
{
    return padeExp (onePoleTimeNumerator / timeInSamples);
}
} // namespace qo::qodsp
