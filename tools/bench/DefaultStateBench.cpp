/*
 * Times the whole plug-in processor and, beside it, the filter engine taken from that same
 * processor, so the two rows show how much of the cost lies outside the engine. Each block size
 * gets its own processor, which is prepared, warmed up and then timed. Both measurements run on
 * the same noise through one work buffer.
 */
#include "DefaultStateBench.h"

#include "BlockTimer.h"
#include "engine/filter/Filter_EngineHandler.h"
#include "processor/PluginProcessor.h"

namespace defaultstatebench
{
namespace
{
constexpr double sampleRate = 48000.0;

void addRow (BenchReport& report, const char* subject, int block, double ns)
{
    BenchReport::Row row;
    row.section = section;
    row.subject = subject;
    row.block = block;
    row.sampleRate = sampleRate;
    row.nsPerSample = ns;
    row.realtimeFactor = BenchReport::realtimeFactorOf (ns, sampleRate);
    report.add (row);
}

void measureBlockSize (BenchReport& report, int block, double seconds, const juce::AudioBuffer<float>& noise)
{
    juce::ScopedNoDenormals noDenormals;
    QOVorbel4AudioProcessor processor;
    // JUCE's prepareToPlay does not store these itself; without this call getSampleRate() and
    // getBlockSize() would not report them.
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);

    // Every bus channel the host would pass; the side-chain input stays silent.
    juce::AudioBuffer<float> work (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), block);
    // A new AudioBuffer is uninitialised, and timeBlocks fills only channels 0 and 1.
    work.clear();
    juce::MidiBuffer midi;
    auto* section = dynamic_cast<Filter_EngineHandler*> (processor.mainEngine->fxEngineHandler.getUnit (Filter_EngineHandler::unitId));
    auto* engine = section != nullptr ? section->getEngine() : nullptr;
    if (engine == nullptr)
        return;

    // A view of work's first two channels, not a copy, so the engine reads the noise timeBlocks
    // puts there.
    auto stereo = juce::dsp::AudioBlock<float> (work).getSubsetChannelBlock (0, 2);
    auto runWhole = [&] (int numBlocks) { return blocktimer::timeBlocks (work, block, numBlocks, noise, [&] { processor.processBlock (work, midi); }); };
    auto runEngine = [&] (int numBlocks)
    {
        return blocktimer::timeBlocks (work, block, numBlocks, noise,
                           [&] { engine->process (juce::dsp::ProcessContextReplacing<float> (stereo)); });
    };

    // Past the processor's start-up gate and its output fade-in, then a warm-up of the engine.
    runWhole ((int) sampleRate / block);
    runEngine ((int) (0.25 * sampleRate) / block);

    // At least one block, so the division below is never by zero: 0.05 s is 2400 samples, which
    // rounds down to no 8192-sample blocks.
    const auto numBlocks = juce::jmax (1, (int) (seconds * sampleRate) / block);
    auto whole = runWhole (numBlocks), alone = runEngine (numBlocks);
    // Taking turns exposes both to similar machine conditions, and keeping the minimum discards
    // runs slowed by other work.
    for (int repeat = 1; repeat < 3; ++repeat)
    {
        whole = juce::jmin (whole, runWhole (numBlocks));
        alone = juce::jmin (alone, runEngine (numBlocks));
    }
    const auto samples = (double) numBlocks * block;
    addRow (report, wholeSubject, block, whole / samples);
    addRow (report, engineSubject, block, alone / samples);
    processor.releaseResources();
}
} // namespace

void measure (BenchReport& report, const std::vector<int>& blockSizes, double seconds, const juce::AudioBuffer<float>& noise)
{
    for (const auto block : blockSizes)
        measureBlockSize (report, block, seconds, noise);
}
} // namespace defaultstatebench
