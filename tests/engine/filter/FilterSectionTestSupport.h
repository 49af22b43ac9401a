#pragma once

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"

#include <cmath>

/** Data models and figures the filter-section tests share. */
namespace filtersectiontest
{
/** The four data models an engine reads, at their initial values. */
struct Models
{
    FilterEngineData filter;
    ModDataHandler mod;
    FxDataHandler fx;
    GateCtrlSeqData seq;
};

/** Small-signal gain of the drive stage at drive 0: the slope 0.3256004 × 3.156514 of its
    curve at the origin (0.1 in gives 0.1027 out). */
constexpr double driveZeroGain = 0.3256004 * 3.156514;

/** The cutoff position whose mapped cutoff is fc, for the host rate's span
    20 · (F / 20)^x, F = clamp (rate / 2, 8 kHz, 22 kHz). */
inline float cutoffPositionFor (double fc, double hostRate)
{
    const auto span = std::min (22000.0, std::max (8000.0, hostRate / 2.0));
    return (float) (std::log (fc / 20.0) / std::log (span / 20.0));
}

/** The core's resonance r at a resonance position: 3x^1.27 − 2x^1.98, at most 0.99998. */
inline double resonanceAt (double x)
{
    return std::min (0.99998, std::max (0.0, 3.0 * std::pow (x, 1.27) - 2.0 * std::pow (x, 1.98)));
}

inline double qForResonance (double r) { return 1.0 / std::sqrt (2.0 * (1.0 - r)); }
} // namespace filtersectiontest
