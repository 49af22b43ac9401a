/*
 * Fills the shared response tables from a list of formulas. Each row ties a table member to a
 * function and an input range, and the constructor walks the rows once and samples every function
 * into its table. After that the formulas are no longer called, so their cost falls on
 * construction alone.
 */
#include "model/shared/SharedTable.h"

#include "dsp/QoFastMath.h"

#include <cmath>

namespace sharedTableRows
{
using Table = juce::dsp::LookupTableTransform<float>;

// One table's recipe. For example, the lut0 row maps 0 to 0.01, 0.5 to about 1.1 and 1 to 20, an
// exponential rise that leaves fine control at low rates.
struct TableRow
{
    // A pointer to member, so the static list can name a table before any SharedTable exists; row
    // order therefore does not matter.
    Table SharedTable::*table;
    // A plain function pointer, so the lambdas in the rows must not capture anything.
    float (*function) (float);
    float minInput;
    float maxInput;
};

// The constants are the single-precision forms of ln 300, ln 600, ln 6, 1 − 2^−5.3 and 2^5.3 − 1.
const TableRow tableRows[] = {
    { &SharedTable::lut0, [] (float x) { return 0.01f + 19.99f * (std::exp (5.7037826f * x) - 1.0f) / 299.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut1, [] (float x) { return 0.01f + 9.99f * (std::exp (5.7037826f * x) - 1.0f) / 299.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut2, [] (float x) { return 0.01f + 63.99f * (std::exp (5.7037826f * x) - 1.0f) / 299.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut3, [] (float x) { return 0.0001f + 0.4999f * (std::exp (6.3969297f * x) - 1.0f) / 599.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut4, [] (float x) { return 0.005f + 0.995f * (std::exp (6.3969297f * x) - 1.0f) / 599.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut5, [] (float x) { return 1.0f - x; }, 0.0f, 1.0f },
    { &SharedTable::lut6, [] (float x) { return (std::exp2 (-5.3f * x) - 1.0f) / 0.9746171f + 1.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut7, [] (float x) { return (std::exp2 (5.3f * x) - 1.0f) / -38.396626f + 1.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut8, [] (float x) { return x; }, 0.0f, 1.0f },
    { &SharedTable::lut9, [] (float x) { return (std::exp2 (5.3f * x) - 1.0f) / 38.396626f; }, 0.0f, 1.0f },
    { &SharedTable::lut10, [] (float x) { return (std::exp2 (-5.3f * x) - 1.0f) / -0.9746171f; }, 0.0f, 1.0f },
    { &SharedTable::lut11,
      [] (float x)
      {
          const auto d = (double) x;
          // Squaring alone would lose the sign: -0.5 becomes -0.25 here and 0.375 after the
          // mapping below.
          const auto signedSquare = d >= 0.0 ? d * d : -d * d;
          return (float) ((signedSquare + 1.0) * 0.5);
      },
      -1.0f, 1.0f },
    { &SharedTable::lut12, [] (float x) { return std::sqrt (x); }, 0.0f, 1.0f },
    { &SharedTable::lut13,
      [] (float x)
      {
          const auto t = 2.0f * x;
          // Both halves reach 0 at x = 0.5, so the curve has no jump there; x = 0.25 gives g =
          // 0.875 and x = 0.75 gives 0.125.
          const auto g = x <= 0.5f ? 1.0f - t * t * t : (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
          return 0.67f + 0.66333336f * g;
      },
      0.0f, 1.0f },
    { &SharedTable::lut14, [] (float x) { return std::pow (x, 1.8f); }, 0.0f, 1.0f },
    { &SharedTable::lut15, [] (float x) { return 3.0f * x * x - 2.0f * x * x * x; }, 0.0f, 1.0f },
    { &SharedTable::lut16, [] (float x) { return (std::exp (5.7037826f * x) - 1.0f) / 299.0f; }, 0.0f, 1.0f },
    { &SharedTable::lut17, [] (float x) { return qo::qodsp::padeExp20Curve (x); }, 0.0f, 1.0f },
    { &SharedTable::lut18, [] (float x) { return 0.005f + 0.375f * (std::exp (1.7917595f * x) - 1.0f) / 5.0f; }, 0.0f, 1.0f },
};
} // namespace sharedTableRows

SharedTable::SharedTable()
{
    // Samples are spaced evenly with both range ends included, so an input range of 0..1 is read
    // in steps of 1/127.
    for (const auto& row : sharedTableRows::tableRows)
        (this->*row.table).initialise (row.function, row.minInput, row.maxInput, numPoints);
}
