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

/** Above this ratio to its peer a unit's row gets a line under the table saying why. */
constexpr double explainedRatio = 1.5;

/** Why a unit may cost more than its peer: what ours does per sample, at the setting the
    benchmark drives it with. Printed under the table for every unit above explainedRatio. */
const std::map<juce::String, const char*> whyDearer {
    { "Filter_SvfEngine", "runs at twice the host rate through a polyphase half-band oversampler and saturates its "
                          "band-pass state every sample, each sample's recursion waiting on that tanh; the peer does "
                          "not oversample" },
    { "QoFlangerEngine", "interpolated reads of a swept delay line, a tanh-saturated feedback and two loop filters "
                         "per sample and channel" },
    { "QoPhaserEngine", "up to twelve all-pass stages per channel, their cutoffs on a log sweep refreshed "
                        "every fourth sample, and tanh-limited feedback" },
    { "QoReverbEngine", "input diffusers and a figure-of-eight tank of modulated all-passes with damping, "
                        "its taps modulated" },
    { "QoSmpDlEngine", "a delay line with tempo glide, a loop filter and tanh feedback per sample and channel, "
                       "and its ducker" },
    { "QoMTapDlEngine", "four taps per channel, each read with interpolation from its own delay line at a gliding, "
                        "LFO-wobbled time, summed through two loop filters into a tanh-saturated feedback" },
    { "QoRingModEngine", "it keeps the sideband above the input louder than the one below, so each channel runs a "
                         "Hilbert transformer of four second-order all-pass sections against a sine and a cosine "
                         "carrier every sample; the peer multiplies by one sine" },
};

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
    if (whole.defaultNs > explainedRatio * whole.filterPeerNs && whole.filterPeerNs > 0.0)
        text << "- The default state costs " << ratioText (whole.defaultNs, whole.filterPeerNs) << " "
             << whole.filterPeer << ": it runs Filter_SvfEngine, which "
             << whyDearer.at ("Filter_SvfEngine") << ".\n";
    for (const auto& pairing : pairings)
        if (pairing.oursNs > explainedRatio * pairing.peerNs && pairing.peerNs > 0.0)
        {
            const auto why = whyDearer.find (pairing.ours);
            text << "- " << pairing.ours << " costs " << ratioText (pairing.oursNs, pairing.peerNs) << " "
                 << pairing.peer << ": "
                 << (why != whyDearer.end() ? juce::String (why->second) : juce::String ("not yet explained"))
                 << ".\n";
        }
    text << "\n";
    if (whole.processorInProcessNs > 0.0 && whole.svfEngineInProcessNs > 0.0)
    {
        const auto around = whole.processorInProcessNs - whole.svfEngineInProcessNs;
        text << "Around the SVF engine (the filter section, the racks and the processor's block road): "
             << juce::String (around, 1) << " ns, " << juce::roundToInt (100.0 * around / whole.svfEngineInProcessNs)
             << " % of the engine's " << fixed (whole.svfEngineInProcessNs, 1) << " ns (the default state's "
             << "processBlock, " << fixed (whole.processorInProcessNs, 1) << " ns, and the engine it runs, "
             << "timed alone, both in process in one run on the same input).\n";
    }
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
    return readme.replaceWithText (head + "\n" + table + text.substring (end), false, false, "\n");
}
} // namespace readmetable
