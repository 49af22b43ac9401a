/*
 * A 16 ms timer moves samples from the source queue into per-channel queues and asks for a
 * repaint; the repaint closes those samples into columns and the columns into a line. newData
 * links the two halves: draining sets it and painting clears it, so a paint without fresh samples
 * redraws from the columns already held. The visible line is a child drawable, so painting here
 * replaces that child's path and puts nothing on the Graphics itself.
 */
#include "gui/fx/TriggeredScope.h"

#include "dsp/BufferCache.h"

#include <cmath>

TriggeredScope::TriggeredScope (AudioFifo& sourceQueue) : channels (1), source (sourceQueue)
{
    addAndMakeVisible (trace);
    trace.setFill (juce::Colour (traceColour));
    trace.setInterceptsMouseClicks (false, false);
    setInterceptsMouseClicks (false, false);
    startTimer (timerMs);
}

TriggeredScope::~TriggeredScope()
{
    stopTimer();
}

void TriggeredScope::timerCallback()
{
    drainSource();
}

void TriggeredScope::drainSource()
{
    while (source.getNumReady() > 0)
    {
        const int n = juce::jmin (source.getNumReady(), maxChunk);
        ScratchBuffer scratch ((int) channels.size(), n);
        source.readMono (scratch.getWritePointer (0), n);

        // A channel queue without room for the whole chunk loses that chunk, yet the source has
        // already been read, so a scope that is not being painted cannot hold the source back.
        for (size_t i = 0; i < juce::jmin ((size_t) scratch.getNumChannels(), channels.size()); ++i)
            if (channels[i].queue.getFreeSpace() >= n)
                channels[i].queue.writeMono (scratch.getReadPointer ((int) i), n);

        newData = true;
        repaint();
    }
}

void TriggeredScope::buildColumns()
{
    for (auto& c : channels)
    {
        const int ready = c.queue.getNumReady();
        c.queue.readMono (c.temporary.data(), ready);

        for (int k = 0; k < ready; ++k)
        {
            const float s = c.temporary[(size_t) k];
            c.runningMin = juce::jmin (c.runningMin, s);
            c.runningMax = juce::jmax (c.runningMax, s);
            c.runningSum += s;
            ++c.sampleCount;

            // From 32, the 32nd sample closes the first column and leaves the countdown at 0;
            // adding 4 then closes a column on every fourth sample. The floor of 1 keeps the
            // length positive, and fractions are cut off.
            if (c.countdown-- <= 1)
            {
                const auto w = (size_t) c.writeIndex;
                c.average[w] = c.runningSum / (float) c.sampleCount;
                c.minimum[w] = c.runningMin;
                c.maximum[w] = c.runningMax;
                c.runningMin = 999999.0f;
                c.runningSum = 0.0f;
                c.runningMax = -999999.0f;
                c.writeIndex = (c.writeIndex + 1) % Channel::numColumns;
                c.sampleCount = 0;
                c.countdown += (int) juce::jmax (samplesPerColumn, 1.0f);
            }
        }
    }
}

TriggeredScope::TriggerPos TriggeredScope::getTriggerPos() const
{
    if (channels.empty())
        return { 0, false };

    // The % operator keeps the minus sign, hence the added N: write index 100 and width 300 give
    // -200, which becomes column 3896.
    constexpr int N = Channel::numColumns;
    // Wrapped modulo the ring, so that a display wider than the ring still reads inside it.
    const int start = ((channels[0].writeIndex - getWidth()) % N + N) % N;
    const auto mean = [this] (const std::vector<float> Channel::*ring, int column)
    {
        float sum = 0.0f;
        for (const auto& c : channels)
            sum += (c.*ring)[(size_t) column];
        return sum / (float) channels.size();
    };

    int pos = start;
    for (int step = 0; step < N; ++step)
    {
        const int prev = pos < 1 ? pos - 1 + N : pos - 1;
        if (mean (&Channel::minimum, prev) <= triggerLevel && mean (&Channel::maximum, pos) > triggerLevel)
            return { pos, true };
        pos = prev;
    }
    // Silence has no maximum above 0 and ends up here, so the trace shows the latest screen of
    // columns.
    return { start, false };
}

juce::Path TriggeredScope::tracePath() const
{
    juce::Path path;
    if (channels.empty())
        return path;

    constexpr int N = Channel::numColumns;
    const int W = getWidth() < 3 ? 2 : getWidth(), H = getHeight() < 3 ? 2 : getHeight();
    const int points = W - 2;
    int first = getTriggerPos().column - juce::roundToInt (triggerPosition * (float) points);
    if (first < 0)
        first += N;

    const auto& c = channels[0];
    const auto y = [&] (int index)
    {
        // At zoom 1 an average of 0 lands halfway down, +1 on y = 0 and -1 on H - 2. NaN is drawn
        // at y = 0, since it must not enter the path.
        const auto v = (1.0f - (0.5f + 0.5f * verticalZoom * c.average[(size_t) index])) * (float) (H - 2);
        return std::isnan (v) ? 0.0f : v;
    };

    if (W == 2)
        return path;
    int index = (first + 1) % N;
    path.startNewSubPath (0.0f, y (index));
    for (int x = 1; x <= W - 3; ++x)
    {
        index = (index + 1) % N;
        path.lineTo ((float) x, y (index));
    }
    return path;
}

void TriggeredScope::paint (juce::Graphics&)
{
    if (newData)
    {
        newData = false;
        buildColumns();
    }

    juce::Path outline;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, tracePath());
    trace.setPath (outline);
}

void TriggeredScope::enablementChanged()
{
    trace.setVisible (isEnabled());
}
