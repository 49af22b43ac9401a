#include "safety/FxUnitSubject.h"

// The utility units' rows: each unit's record moved over the sweep as its controls move.

namespace
{
using namespace qosubject;

void moveUtility (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.utility;
    switchUnit (record, p);
    modulate (record.width, p, 1, 0.5f - p);
    record.pan.value = sweep (p, 0.3f);
    record.gain.value = sweep (p, 0.6f);
}

void moveHaas (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.haas;
    switchUnit (record, p);
    // Left lag, neither, right lag as the offset crosses its middle.
    modulate (record.haasOffset, sweep (p, 0.25f), 2, 0.2f);
}

void moveBassMono (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.bassMono;
    switchUnit (record, p);
    modulate (record.monoFreq, p, 3, 0.4f - p);
    record.bassGain.value = sweep (p, 0.5f);
}

void moveScope (FxDataHandler& fx, float p) noexcept
{
    // Never gated; left or right channel, then off.
    fx.scope.power = p < 0.85f;
    fx.scope.source = p < 0.4f ? 0 : 1;
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& fxUnitSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoUtilEngine",     makeUnit<34, moveUtility> },
        { "QoHaasEngine",     makeUnit<35, moveHaas> },
        { "QoBassMonoEngine", makeUnit<36, moveBassMono> },
        { "QoScopeEngine",    makeUnit<37, moveScope> },
    };
    return rows;
}
} // namespace qosubject
