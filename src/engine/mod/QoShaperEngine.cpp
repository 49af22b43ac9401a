#include "engine/mod/QoShaperEngine.h"

#include "dsp/QoFloat4.h"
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

    /** Maps a run of phases that all lie in this segment, in place. The law is chosen once per
        run and the segment's terms are computed once, so the linear law's loop is vectorised;
        every sample's arithmetic is the same as one at a time. */
    void mapInPlace (float* samples, int count) const noexcept
    {
        const auto startAt = 1000.0f * start.x, endAt = end.x, rise = end.y - start.y;
        const auto widthAt = [&] (float x) { return std::max (1000.0f * std::max (x, endAt) - startAt, 1.0f); };

        if (std::abs (bend) < 0.001f)
        {
            int i = 0;
#if QO_FLOAT4_SSE
            // Four at a time; each max and min takes its operands in the order that gives
            // std::max's and std::clamp's result, NaNs and signed zeros included.
            const auto startAt4 = _mm_set1_ps (startAt), endAt4 = _mm_set1_ps (endAt), rise4 = _mm_set1_ps (rise);
            const auto startY4 = _mm_set1_ps (start.y), thousand = _mm_set1_ps (1000.0f);
            const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
            for (; i + QoFloat4::numLanes <= count; i += QoFloat4::numLanes)
            {
                const auto x = _mm_loadu_ps (samples + i);
                const auto width = _mm_max_ps (one, _mm_sub_ps (_mm_mul_ps (thousand, _mm_max_ps (endAt4, x)), startAt4));
                const auto y = _mm_add_ps (startY4, _mm_mul_ps (_mm_div_ps (_mm_sub_ps (_mm_mul_ps (thousand, x), startAt4), width), rise4));
                _mm_storeu_ps (samples + i, _mm_max_ps (zero, _mm_min_ps (one, y)));
            }
#endif
            for (; i < count; ++i)
            {
                const auto x = samples[i];
                samples[i] = std::clamp (start.y + (1000.0f * x - startAt) / widthAt (x) * rise, 0.0f, 1.0f);
            }
        }
        else if (bend > 0.0f)
        {
            for (int i = 0; i < count; ++i)
            {
                const auto x = samples[i];
                const auto t = (1000.0f * x - startAt) / widthAt (x);
                samples[i] = std::clamp (start.y + rise * (float) ((std::exp (steepness * t) - 1.0) / fullRise), 0.0f, 1.0f);
            }
        }
        else
        {
            for (int i = 0; i < count; ++i)
            {
                const auto x = samples[i];
                const auto right = 1000.0f * std::max (x, endAt);
                const auto t = (right - 1000.0f * x) / std::max (right - startAt, 1.0f);
                samples[i] = std::clamp (end.y - rise * (float) ((std::exp (steepness * t) - 1.0) / fullRise), 0.0f, 1.0f);
            }
        }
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

    // Runs of samples that stay in one segment are mapped together: a run ends where a phase
    // passes the segment's end or falls below the phase before it (the ramp wrapped).
    for (int i = 0; i < n;)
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

        auto runEnd = i + 1;
        while (runEnd < n && ! (samples[runEnd] > segment.end.x) && ! (samples[runEnd] < samples[runEnd - 1]))
            ++runEnd;

        previous = samples[runEnd - 1];
        segment.mapInPlace (samples + i, runEnd - i);
        i = runEnd;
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
