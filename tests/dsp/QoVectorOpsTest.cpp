/*
 * Checks the qoVec routines of a table against scalar formulas, then two of them with the output
 * laid over an input. Each table row pairs a call that writes n floats with the formula for one
 * element, and a single loop runs the rows on the same two inputs. A further routine therefore
 * needs only a further row.
 */
#include "dsp/QoVectorOps.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
constexpr int n = 7; // odd, so that both the vector body and the scalar tail of each routine run
using Row = std::array<float, n>;

// The pair 0.5 and 0.5 gives a zero difference, while -3 and 4 make the clip to ±1 act at both
// ends.
const Row a { -3.0f, -1.5f, -0.25f, 0.0f, 0.5f, 2.0f, 4.0f };
const Row b { 1.0f, -2.0f, 0.25f, -0.5f, 0.5f, 3.0f, -4.0f };
} // namespace

TEST (QoVectorOps, EachRoutineMatchesItsElementwiseDefinition)
{
    struct Case
    {
        const char* name;
        std::function<void (float*)> run;
        std::function<float (float, float)> element;
    };

    const Case cases[] = {
        { "vfill", [] (float* c) { qoVec::vfill (0.75f, c, n); }, [] (float, float) { return 0.75f; } },
        { "vclr", [] (float* c) { qoVec::vclr (c, n); }, [] (float, float) { return 0.0f; } },
        { "vadd", [] (float* c) { qoVec::vadd (a.data(), b.data(), c, n); }, [] (float x, float y) { return x + y; } },
        // vDSP order: the first argument is subtracted from the second.
        { "vsub", [] (float* c) { qoVec::vsub (b.data(), a.data(), c, n); }, [] (float x, float y) { return x - y; } },
        { "vmul", [] (float* c) { qoVec::vmul (a.data(), b.data(), c, n); }, [] (float x, float y) { return x * y; } },
        { "vsmul", [] (float* c) { qoVec::vsmul (a.data(), -0.5f, c, n); }, [] (float x, float) { return x * -0.5f; } },
        { "vsadd", [] (float* c) { qoVec::vsadd (a.data(), 0.25f, c, n); }, [] (float x, float) { return x + 0.25f; } },
        { "vabs", [] (float* c) { qoVec::vabs (a.data(), c, n); }, [] (float x, float) { return std::abs (x); } },
        { "vmax", [] (float* c) { qoVec::vmax (a.data(), b.data(), c, n); }, [] (float x, float y) { return std::max (x, y); } },
        { "vclip", [] (float* c) { qoVec::vclip (a.data(), -1.0f, 1.0f, c, n); },
          [] (float x, float) { return std::clamp (x, -1.0f, 1.0f); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Row out;
        // No row expects 99, so an element that a routine leaves unwritten fails the comparison.
        out.fill (99.0f);
        c.run (out.data());

        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ (out[(size_t) i], c.element (a[(size_t) i], b[(size_t) i])) << i;
    }
}

TEST (QoVectorOps, WorksInPlace)
{
    // x is both the second input and the output: the first element becomes -3 - 1 = -4, then 4.
    Row x = a;
    qoVec::vsub (b.data(), x.data(), x.data(), n);
    qoVec::vabs (x.data(), x.data(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ (x[(size_t) i], std::abs (a[(size_t) i] - b[(size_t) i]));
}
