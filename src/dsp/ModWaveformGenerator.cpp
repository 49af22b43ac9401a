#include "dsp/ModWaveformGenerator.h"

#include "dsp/QoFloat4.h"
#include "dsp/QoSinTurns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Named rather than anonymous so that unity builds, which merge source files, keep these apart
// from other files' helpers.
namespace qoLfoShapes
{
// e^x in single precision: x = n·ln 2 + r with |r| ≤ ln 2 / 2, a degree-7 polynomial for e^r,
// scaled by 2^n. Relative error about 1e-7 over the range that does not overflow.
inline float expPolynomial (float x) noexcept
{
    x = std::clamp (x, -87.0f, 88.0f);
    const auto n = std::floor (x * 1.44269504f + 0.5f);
    const auto r = (x - n * 0.693359375f) - n * -2.12194440e-4f;
    auto p = 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    // n lies in −125..127 after the clamp, so 2^n is a normal float built from its exponent bits,
    // and the one rounded product equals the library's ldexp without its call.
    const auto powerBits = (std::uint32_t) ((int) n + 127) << 23;
    float power;
    std::memcpy (&power, &powerBits, sizeof (power));
    return (p * r * r + r + 1.0f) * power;
}

// One function per shape and path; `lane` serves the 4-lane groups (`group` the whole group where
// a shape has one), `tail` the last samples.
struct Sine
{
    static float tail (float p) noexcept { return 0.5f * std::sin (juce::MathConstants<float>::twoPi * (p + 0.75f)) + 0.5f; }
    /** The polynomial sine of four phases at once. */
    static QoFloat4 group (const QoFloat4& p) noexcept
    {
        const auto half = QoFloat4::broadcast (0.5f);
        return half * qo::qodsp::sinTurns (p + QoFloat4::broadcast (0.75f)) + half;
    }

    /** group() of the groups from the start of data up to end (a multiple of four) while their
        lanes are in the SSE sine's range, in place; returns where it stopped. The loop calls
        nothing, so its constants stay in registers (the lane-by-lane fallback calls floor). */
    static int leadingGroups (float* data, int end) noexcept
    {
        int i = 0;
#if QO_FLOAT4_SSE
        const auto half = _mm_set1_ps (0.5f), threeQuarters = _mm_set1_ps (0.75f);
        for (; i < end; i += QoFloat4::numLanes)
        {
            const auto p = _mm_add_ps (_mm_loadu_ps (data + i), threeQuarters);
            if (! qo::qodsp::inSinTurnsRange (p))
                break;
            _mm_storeu_ps (data + i, _mm_add_ps (_mm_mul_ps (half, qo::qodsp::sinTurnsInRange (p)), half));
        }
#endif
        juce::ignoreUnused (data, end);
        return i;
    }
};

struct Triangle
{
    static float lane (float p) noexcept
    {
        const auto t = 2.0f * p;
        return t <= 1.0f ? t : 2.0f - t;
    }
    static float tail (float p) noexcept { return lane (p); }
};

struct RampUp
{
    static float lane (float p) noexcept { return p; }
    static float tail (float p) noexcept { return p; }
};

struct LateRise
{
    static float lane (float p) noexcept { return p / (expPolynomial (4.3f - 10.0f * p) + p); }
    static float tail (float p) noexcept { return (float) (p / (std::exp (4.3 - 10.0 * p) + p)); }
};

struct ZigZag
{
    static float lane (float p) noexcept
    {
        if (p < 0.35f)
            return 1.85714f * p;
        if (p < 0.65f)
            return 1.0f - p;
        return 1.85714f * p - 0.85714f;
    }
    static float tail (float p) noexcept { return lane (p); }
};

struct Square
{
    static float lane (float p) noexcept { return p < 0.5f ? 0.0f : 1.0f; }
    static float tail (float p) noexcept { return lane (p); }
};

struct ThreeSteps
{
    static float lane (float p) noexcept
    {
        if (p <= 0.33333334f)
            return 0.0f;
        return p <= 0.6666667f ? 0.5f : 1.0f;
    }
    static float tail (float p) noexcept { return lane (p); }
};

struct FourSteps
{
    static float lane (float p) noexcept
    {
        if (p <= 0.25f)
            return 0.0f;
        if (p <= 0.5f)
            return 0.33333334f;
        return p <= 0.75f ? 0.6666667f : 1.0f;
    }
    static float tail (float p) noexcept { return lane (p); }
};

template <typename Shape>
void mapPhases (float* data, int numSamples) noexcept
{
    const auto vectorEnd = numSamples - numSamples % QoFloat4::numLanes;

    int i = 0;
    if constexpr (std::is_same_v<Shape, Sine>)
        i = Shape::leadingGroups (data, vectorEnd);

    for (; i < vectorEnd; i += QoFloat4::numLanes)
    {
        auto v = QoFloat4::load (data + i);
        if constexpr (std::is_same_v<Shape, Sine>)
            v = Shape::group (v);
        else
            for (auto& x : v.lane)
                x = Shape::lane (x);
        v.store (data + i);
    }

    for (; i < numSamples; ++i)
        data[i] = Shape::tail (data[i]);
}
} // namespace qoLfoShapes

void ModWaveformGenerator::processLfoWaveform (juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept
{
    if (shape < 0 || shape >= numShapes || block.getNumChannels() == 0)
        return;

    namespace s = qoLfoShapes;
    auto* data = block.getChannelPointer (0);
    const auto n = (int) block.getNumSamples();

    switch (shape)
    {
        case sine:       s::mapPhases<s::Sine> (data, n); break;
        case triangle:   s::mapPhases<s::Triangle> (data, n); break;
        case rampUp:     s::mapPhases<s::RampUp> (data, n); break;
        case lateRise:   s::mapPhases<s::LateRise> (data, n); break;
        case zigZag:     s::mapPhases<s::ZigZag> (data, n); break;
        case square:     s::mapPhases<s::Square> (data, n); break;
        case threeSteps: s::mapPhases<s::ThreeSteps> (data, n); break;
        case fourSteps:  s::mapPhases<s::FourSteps> (data, n); break;
        default:         return;
    }

    if (invert)
    {
        juce::FloatVectorOperations::negate (data, data, n);
        juce::FloatVectorOperations::add (data, 1.0f, n);
    }
}
