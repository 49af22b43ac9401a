#include "ReadmeTable.h"

#include <cstring>

namespace readmetable
{
namespace
{
constexpr double benchRate = 48000.0;
const char* const beginMarker = "<!-- bench-table:begin -->";
const char* const endMarker = "<!-- bench-table:end -->";

juce::String fixed (double value, int decimals)
{
    return value > 0.0 ? juce::String (value, decimals) : juce::String ("-");
}

juce::String ratioText (double ours, double theirs)
{
    return ours > 0.0 && theirs > 0.0 ? juce::String (ours / theirs, 2) + "x" : juce::String ("-");
}

/** Percent of one core that processing at the bench rate takes. */
double shareOfOneCore (double nsPerSample)
{
    return nsPerSample * benchRate * 1.0e-9 * 100.0;
}
} // namespace

std::map<juce::String, double> readCoreCosts (const juce::File& csv)
{
    std::map<juce::String, double> costs;
    juce::StringArray lines;
    csv.readLines (lines);
    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, ",", "\"");
        // section, subject, block, sample_rate, ns_per_sample, ...
        if (fields.size() < 5 || fields[2].getIntValue() != 256)
            continue;
        const auto ns = fields[4].getDoubleValue();
        if (ns > 0.0)
            costs[fields[1].unquoted()] = ns;
    }
    return costs;
}

juce::String format (const std::vector<Pairing>& pairings, const Whole& whole)
{
    juce::String text;
    text << "ns per stereo sample at 48 kHz with 256-sample blocks; ours / peer is our cost over the\n"
         << "peer's (below 1: ours is cheaper).\n\n"
         << "| ours | ns | peer | ns | ours / peer |\n"
         << "| --- | ---: | --- | ---: | ---: |\n";
    text << "| QO-Vorbel4, default state (through the host) | " << fixed (whole.defaultNs, 1) << " | "
         << (whole.filterPeer.isEmpty() ? juce::String ("-") : whole.filterPeer) << " | "
         << fixed (whole.filterPeerNs, 1) << " | " << ratioText (whole.defaultNs, whole.filterPeerNs) << " |\n";
    for (const auto& pairing : pairings)
        text << "| " << pairing.ours << " | " << fixed (pairing.oursNs, 1) << " | " << pairing.peer << " | "
             << fixed (pairing.peerNs, 1) << " | " << ratioText (pairing.oursNs, pairing.peerNs) << " |\n";

    text << "\n";
    if (whole.defaultNs > 0.0 && whole.svfEngineNs > 0.0)
        text << "Around the SVF engine (section, racks, processor, host): "
             << fixed (whole.defaultNs - whole.svfEngineNs, 1) << " ns, "
             << juce::String (100.0 * (whole.defaultNs - whole.svfEngineNs) / whole.svfEngineNs, 0)
             << " % of the engine's " << fixed (whole.svfEngineNs, 1) << " ns.\n";
    if (whole.fullRacksNs > 0.0)
        text << "Full racks (the filter, every FX unit and every modulator on): " << fixed (whole.fullRacksNs, 1)
             << " ns, " << juce::String (shareOfOneCore (whole.fullRacksNs), 1) << " % of one core at 48 kHz.\n";
    return text;
}

bool writeInto (const juce::File& readme, const juce::String& table)
{
    const auto text = readme.loadFileAsString();
    const auto begin = text.indexOf (beginMarker);
    const auto end = text.indexOf (endMarker);
    if (begin < 0 || end < begin)
        return false;
    const auto head = text.substring (0, begin + (int) std::strlen (beginMarker));
    return readme.replaceWithText (head + "\n" + table + text.substring (end));
}
} // namespace readmetable
