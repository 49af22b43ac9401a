/*
 * Turns the command line into one benchmark run and its outputs. Our bundle is measured first,
 * then the plug-ins to compare, then the peers, all through one PluginBench that fills one
 * BenchReport; after that the report is printed, the README table written and the CSV appended,
 * the last two when asked for. The exit code is 2 without a bundle argument, 1 when our plug-in
 * did not load or an output could not be written, and 0 otherwise; a peer that fails to load does
 * not change it.
 */
#include "DefaultStateBench.h"
#include "PluginBench.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
void printUsage()
{
    std::cout <<
        "qo_bench: QO-Vorbel4 and other plug-ins, loaded and run by the test host's road\n"
        "  qo_bench <our .vst3 bundle> [--compare <bundle>[#choice]]... [--csv file] [--seconds s]\n"
        "           [--peer <bundle>[#choice]=<our subject>[|<parameter>:<value>]...]...\n"
        "           [--cores-csv file --readme file]\n"
        "  #choice picks the plug-in of a bundle whose LV2 URI or VST3 name contains it,\n"
        "  e.g. /usr/lib/lv2/fil4.lv2#stereo. A --compare runs against our default state, a --peer\n"
        "  against one of our units (its engine's class name) alone in our plug-in, its parameters\n"
        "  set by name in their own units; both sides take turns in CPU time. --readme writes the\n"
        "  peers' table into the README between its bench-table markers, with the in-process\n"
        "  figures of the CSV --cores-csv names.\n";
}
} // namespace

int main (int argc, char* argv[])
{
    // Declared before bench and so destroyed after it: the plug-in instances bench holds go while
    // JUCE's message manager still exists.
    juce::ScopedJuceInitialiser_GUI juce;
    if (argc < 2)
    {
        printUsage();
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto ours = cwd.getChildFile (juce::String::fromUTF8 (argv[1]));
    juce::StringArray others, peers;
    juce::String csvPath, coresCsvPath, readmePath;
    double seconds = 5.0;
    // Options are read as pairs of key and value, so an unknown key is skipped together with its
    // value, and a last word without a partner is not read.
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (juce::String::fromUTF8 (argv[i + 1]));
        // --compare and --peer add up along the command line; the other options keep the last
        // value given. Text that is no number reads as 0 seconds and is raised to 0.1.
        if (key == "--compare")      others.add (value);
        else if (key == "--csv")     csvPath = value;
        else if (key == "--peer")    peers.add (value);
        else if (key == "--cores-csv") coresCsvPath = value;
        else if (key == "--readme")  readmePath = value;
        else if (key == "--seconds") seconds = juce::jmax (0.1, value.getDoubleValue());
        else std::cerr << "ignoring unknown option " << key << "\n";
    }

    BenchReport report;
    PluginBench bench (report, seconds);
    // Kept for the exit code alone, so the remaining runs and the printed report still follow when
    // our bundle fails.
    const auto oursLoaded = bench.measureOurs (ours);
    // The part before the first "#" is the bundle, the part after it the choice: "fil4.lv2#stereo"
    // gives "fil4.lv2" and "stereo". Without a "#" the whole text is the bundle and the choice is
    // empty.
    const auto bundleOf = [&cwd] (const juce::String& text) { return cwd.getChildFile (text.upToFirstOccurrenceOf ("#", false, false)); };
    const auto choiceOf = [] (const juce::String& text) { return text.fromFirstOccurrenceOf ("#", false, false); };
    for (const auto& other : others)
        bench.measureOther (bundleOf (other), choiceOf (other));
    for (const auto& peer : peers)
    {
        // <bundle>[#choice]=<our subject>[|<parameter name>:<value>]...
        auto settings = juce::StringArray::fromTokens (peer, "|", "");
        // The first token is the pairing and the rest are settings:
        // "a.lv2#x=QoPhaserEngine|Depth:0.5" leaves just "Depth:0.5" in settings once the first is
        // removed.
        const auto pairing = settings[0];
        settings.remove (0);
        // Split at the last "=", so a bundle path or choice may itself contain one.
        const auto plugin = pairing.upToLastOccurrenceOf ("=", false, false);
        bench.measurePeer (bundleOf (plugin), choiceOf (plugin), pairing.fromLastOccurrenceOf ("=", false, false), settings);
    }
    report.print();

    if (readmePath.isNotEmpty())
    {
        const auto coreCosts = readmetable::readCoreCosts (cwd.getChildFile (coresCsvPath));
        const auto costOf = [&coreCosts] (const juce::String& subject)
        {
            // A subject the CSV lacks costs 0, which format() takes as unknown and answers by
            // leaving the in-process paragraph out.
            const auto found = coreCosts.find (subject);
            return found != coreCosts.end() ? found->second : 0.0;
        };
        auto whole = bench.getWhole();
        whole.processorInProcessNs = costOf (defaultstatebench::wholeSubject);
        whole.svfEngineInProcessNs = costOf (defaultstatebench::engineSubject);
        if (! readmetable::writeInto (cwd.getChildFile (readmePath), readmetable::format (bench.getPairings(), whole)))
        {
            std::cerr << "error: cannot write the table into " << readmePath << "\n";
            return 1;
        }
    }

    if (csvPath.isNotEmpty() && ! report.appendCsv (cwd.getChildFile (csvPath).getFullPathName().toStdString()))
    {
        std::cerr << "error: cannot write " << csvPath << "\n";
        return 1;
    }
    return oursLoaded ? 0 : 1;
}
