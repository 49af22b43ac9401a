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
        "  #choice picks the plug-in of a bundle whose LV2 URI or VST3 name contains it,\n"
        "  e.g. /usr/lib/lv2/fil4.lv2#stereo\n";
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    if (argc < 2)
    {
        printUsage();
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto ours = cwd.getChildFile (juce::String::fromUTF8 (argv[1]));
    juce::StringArray others;
    juce::String csvPath;
    double seconds = 5.0;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (juce::String::fromUTF8 (argv[i + 1]));
        if (key == "--compare")      others.add (value);
        else if (key == "--csv")     csvPath = value;
        else if (key == "--seconds") seconds = juce::jmax (0.1, value.getDoubleValue());
        else std::cerr << "ignoring unknown option " << key << "\n";
    }

    BenchReport report;
    PluginBench bench (report, seconds);
    const auto oursLoaded = bench.measureOurs (ours);
    for (const auto& other : others)
        bench.measureOther (cwd.getChildFile (other.upToFirstOccurrenceOf ("#", false, false)),
                            other.fromFirstOccurrenceOf ("#", false, false));
    report.print();

    if (csvPath.isNotEmpty() && ! report.appendCsv (cwd.getChildFile (csvPath).getFullPathName().toStdString()))
    {
        std::cerr << "error: cannot write " << csvPath << "\n";
        return 1;
    }
    return oursLoaded ? 0 : 1;
}
