#include "safety/FxUnitSubject.h"

// The EQ and filter units' rows: each unit's record moved over the sweep as its controls move,
// the edge filters crossing their off positions.

namespace
{
using namespace qosubject;

void moveBiquad (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.biquad;
    switchUnit (record, p);
    // Every mode, and one outside the seven, as the sweep goes.
    record.filterType = (int) (p * 8.0f);
    modulate (record.cutoff, sweep (p, 0.2f), 1, 0.5f - p);
    modulate (record.q, sweep (p, 0.7f), 2, 0.3f);
    record.gain.value = sweep (p, 0.4f);
}

void moveThreeBandEq (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.threeBandEq;
    switchUnit (record, p);
    record.hpCutoff = p < 0.3f ? 0.0f : sweep (p, 0.1f);
    record.lpCutoff = p > 0.5f ? 1.0f : sweep (p, 0.6f);
    modulate (record.freq1, p, 1, 0.4f);
    modulate (record.freq2, sweep (p, 0.3f), 2, -0.4f);
    modulate (record.freq3, sweep (p, 0.6f), 3, 0.2f);
    record.gain1.value = sweep (p, 0.5f);
    modulate (record.gain2, sweep (p, 0.8f), 4, 0.5f);
    record.gain3.value = 1.0f - p;
}

void moveTiltEq (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.tiltEq;
    switchUnit (record, p);
    record.hpCutoff = p < 0.4f ? 0.0f : sweep (p, 0.2f);
    record.lpCutoff = p > 0.7f ? 1.0f : sweep (p, 0.5f);
    modulate (record.center, sweep (p, 0.1f), 1, 0.5f - p);
    modulate (record.tilt, p, 2, 0.3f);
    record.q.value = sweep (p, 0.6f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& eqSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoBiquadEngine",  makeUnit<15, moveBiquad> },
        { "Qo3BandEqEngine", makeUnit<17, moveThreeBandEq> },
        { "QoTiltEqEngine",  makeUnit<19, moveTiltEq> },
    };
    return rows;
}
} // namespace qosubject
