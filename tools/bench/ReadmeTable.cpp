/*
 * Makes the README's benchmark section out of measured figures. readCoreCosts fetches the
 * in-process costs by subject, format lays out the rows, the reasons for dear units and the whole
 * plug-in's figures, and writeInto swaps the result in between the two markers. They share no
 * state; the caller hands the result of one to the next. A cost or ratio of 0 stands for unknown
 * throughout: it prints as a dash or drops the paragraph that needs it.
 */
#include "ReadmeTable.h"

#include <cstring>

namespace readmetable
{
namespace
{
// Turns a cost per sample into a share of a core, so it has to equal the rate the full-rack costs
// were measured at; the 48 kHz in the table's prose is separate text.
constexpr double benchRate = 48000.0;
// Both markers must match the README's text to the character, since writeInto finds its place by
// searching for them.
const char* const beginMarker = "<!-- bench-table:begin -->";
const char* const endMarker = "<!-- bench-table:end -->";

// A measured cost is above 0, so anything else prints as a dash rather than as a free unit.
juce::String fixed (double value, int decimals)
{
    return value > 0.0 ? juce::String (value, decimals) : juce::String ("-");
}

juce::String ratioText (double ratio)
{
    return ratio > 0.0 ? juce::String (ratio, 2) + "x" : juce::String ("-");
}

juce::String spreadText (const sidebyside::Result& result)
{
    // Goes by the count of rounds: with none counted, lowest and highest are still 0 and would
    // read as a real spread.
    return result.rounds > 0 ? juce::String (result.lowest, 2) + " - " + juce::String (result.highest, 2) : juce::String ("-");
}

/** Above this ratio to its peer a unit's row gets a line under the table saying why. */
constexpr double explainedRatio = 1.5;

/** Why a unit may cost more than its peer: what ours does per sample at its default settings.
    Printed under the table for every row whose median ratio is above explainedRatio. */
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
    // One second of audio has 48000 stereo samples, so 1000 ns for each makes 0.048 s of work per
    // second, or 4.8 %.
    return nsPerSample * benchRate * 1.0e-9 * 100.0;
}

// Ends the sentence that format() begins with a unit's name and ratio. A unit without an entry in
// whyDearer gets the stock words, so a new unit needs its entry there.
juce::String whyOf (const juce::String& ours)
{
    // The default state is no engine name and borrows the filter engine's reason. at() throws for
    // a missing key, so that entry has to stay in the map under this name.
    if (ours == defaultStateSubject)
        return juce::String ("it runs Filter_SvfEngine, which ") + whyDearer.at ("Filter_SvfEngine");
    const auto why = whyDearer.find (ours);
    return why != whyDearer.end() ? juce::String (why->second) : juce::String ("not yet explained");
}

juce::String shareText (const char* what, double nsPerSample)
{
    return juce::String (what) + " " + fixed (nsPerSample, 1) + " ns, "
           + juce::String (shareOfOneCore (nsPerSample), 1) + " % of one core";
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
        // The quote character keeps a subject with a comma in it as one field, with its quotes
        // still on, hence unquoted() below. A heading line drops out at the block test, because
        // text reads as the number 0.
        fields.addTokens (line, ",", "\"");
        // section, subject, block, sample_rate, ns_per_sample, ...
        if (fields.size() < 5 || fields[2].getIntValue() != 256)
            continue;
        const auto ns = fields[4].getDoubleValue();
        // A later row replaces an earlier one of the same subject, so in a file holding several
        // runs the last one counts.
        if (ns > 0.0)
            costs[fields[1].unquoted()] = ns;
    }
    return costs;
}

