#include "model/fx/FxPropertyText.h"

#include <cmath>
#include <limits>

namespace FxPropertyText
{
int toInt (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // Accumulated as a negative number so that the most negative int is reachable.
    constexpr auto lowest = std::numeric_limits<int>::min();
    int n = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const int digit = (int) (*p - '0');
        n = (n < (lowest + digit) / 10) ? lowest : n * 10 - digit;
    }

    if (negative)
        return n;
    return n == lowest ? std::numeric_limits<int>::max() : -n;
}

float toNumber (const juce::var& value)
{
    const auto number = value.toString().getDoubleValue();

    if (! std::isfinite (number))
        return 0.0f;

    // The largest float below 2^31: converts to int without overflow.
    constexpr double limit = 2147483520.0;
    return (float) juce::jlimit (-limit, limit, number);
}
} // namespace FxPropertyText
