#pragma once

#include "BenchReport.h"
#include "PluginLoader.h"

#include <map>

/** Measures whole plug-ins loaded through the host tool's road (PluginLoader, OfflineRenderer),
    all on the same input: cost per stereo sample at 48 kHz for 64-, 256- and 1024-sample blocks
    with the worst block, memory per instance at 48 and 192 kHz, and for our own plug-in the cost
    of its full racks and the worst block while racks rebuild and the filter type switches.
    Everything runs on the message thread, which the offline renderer also uses as the audio
    thread. */
class PluginBench
{
public:
    PluginBench (BenchReport& reportToFill, double secondsPerRun);

    /** Our plug-in: every measure. Returns false if it cannot be loaded. */
    bool measureOurs (const juce::File& bundle);

    /** Another plug-in (the first in the bundle, or the first matching choice): its default
        cost, set against ours as a ratio, and its memory. Returns false if it cannot be loaded. */
    bool measureOther (const juce::File& bundle, const juce::String& choice);

private:
    struct Cost
    {
        double nsPerSample;
        double worstBlockUs;
    };

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, const juce::String& choice, double rate);
    Cost measureCost (juce::AudioPluginInstance& plugin, int block);
    void addCostRows (const juce::String& name, juce::AudioPluginInstance& plugin, const char* section, bool isOurs);
    void measureMemory (const juce::File& bundle, const juce::String& choice, const juce::String& name);
    void measureRackRebuild (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& fullRack);
    void measureFilterTypeSwitch (juce::AudioPluginInstance& plugin);
    double worstBlockOverSteps (juce::AudioPluginInstance& plugin, int steps, const std::function<void (int)>& betweenSteps);
    void addNote (const char* section, const juce::String& subject, const juce::String& note);

    BenchReport& report;
    PluginLoader loader;
    juce::AudioBuffer<float> input;
    std::map<int, double> ourNsPerSample;
    juce::String lastError;
};
