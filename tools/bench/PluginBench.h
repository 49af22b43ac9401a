#pragma once

#include "BenchReport.h"
#include "PluginLoader.h"
#include "ReadmeTable.h"
#include "SideBySide.h"
#include "StepBlocks.h"

#include <map>

/** Measures whole plug-ins loaded through the host tool's road (PluginLoader), all on the same
    input: cost per stereo sample at 48 kHz for 64-, 256- and 1024-sample blocks with the worst
    block (wall time and the thread's own CPU time), memory per instance at 48 and 192 kHz, and
    for our own plug-in the cost of its full racks and the worst blocks while racks rebuild, the
    filter type switches and states load while an audio thread runs it. Every ratio against
    another plug-in is taken side by side: ours and the other take turns in one program, in CPU
    time. Everything but the change scenarios' audio thread runs on the message thread, which
    then also plays the audio thread. */
class PluginBench
{
public:
    PluginBench (BenchReport& reportToFill, double secondsPerRun);

    /** Our plug-in: every measure. Returns false if it cannot be loaded. */
    bool measureOurs (const juce::File& bundle);

    /** Another plug-in (the first in the bundle, or the first matching choice) against our
        default state, side by side at each block size, and its memory. Returns false if it or
        ours cannot be loaded. */
    bool measureOther (const juce::File& bundle, const juce::String& choice);

    /** Another plug-in as the peer of one of our units (e.g. "QoRingModEngine"): the unit alone
        in our plug-in and the peer at its default settings, side by side at 256-sample blocks,
        kept for the README table; a peer with one input channel counts twice, as two instances
        would run the stereo input. The filter section's SVF engine's peer is also set against our
        default state. Each setting, "<parameter name>:<value>" in the parameter's own units, is
        made before it runs and shown with its name in the table. Returns false if either cannot
        be loaded or the peer lacks a parameter a setting names. */
    bool measurePeer (const juce::File& bundle, const juce::String& choice, const juce::String& ourSubject,
                      const juce::StringArray& settings = {});

    /** The pairings measured so far. */
    const std::vector<readmetable::Pairing>& getPairings() const noexcept { return pairings; }

    /** Our whole plug-in's figures for the README table (the in-process ones not filled in). */
    const readmetable::Whole& getWhole() const noexcept { return whole; }

private:
    struct Cost
    {
        double nsPerSample;
        double worstBlockUs;
        double worstBlockCpuUs;
    };

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, const juce::String& choice, double rate);
    Cost measureCost (juce::AudioPluginInstance& plugin, int block);
    /** One turn: one slice of the input (of sidebyside::slicesPerInput) through the prepared
        plug-in in blocks of `block` samples; the thread's CPU time per stereo sample, in ns. */
    double timeTurn (juce::AudioPluginInstance& plugin, int block, int slice);
    /** Our plug-in holding oursState against the other, in turns. */
    sidebyside::Result sideBySide (const juce::MemoryBlock& oursState, juce::AudioPluginInstance& other, bool otherIsMono, int block);
    /** Our plug-in holding state alone, in turns; its median cost per stereo sample. */
    double medianCost (const juce::MemoryBlock& state);
    void addCostRows (const juce::String& name, juce::AudioPluginInstance& plugin, const char* section);
    void addSideBySideRow (const char* section, const juce::String& subject, int block, const sidebyside::Result& result);
    void addStepRow (const juce::String& subject, const stepblocks::Summary& summary);
    void measureMemory (const juce::File& bundle, const juce::String& choice, const juce::String& name);
    void measureRackRebuild (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& fullRack);
    void measureFilterTypeSwitch (juce::AudioPluginInstance& plugin);
    void measureStateLoads (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& defaultState);
    /** The blocks of an audio thread of its own while `steps` changes are made on this thread,
        change (0) … change (period - 1) and round again. */
    stepblocks::Summary blocksOverSteps (juce::AudioPluginInstance& plugin, int steps, int period, const std::function<void (int)>& change);
    void addNote (const char* section, const juce::String& subject, const juce::String& note);

    BenchReport& report;
    PluginLoader loader;
    juce::AudioBuffer<float> input;
    /** Our plug-in for the side-by-side runs, and its state as it loads. */
    std::unique_ptr<juce::AudioPluginInstance> ours;
    juce::MemoryBlock oursDefaultState;
    std::vector<readmetable::Pairing> pairings;
    readmetable::Whole whole;
    juce::String lastError;
};