juce::String format (const std::vector<Pairing>& pairings, const Whole& whole)
{
    juce::String text;
    // Only the number of rounds follows the code, 9 * 4 = 36. The quarter, the block size and the
    // rate are plain words that must be changed by hand along with slicesPerInput or the
    // benchmark's settings.
    text << "Each row is taken side by side in one run: our unit alone in the built plug-in (the rest of its\n"
         << "state at its defaults; the first row the whole default state) and the peer, both loaded by the\n"
         << "same host and fed the same input, take turns, ours then the peer's, "
         << sidebyside::defaultRounds << " rounds each of a\n"
         << "quarter of the input in 256-sample blocks at 48 kHz, each turn timed in the thread's own CPU time,\n"
         << "both sides of a round on the same quarter. ns is\n"
         << "per stereo sample, the median of the turns; ours / peer is the median of the rounds' ratios\n"
         << "(below 1: ours is cheaper); the spread is the lowest and highest round's ratio.\n\n"
         << "| ours | ns | peer | ns | ours / peer | spread |\n"
         << "| --- | ---: | --- | ---: | ---: | ---: |\n";
    // A pairing in which no round counted keeps its row, with dashes for its figures.
    for (const auto& pairing : pairings)
        text << "| " << pairing.ours << " | " << fixed (pairing.result.oursNs, 1) << " | " << pairing.peer << " | "
             << fixed (pairing.result.peerNs, 1) << " | " << ratioText (pairing.result.ratio) << " | "
             << spreadText (pairing.result) << " |\n";

    // The empty line ends the Markdown table before the list of reasons. The test below is strict:
    // a ratio of exactly 1.5 gets no reason.
    text << "\n";
    for (const auto& pairing : pairings)
        if (pairing.result.ratio > explainedRatio)
            text << "- " << pairing.ours << " costs " << ratioText (pairing.result.ratio) << " " << pairing.peer
                 << ": " << whyOf (pairing.ours) << ".\n";
    text << "\n";
    // Both figures are needed, as one is taken from the other and the engine's is also the
    // divisor.
    if (whole.processorInProcessNs > 0.0 && whole.svfEngineInProcessNs > 0.0)
    {
        // With 150 ns for the processor and 100 ns for the engine this is 50 ns, or 50 %. It is
        // printed without fixed(), which would turn a difference of 0 or below into a dash.
        const auto around = whole.processorInProcessNs - whole.svfEngineInProcessNs;
        text << "Around the SVF engine (the filter section, the racks and the processor's block road): "
             << juce::String (around, 1) << " ns, " << juce::roundToInt (100.0 * around / whole.svfEngineInProcessNs)
             << " % of the engine's " << fixed (whole.svfEngineInProcessNs, 1) << " ns (the default state's "
             << "processBlock, " << fixed (whole.processorInProcessNs, 1) << " ns, and the engine it runs, "
             << "timed alone, both in process in one run on the same input).\n";
    }
    // The three rack figures appear together or not at all.
    if (whole.fullFxNs > 0.0 && whole.fullModNs > 0.0 && whole.fullRacksNs > 0.0)
        text << "Through the host at 48 kHz, medians of turns in CPU time: "
             << shareText ("the full FX rack (the filter and every FX unit on)", whole.fullFxNs) << "; "
             << shareText ("the full modulation rack (the filter and every modulator on)", whole.fullModNs) << "; "
             << shareText ("both racks full", whole.fullRacksNs) << ".\n";
    return text;
}

bool writeInto (const juce::File& readme, const juce::String& table)
{
    const auto text = readme.loadFileAsString();
    const auto begin = text.indexOf (beginMarker);
    const auto end = text.indexOf (endMarker);
    // indexOf gives -1 for a missing marker, so the second test catches a missing end marker as
    // well as one that stands before the begin marker.
    if (begin < 0 || end < begin)
        return false;
    // The head keeps the begin marker and the tail starts at the end marker, so the next run finds
    // both again. The table has to end in a newline, as format()'s does, for the end marker to
    // start its own line.
    const auto head = text.substring (0, begin + (int) std::strlen (beginMarker));
    // The two flags ask for UTF-8 without a byte order mark. The last argument sets the line
    // endings of the whole file, where JUCE's default would be "\r\n".
    return readme.replaceWithText (head + "\n" + table + text.substring (end), false, false, "\n");
}
} // namespace readmetable
