/*
 * Drives a plug-in through a whole buffer block by block on the calling thread and times each
 * block. prepare must come before render; playTransport is optional and gives the plug-in a
 * running play head whose position render moves on. The timings start afresh with each render.
 */
#include "OfflineRenderer.h"

#include "ThreadCpuClock.h"

OfflineRenderer::OfflineRenderer (juce::AudioPluginInstance& pluginToRun, double sampleRate, int blockSize)
    : plugin (pluginToRun), rate (sampleRate), block (blockSize)
{
}

OfflineRenderer::~OfflineRenderer()
{
    // The plug-in outlives this object, so it must not keep a pointer to the transport that goes
    // with it.
    if (transport != nullptr)
        plugin.setPlayHead (nullptr);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> OfflineRenderer::Transport::getPosition() const
{
    const auto seconds = (double) sample / rate;
    // Positions count quarter notes: at 120 bpm and 48000 Hz, sample 120000 is 2.5 s, or quarter
    // 5, and the 4/4 bar began at quarter 4.
    const auto ppq = seconds * bpm / 60.0;
    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (bpm);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setTimeInSamples (sample);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (4.0 * std::floor (ppq / 4.0));
    return info;
}

void OfflineRenderer::playTransport (double bpm)
{
    transport = std::make_unique<Transport>();
    transport->bpm = bpm;
    transport->rate = rate;
    plugin.setPlayHead (transport.get());
}

void OfflineRenderer::prepare (int settleMs)
{
    plugin.enableAllBuses();
    plugin.setRateAndBufferSizeDetails (rate, block);
    plugin.prepareToPlay (rate, block);

    if (settleMs > 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMs);
}

juce::AudioBuffer<float> OfflineRenderer::render (const juce::AudioBuffer<float>& input, MessageLoop loop)
{
    const auto numIn = plugin.getTotalNumInputChannels();
    const auto numOut = plugin.getTotalNumOutputChannels();
    const auto mainIn = plugin.getMainBusNumInputChannels();
    const auto mainOut = plugin.getMainBusNumOutputChannels();
    const auto numSamples = input.getNumSamples();

    juce::AudioBuffer<float> output (juce::jmax (1, mainOut), numSamples);
    // processBlock works in place, so the buffer needs room for the larger of the input and output
    // counts.
    juce::AudioBuffer<float> work (juce::jmax (numIn, numOut), block);
    juce::MidiBuffer midi;
    worstBlockSeconds = 0.0;
    worstBlockCpuSeconds = 0.0;
    totalBlockSeconds = 0.0;

    for (int start = 0, blockIndex = 0; start < numSamples; start += block, ++blockIndex)
    {
        const auto len = juce::jmin (block, numSamples - start);
        // The last block may be shorter: 1000 samples in blocks of 256 end with one of 232.
        work.setSize (work.getNumChannels(), len, false, false, true);
        // Clearing keeps channels beyond the main input, such as a side chain, silent.
        work.clear();

        // When the input has fewer channels, its last one is repeated, so a mono file feeds both
        // sides of a stereo bus.
        for (int ch = 0; ch < mainIn; ++ch)
            work.copyFrom (ch, 0, input, juce::jmin (ch, input.getNumChannels() - 1), start, len);

        if (transport != nullptr)
            transport->sample = start;

        // The CPU clock's readings lie outside the wall clock's, which they would slow.
        const auto cpu0 = threadCpuSeconds();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        plugin.processBlock (work, midi);
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - t0) * 0.001;
        worstBlockCpuSeconds = juce::jmax (worstBlockCpuSeconds, threadCpuSeconds() - cpu0);
        worstBlockSeconds = juce::jmax (worstBlockSeconds, seconds);
        totalBlockSeconds += seconds;

        for (int ch = 0; ch < mainOut; ++ch)
            output.copyFrom (ch, start, work, ch, 0, len);

        // Let the plug-in's message-thread timers run now and then, as they would in a host.
        if (loop == MessageLoop::pumped && blockIndex % 32 == 31)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return output;
}
