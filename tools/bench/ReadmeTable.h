#pragma once

#include "SideBySide.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

/** The benchmark table of the README: each of our units against the nearest other plug-in,
    the default state against the filter peer, both sides of each row taken in turns in one run,
    and the full racks' share of one core. Written between two marker lines of the README's
    benchmark section, so one run replaces it. */
namespace readmetable
{
/** The subject of the row that sets our whole default state against the filter peer. */
constexpr const char* defaultStateSubject = "QO-Vorbel4, default state";

/** One of our units alone in the plug-in (or the default state) against another plug-in, both
    through the same host, in turns. */
struct Pairing
{
    juce::String ours;       ///< a unit's engine, e.g. "Filter_SvfEngine", or defaultStateSubject
    juce::String peer;       ///< the other plug-in's name and format
    sidebyside::Result result;
};

/** The whole plug-in at 48 kHz with 256-sample blocks: through the host, and in process. */
struct Whole
{
    /** Through the host, medians of turns in CPU time; 0 if unknown. */
    double fullFxNs = 0.0;     ///< the filter and every FX unit on
    double fullModNs = 0.0;    ///< the filter and every modulator on
    double fullRacksNs = 0.0;  ///< the filter, every FX unit and every modulator on
    /** The processor's processBlock in its default state and the SVF engine it runs timed alone,
        both in process in one run on the same input; 0 if unknown. */
    double processorInProcessNs = 0.0;
    double svfEngineInProcessNs = 0.0;
};

/** The per-stereo-sample cost of every subject at 256-sample blocks, from a CSV file that the
    in-process benchmark (qo_bench_cores) wrote. Empty if the file cannot be read. */
std::map<juce::String, double> readCoreCosts (const juce::File& csv);

/** The table as Markdown. */
juce::String format (const std::vector<Pairing>& pairings, const Whole& whole);

/** Replaces what lies between the lines "<!-- bench-table:begin -->" and
    "<!-- bench-table:end -->" of readme by table. Returns false if the markers are missing or
    the file cannot be written. */
bool writeInto (const juce::File& readme, const juce::String& table);
} // namespace readmetable
