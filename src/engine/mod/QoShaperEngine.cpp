#include "engine/mod/QoShaperEngine.h"

#include "dsp/QoVectorOps.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <algorithm>
#include <cmath>

namespace qoShaper
{
constexpr float minLevel = 1.0e-7f, maxControl = 0.9999999f;
constexpr float freeLeadBeats = 0.05f;
constexpr int controlCurve = 0;

/** The segment between two points, with the bend of the point it leaves. Positions are scaled
    by 1000 and a segment is at least 1 (0.001 of a cycle) wide, so points at the same place
    never divide by zero. */
struct Segment
{
    ShaperPoint start, end;
    float bend = 0.0f;         // k = 3c² − 2|c|³, signed as c
    double steepness = 0.0;    // b of (e^(b·t) − 1) / (e^b − 1)
    double fullRise = 1.0;     // e^b − 1

    void setCurve (float curveValue) noexcept
    {
        // A curve value from a damaged file beyond ±1 would make the steepness infinite.
        const auto c = std::clamp (curveValue, -1.0f, 1.0f);
        const auto magnitude = 3.0f * c * c - 2.0f * std::abs (c) * c * c;
        bend = c < 0.0f ? -magnitude : magnitude;

        const auto a = 0.91f * std::pow ((std::abs (bend) + 1.0e-20f) * 1.2f, 0.41f);
        steepness = (double) (a / (1.0f - a));
        fullRise = std::exp (steepness) - 1.0;
    }

    float valueAt (float x) const noexcept
    {
        const auto right = 1000.0f * std::max (x, end.x);
        const auto width = std::max (right - 1000.0f * start.x, 1.0f);

        float y;
        if (std::abs (bend) < 0.001f)
            y = start.y + (1000.0f * x - 1000.0f * start.x) / width * (end.y - start.y);
        else if (bend > 0.0f)
            y = start.y + (end.y - start.y) * (float) ((std::exp (steepness * ((1000.0f * x - 1000.0f * start.x) / width)) - 1.0) / fullRise);
        else
            y = end.y - (end.y - start.y) * (float) ((std::exp (steepness * ((right - 1000.0f * x) / width)) - 1.0) / fullRise);

        return std::clamp (y, 0.0f, 1.0f);
    }
};

/** The segment a phase lies in: from the last point at or below it to the next point, or, from
    the last point, round to the first point's level at the end of the cycle. Below every point
    the start stays as it was and the segment ends at the first point. */
void findStartEndPoints (float phase, Segment& segment, const ShaperData::PointList& points) noexcept
{
    int last = -1;
    for (int i = 0; i < points.size(); ++i)
        if (points[i].x <= phase)
            last = i;

    if (last < 0)
    {
        segment.end = points[0];
    }
    else
    {
        segment.start = points[last];
        segment.end = last + 1 < points.size() ? points[last + 1] : ShaperPoint { 1.0f, points[0].y, 0.0f };
    }

    segment.setCurve (segment.start.curve);
}
} // namespace qoShaper

QoShaperEngine::QoShaperEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse),
      clock (QoModPhaseClock::Law::cycle, sharedTable->lut1)
{
}

ShaperData& QoShaperEngine::record() noexcept
{
    return modData.shapers[(size_t) index];
}

void QoShaperEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    prepareSliders();
    clock.prepare (newSpec.sampleRate);
    smoother.prepare (newSpec.sampleRate);
    reset();
}

void QoShaperEngine::reset()
{
    clock.restart();
    smoother.reset();
    resetSliders();
}

void QoShaperEngine::updateDispSig()
{
    record().dispValue.store (displayPosition, std::memory_order_relaxed);
}

void QoShaperEngine::syncToHost (float ppqPosition, bool force)
{
    clock.alignToHost (ppqPosition, rateControlsOf (record()), force || needsSync, force || needsSync, qoShaper::freeLeadBeats);
    needsSync = false;
}

void QoShaperEngine::mapThroughShape (float* samples, int n, const ShaperData::PointList& points) noexcept
{
    using qoShaper::Segment;
    Segment segment;
    segment.setCurve (0.0f);
    auto previous = 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto x = samples[i];
        if (i == 0 || x > segment.end.x)
        {
            qoShaper::findStartEndPoints (x, segment, points);
        }
        else if (x < previous)
        {
            // The ramp wrapped: the cycle starts again on the first segment.
            segment.start = points[0];
            segment.end = points[1];
            segment.setCurve (points[0].curve);
        }

        previous = x;
        samples[i] = segment.valueAt (x);
    }
}

void QoShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    using namespace qoShaper;

    auto output = getOutputBlock ((int) context.getInputBlock().getNumSamples());
    const auto n = (int) output.getNumSamples();
    if (n < 1)
        return;

    auto& data = record();
    if (! data.power)
    {
        output.clear();
        return;
    }

    const auto rateMod = getModAmount (data.freeRate, n, data.sync ? syncedRateCurve : freeRateCurve);
    const auto align = clock.beginBlock (rateControlsOf (data), data.freeRate, rateMod, seqData, needsSync);
    smoother.setAmount (std::clamp (data.smooth.value + getModAmount (data.smooth, n, controlCurve), 0.0f, maxControl),
                        sharedTable->lut18);
    outputLevel.setTargetValue (std::clamp (data.output.value + getModAmount (data.output, n, controlCurve), minLevel, maxControl));

    if (align)
        syncToHost ((float) seqData.ppqPosition.load (std::memory_order_relaxed), false);

    auto* samples = output.getChannelPointer (0);
    clock.render (output, n);
    displayPosition = samples[n - 1];

    data.takePendingPoints();
    const auto& points = data.activePoints();
    if (points.size() >= 2)
        mapThroughShape (samples, n, points);

    smoother.process (samples, n);
    if (data.bipolar)
        qoVec::vsadd (samples, -0.5f, samples, n);
    outputLevel.applyGain (samples, n);
    if (data.bipolar)
        qoVec::vclip (samples, -0.5f, 0.5f, samples, n);
    else
        qoVec::vclip (samples, 0.0f, 1.0f, samples, n);

    applyCtrlSeqGate (data.gateTrack, n);
}
