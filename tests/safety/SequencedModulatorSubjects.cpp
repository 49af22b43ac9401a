#include "safety/FxUnitSubject.h"
#include "safety/ModUnitSubject.h"

// The step sequencer's, shaper's, 2D LFO's and gate sequencer's rows: each record moved over the
// sweep as its controls move (stored values from damaged files among them), the shaper's shape
// handed over as the editor hands it over.

namespace
{
using namespace qosubject;

/** Ungated and powered below 0.6, gated by the track from there, switched off from 0.85 on. */
template <typename Record>
void switchModulator (Record& record, float p) noexcept
{
    record.power = p < 0.85f;
    record.gateTrack = p >= 0.6f ? modGateTrack : 0;
}

/** Synced at fast divisions (one beyond the range) in every clock type, then free. */
template <typename Record>
void moveRate (Record& record, float p) noexcept
{
    record.sync = p < 0.45f;
    record.clockType = (int) (p * 17.0f) % 3;
    record.syncRate.value = 10.0f + 5.0f * sweep (p, 0.3f);
    modulate (record.freeRate, sweep (p, 0.6f), 3, 0.5f - p);
}

void moveStepSeq (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.stepSeq[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.bipolar = sweep (p, 0.2f) > 0.5f;
    modulate (record.shuffle, 2.0f * sweep (p, 0.1f) - 1.0f, 6, 0.4f);
    modulate (record.jitter, sweep (p, 0.5f), 7, -0.3f);
    modulate (record.smooth, sweep (p, 0.7f), 8, 0.2f);
    modulate (record.output, sweep (p, 0.9f), 9, -0.5f);
    record.gate.value = 1.2f * sweep (p, 0.35f) - 0.1f;
    record.rangeStart = (int) (p * 23.0f) % 12 - 2;
    record.rangeEnd = record.rangeStart + (int) (p * 31.0f) % 9;

    const auto pattern = (int) (p * 19.0f);
    for (int i = 0; i < StepSeqData::numSteps; ++i)
    {
        record.stepValue[(size_t) i] = sweep (p, 0.07f * (float) i);
        record.stepShape[(size_t) i] = (i + pattern) % (StepSeqData::maxStepShape + 1);
        if (i < StepSeqData::numSteps - 1)
            record.stepTie[(size_t) i] = (i + pattern) % 3 == 0;
    }
}

void moveShaper (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.shapers[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.bipolar = sweep (p, 0.4f) > 0.5f;
    modulate (record.smooth, sweep (p, 0.2f), 6, 0.3f);
    modulate (record.output, sweep (p, 0.8f), 7, -0.4f);
}

/** The shape editor's hand-overs: a ramp of many bent points, two points at one place with
    curves beyond ±1, a single point, the default shape. */
void editShaperShape (ModDataHandler& mod, int index, int variant)
{
    ShaperData::PointList shape;
    switch (variant % 4)
    {
        case 0:
            for (int i = 0; i < ShaperData::maxPoints; ++i)
                shape.push_back ({ (float) i / ShaperData::maxPoints, (float) (i % 7) / 6.0f, (float) (i % 5) / 2.0f - 1.0f });
            break;
        case 1:
            for (const auto& point : { ShaperPoint { 0.0f, 1.0f, 3.0f }, ShaperPoint { 0.4f, 0.0f, -2.0f },
                                       ShaperPoint { 0.4f, 0.8f, 1.0f }, ShaperPoint { 0.9f, 0.2f, -1.0f } })
                shape.push_back (point);
            break;
        case 2: shape.push_back ({ 0.0f, 0.5f, 0.5f }); break;
        default: shape = ShaperData::defaultShape(); break;
    }
    mod.shapers[(size_t) index].handOverPoints (shape);
}

void moveTwodLfo (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.twodLfo[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.shape = (int) (p * 9.0f) - 1;   // every figure, one below and two beyond
    modulate (record.shapeAmount, sweep (p, 0.3f), 6, 0.6f);
    modulate (record.size, sweep (p, 0.7f), 7, -0.5f);
}

void moveGateSeq (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.gateSeq[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.direction = (int) (p * 13.0f) % 12 - 1;   // every order, one below and one beyond
    record.reverse = sweep (p, 0.5f) > 0.5f;
    record.stepSize = (int) (p * 21.0f) - 2;          // 0 and beyond 16 from damaged files
    modulate (record.shuffle, 2.0f * sweep (p, 0.8f) - 1.0f, 6, -0.3f);
    modulate (record.probability, sweep (p, 0.4f), 7, 0.5f);
    for (int i = 0; i < GateSeqData::numSteps; ++i)
        record.stepGate[(size_t) i] = (i + (int) (p * 11.0f)) % 3 == 0 ? 1.0f : 0.0f;
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& sequencedModulatorSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoStepSeqEngine", makeModUnit<24, moveStepSeq> },
        { "QoShaperEngine",  makeModUnit<29, moveShaper, editShaperShape> },
        { "QoTwodLfoEngine", makeModUnit<35, moveTwodLfo> },
        { "QoGateSeqEngine", makeModUnit<50, moveGateSeq> },
    };
    return rows;
}
} // namespace qosubject
