#pragma once

#include "dsp/AudioFifo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The SCOPE unit's oscilloscope: drains the processor's scope queue every 16 ms into a queue of
    its own, closes a column of four samples at a time (the first of 32) into rings of averages,
    minima and maxima, and draws from the newest rising zero crossing that still leaves a screen
    of newer columns one column per pixel, as a filled stroke outline. [message thread] */
class TriggeredScope : public juce::Component,
                       private juce::Timer
{
public:
    static constexpr int timerMs = 16;
    static constexpr int maxChunk = 512;
    static constexpr juce::uint32 traceColour = 0xfffaca55;

    /** One channel's column rings and the samples not yet closed into a column. */
    struct Channel
    {
        static constexpr int numColumns = 4096;
        static constexpr int queueCapacity = 32768;

        int countdown = 32;
        int writeIndex = 0;
        int sampleCount = 0;
        std::vector<float> average = std::vector<float> (numColumns, 0.0f);
        std::vector<float> minimum = std::vector<float> (numColumns, 0.0f);
        std::vector<float> maximum = std::vector<float> (numColumns, 0.0f);
        float runningSum = 0.0f;
        float runningMax = -1.0f;
        float runningMin = 1.0f;
        AudioFifo queue { queueCapacity };
        std::vector<float> temporary = std::vector<float> (queueCapacity, 0.0f);
    };

    /** Where the trace starts: a column of channel 0's rings, and whether a rising edge was
        found there. */
    struct TriggerPos
    {
        int column;
        bool found;
    };

    explicit TriggeredScope (AudioFifo& source);
    ~TriggeredScope() override;

    void setVerticalZoom (float zoom) noexcept { verticalZoom = zoom; }
    float getVerticalZoom() const noexcept { return verticalZoom; }

    /** Closes the queued samples into columns (when new data came) and rebuilds the trace. */
    void paint (juce::Graphics&) override;
    /** The trace shows exactly while the scope is enabled. */
    void enablementChanged() override;

    /** The newest column p, searched backwards from one screen width before the newest, whose
        predecessor's minimum is at or below 0 and whose maximum is above it. */
    TriggerPos getTriggerPos() const;
    /** Moves the source queue's samples into the channel queues, at most maxChunk at a time. */
    void drainSource();
    /** Closes every queued sample of every channel into columns. */
    void buildColumns();
    /** The trace's path before stroking: one point per column, W − 2 of them. */
    juce::Path tracePath() const;

    std::vector<Channel> channels;
    juce::DrawablePath trace;
    float samplesPerColumn = 4.0f;
    float triggerLevel = 0.0f;
    float triggerPosition = 0.0f;

private:
    void timerCallback() override;

    AudioFifo& source;
    float verticalZoom = 1.0f;
    bool newData = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggeredScope)
};
