#pragma once

#include "BenchReport.h"
#include "PluginLoader.h"
#include "ReadmeTable.h"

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

    /** Another plug-in as the peer of one of our units (a subject of the in-process benchmark):
        its default cost at 256-sample blocks, kept for the README table; a peer with one input
        channel counts twice, as two instances would run the stereo input. Each setting,
        "<parameter name>:<value>" in the parameter's own units, is made before it runs and shown
        with its name in the table. Returns false if it cannot be loaded or lacks a parameter a
        setting names. */
    bool measurePeer (const juce::File& bundle, const juce::String& choice, const juce::String& ourSubject,
                      const juce::StringArray& settings = {});

    /** The peers measured so far, our side's cost not yet filled in. */
    const std::vector<readmetable::Pairing>& getPairings() const noexcept { return pairings; }

    /** Our whole plug-in's figures for the README table (the in-process ones not filled in). */
    const readmetable::Whole& getWhole() const noexcept { return whole; }

private:
    struct Cost
    {
        double nsPerSample;
        double worstBlockUs;
    };

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, const juce::String& choice, double rate);
    Cost measureCost (juce::AudioPluginInstance& plugin, int block);
    /** Adds a cost row per block size; returns the cost at the README table's block size. */
    double addCostRows (const juce::String& name, juce::AudioPluginInstance& plugin, const char* section, bool isOurs);
    void measureMemory (const juce::File& bundle, const juce::String& choice, const juce::String& name);
    void measureRackRebuild (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& fullRack);
    void measureFilterTypeSwitch (juce::AudioPluginInstance& plugin);
    double worstBlockOverSteps (juce::AudioPluginInstance& plugin, int steps, const std::function<void (int)>& betweenSteps);
    void addNote (const char* section, const juce::String& subject, const juce::String& note);

    BenchReport& report;
    PluginLoader loader;
    juce::AudioBuffer<float> input;
    std::map<int, double> ourNsPerSample;
    std::vector<readmetable::Pairing> pairings;
    readmetable::Whole whole;
    juce::String lastError;
};
