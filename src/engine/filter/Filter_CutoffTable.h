#pragma once

#include <juce_dsp/juce_dsp.h>

/** The cutoff mapping of the section's state-variable filters (the SVF type and the dual
    filter): position x to 20 · (F / 20)^x Hz, F = clamp (host rate / 2, 8 kHz, 22 kHz), as a
    256-point table. */
namespace Filter_CutoffTable
{
/** F: the top of the mapping at a host rate. [any thread] */
float span (double hostRate) noexcept;

/** Fills the table for a host rate. Allocates. [message thread] */
void initialise (juce::dsp::LookupTableTransform<float>& table, double hostRate);
} // namespace Filter_CutoffTable
