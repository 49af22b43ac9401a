/*
 * Times the whole processor with its racks full, and can also write its output as raw audio. Both
 * entry points build a processor, prepare it, and only then have fillRacks rewrite its saved state
 * and load it back, so the racks fill through an ordinary state load. Blocks run before the
 * measured or written part carry the processor past its start-up, and a state that cannot be
 * edited gives neither figure nor audio.
 */
#include "FullRacksBench.h"

#include "BlockTimer.h"
#include "engine/mod/QoModEngineBase.h"
#include "model/fx/FxRackOrder.h"
#include "processor/PluginProcessor.h"
#include "support/RackOrderText.h"

namespace fullracksbench
{
namespace
{
constexpr double sampleRate = 48000.0;

/** Loads the processor's own state with both rack orders full, as a host would hand it back. */
bool fillRacks (QOVorbel4AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    if (document == nullptr)
        return false;

    juce::XmlElement* fx = nullptr;
    juce::XmlElement* mod = nullptr;
    // A std::function because the search calls itself, which a plain lambda cannot do by name. The
    // walk goes depth first, and the null checks keep the first match of each kind.
    std::function<void (juce::XmlElement&)> find = [&] (juce::XmlElement& e)
    {
        if (fx == nullptr && e.hasAttribute ("F_Z0_b0"))
            fx = &e;
        if (mod == nullptr && e.hasTagName ("modmain"))
            mod = &e;
        for (auto* child : e.getChildIterator())
            find (*child);
    };
    find (*document);
    // Both elements must be there before anything is written, so on failure the processor keeps
    // the state it had.
    if (fx == nullptr || mod == nullptr)
        return false;

    fx->setAttribute ("F_Z0_b0", rackorder::fxOrderText (rackorder::idsUpTo (numFxTypes)));
    mod->setAttribute ("M_Z0_b0", rackorder::modOrderText (rackorder::idsUpTo (modids::count)));
    mod->setAttribute ("M_Z0_a0", 1);
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*document, edited);
    processor.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}

void measureBlockSize (BenchReport& report, int block, double seconds, const juce::AudioBuffer<float>& noise)
{
    juce::ScopedNoDenormals noDenormals;
    QOVorbel4AudioProcessor processor;
    // prepareToPlay does not store the rate and block size that the AudioProcessor base class
    // reports, so they are set first.
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);

    BenchReport::Row row;
    row.section = section;
    row.subject = subject;
    row.block = block;
    row.sampleRate = sampleRate;
    if (! fillRacks (processor))
    {
        row.note = "not measured: the state holds no FX rack order or modulation tree";
        report.add (row);
        return;
    }

    // Every bus channel the host would pass; the side-chain input stays silent.
    juce::AudioBuffer<float> work (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), block);
    work.clear();
    juce::MidiBuffer midi;
    auto run = [&] (int numBlocks) { return blocktimer::timeBlocks (work, block, numBlocks, noise, [&] { processor.processBlock (work, midi); }); };

    // Past the processor's start-up gate, the load's fade and the units' first ramps.
    run ((int) sampleRate / block);
    // The cast comes before the division, so a part block is dropped: 2 s in blocks of 1024 is
    // 96000 / 1024 = 93 blocks, and the cost is divided by those 95232 samples. At least one block
    // runs, so the divisor is not zero.
    const auto numBlocks = juce::jmax (1, (int) (seconds * sampleRate) / block);
    auto best = run (numBlocks);
    for (int repeat = 1; repeat < 3; ++repeat)
        best = juce::jmin (best, run (numBlocks));
    row.nsPerSample = best / ((double) numBlocks * block);
    row.realtimeFactor = BenchReport::realtimeFactorOf (row.nsPerSample, sampleRate);
    report.add (row);
    processor.releaseResources();
}
} // namespace

bool render (const juce::File& file, double seconds, const juce::AudioBuffer<float>& noise)
{
    constexpr int block = 256;
    juce::ScopedNoDenormals noDenormals;
    QOVorbel4AudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);
    if (! fillRacks (processor))
        return false;

    juce::AudioBuffer<float> work (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), block);
    work.clear();
    juce::MidiBuffer midi;
    // FileOutputStream appends to a file that exists, so the old one has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    // Whole blocks only: the noise starts over after the last of them, and any remainder is not
    // used.
    const auto numNoiseBlocks = noise.getNumSamples() / block;
    // The extra block rounds up, so the gate has passed before writing starts. A gate of 0.3 s
    // would give 14400 / 256 = 56, plus 1.
    const auto gateBlocks = (int) (QOVorbel4AudioProcessor::startUpGateSeconds * sampleRate) / block + 1;
    const auto numBlocks = gateBlocks + juce::jmax (1, (int) (seconds * sampleRate) / block);
    for (int b = 0; b < numBlocks; ++b)
    {
        // The input is copied in again for each block because processBlock leaves its output in
        // the same buffer.
        for (int ch = 0; ch < 2; ++ch)
            work.copyFrom (ch, 0, noise, ch, (b % numNoiseBlocks) * block, block);
        processor.processBlock (work, midi);
        if (b >= gateBlocks)
            for (int i = 0; i < block; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    out.writeFloat (work.getSample (ch, i));
    }
    return out.getStatus().wasOk();
}

void measure (BenchReport& report, const std::vector<int>& blockSizes, double seconds, const juce::AudioBuffer<float>& noise)
{
    // Each block size gets a processor of its own, so nothing carries over from one row to the
    // next.
    for (const auto block : blockSizes)
        measureBlockSize (report, block, seconds, noise);
}
} // namespace fullracksbench
