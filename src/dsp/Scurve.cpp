/*
 * Fills the curve tables once at construction and reads depths through them: shapeDepth() picks a
 * table by curve number, and shapeSigned() mirrors it for negative input.
 */
#include "dsp/Scurve.h"

#include <cmath>

namespace scurveRows
{
struct CurveRow
{
    // A pointer to member, so one static list serves whichever object is being constructed.
    Scurve::Table Scurve::*table;
    float (*function) (float);
};

const CurveRow curveRows[] = {
    { &Scurve::table0, [] (float x) { return 3.0f * std::pow (x, 2.3f) - 2.0f * std::pow (x, 3.3f); } },
    { &Scurve::table1, [] (float x) { return std::pow (x, 3.0f); } },
    { &Scurve::table2, [] (float x) { return std::pow (x, 4.0f); } },
    { &Scurve::table3, [] (float x) { return 3.0f * std::pow (x, 1.6f) - 2.0f * std::pow (x, 2.4f); } },
    { &Scurve::table4, [] (float x) { return 3.0f * std::pow (x, 3.2f) - 2.0f * std::pow (x, 4.8f); } },
    // 5.5451775 is ln 256, so the curve is (256^x − 1) / 255.
    { &Scurve::table5, [] (float x) { return (std::exp (5.5451775f * x) - 1.0f) / 255.0f; } },
};
} // namespace scurveRows

Scurve::Scurve()
{
    for (const auto& row : scurveRows::curveRows)
        (this->*row.table).initialise (row.function, 0.0f, 1.0f, numPoints);

    // Filled apart from the rows, whose type admits float tables and functions only.
    table6.initialise ([] (double x) { return 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3); }, 0.0, 1.0, numPoints);
}

const Scurve::Table& Scurve::tableForCurve (int curveNumber) const noexcept
{
    switch (curveNumber)
    {
        case 1: return table1;
        case 2: return table2;
        case 3: return table3;
        case 6: return table5;
        default: return table0;
    }
}

float Scurve::shapeSigned (const Table& table, float d) noexcept
{
    if (d > 0.0f)
        return table.processSample (d);
    // The tables cover 0..1 only, so the sign is taken off and put back: −0.5 through table2 gives
    // about −0.0625.
    if (d < 0.0f)
        return -table.processSample (-d);
    return 0.0f;
}

float Scurve::shapeDepth (int curveNumber, float depth) const noexcept
{
    return shapeSigned (tableForCurve (curveNumber), depth);
}
