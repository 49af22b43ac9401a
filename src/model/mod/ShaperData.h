#pragma once

#include "model/MyParam.h"
#include "model/QoPublished.h"
#include "model/mod/ModFieldDecoding.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

/** One breakpoint of a shaper shape: position in the cycle (0..1), level (0..1) and the bend of
    the segment to the next point (-1..1). Stored as read; the engine limits what it plays. */
struct ShaperPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.0f;

    bool operator== (const ShaperPoint& other) const noexcept
    {
        return x == other.x && y == other.y && curve == other.curve;
    }
};

/** Record of one shaper unit (type letter F): its settings plus its breakpoint shape.

    The shape crosses from the message thread to the audio thread as a finished copy: writers
    fill and publish a whole list, and the engine takes the newest one at the start of a block
    without ever waiting. Writers are serialised by a lock that the engine never touches. */
class ShaperData
{
public:
    /** Room for every shape the editor can draw; a damaged file holding more points is cut to
        the first maxPoints, so handing a shape over never allocates. */
    static constexpr int maxPoints = 512;
    using PointList = QoFixedList<ShaperPoint, maxPoints>;

    /** The shape every new record and every invalid editor tree gives: (0, 0, 0), (0.5, 1, 0). */
    static PointList defaultShape();

    /** Settings at their defaults and the default shape waiting for the engine. */
    ShaperData();

    int gateTrack = 0;
    bool power = true;
    bool bipolar = false;
    bool sync = false;
    int clockType = 0;
    MyParam<float> syncRate { 7.0f };
    MyParam<float> freeRate { 0.5f };
    MyParam<float> smooth {};
    MyParam<float> output { 1.0f };
    /** The engine's playback phase at the end of its latest block, for the position display.
        [written on the audio thread, read on the message thread] */
    std::atomic<float> dispValue { 0.0f };

    /** Stores one property value by field letter; unknown letters change nothing. [message thread] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value);

    /** Names the unit whose editor tree holds the points: point n is read from head + "s_x" + n,
        head + "s_y" + n and head + "s_c" + n, the names the shape editor writes. [message thread] */
    void setPrmHead (const juce::String& head);

    /** Hands the default shape to the engine. [message thread] */
    void resetPointStates();

    /** Hands the points stored in a unit's "editorvt" tree to the engine: N = property count / 3
        points, missing ones at their defaults; an invalid tree or one with fewer than six
        properties gives the default shape. [message thread] */
    void loadPointStatesFromEditorVt (const juce::ValueTree& editorTree);

    /** Hands a whole shape built by the shape editor to the engine, each x and y held to 0..1
        and each curvature to -1..1. [message thread] */
    void handOverPoints (const PointList& points);

    /** Takes the newest handed-over shape, if one arrived since the last take; returns whether
        one did. Never waits and never allocates. [audio thread] */
    bool takePendingPoints() noexcept { return published.acquire(); }

    /** The shape taken last; empty until the first take. [audio thread] */
    const PointList& activePoints() const noexcept { return published.read(); }

private:
    template <typename Fill>
    void publishPoints (Fill&& fill);

    juce::String pointNameX, pointNameY, pointNameC;
    juce::CriticalSection lock;
    QoPublished<PointList> published;
};
