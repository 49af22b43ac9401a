#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

/** The benchmark table of the README: each of our units against the nearest other plug-in,
    the default state against the filter peer, and the full racks' share of one core. Written
    between two marker lines of the README's benchmark section, so one run replaces it. */
namespace readmetable
{
/** One of our units, timed in process, against another plug-in timed through the host. */
struct Pairing
{
    juce::String ours;       ///< a subject of the in-process benchmark, e.g. "Filter_SvfEngine"
    juce::String peer;       ///< the other plug-in's name and format
    double oursNs = 0.0;     ///< per stereo sample at 48 kHz, 256-sample blocks
    double peerNs = 0.0;
};

/** The whole plug-in at 48 kHz with 256-sample blocks: through the host, and in process. */
struct Whole
{
    double defaultNs = 0.0;
    double filterPeerNs = 0.0;       ///< the peer paired with "Filter_SvfEngine"; 0 if none
    double fullRacksNs = 0.0;        ///< the filter, every FX unit and every modulator on
    juce::String filterPeer;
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
