#include "safety/FxUnitSubject.h"

// The delay units' rows: each unit's record moved over the sweep as its controls move, and the
// host tempo with it, so that the resets of the sweep ask for rings of other sizes, which the
// rack's message-thread sync builds between blocks.

namespace
{
using namespace qosubject;

/** The controls every delay shares, and the tempo from 10 to 180 bpm. */
void moveShared (FxDataHandler& fx, DelayDataBase& d, float p) noexcept
{
    switchUnit (d, p);
    fx.setHostBpm (10.0f + 170.0f * sweep (p, 0.4f));
    d.syncOn = p < 0.5f;
    d.clockType = (int) (p * 9.0f) % 3;
    modulate (d.syncDivision, 8.0f * p, 1, 0.3f);
    modulate (d.time, sweep (p, 0.2f), 2, -0.4f);
    modulate (d.lrOffset, sweep (p, 0.5f), 3, 0.2f);
    modulate (d.feedback, sweep (p, 0.7f), 4, 0.3f);
    d.hpCutoff.value = sweep (p, 0.1f);
    modulate (d.lpCutoff, sweep (p, 0.6f), 5, 0.5f);
    d.mix.value = sweep (p, 0.3f);
    d.inputGain.value = sweep (p, 0.9f);
    d.crossFeedback = (int) (p * 7.0f) % 2 == 1; // ping-pong
    d.swapChannels = (int) (p * 5.0f) % 2 == 1;
    d.rampedSwitch = (int) (p * 3.0f) % 2 == 1;
    d.invertFeedback = p > 0.3f && p < 0.7f;
    d.reverse = p > 0.2f && p < 0.45f;
    d.duckSens = p < 0.7f ? sweep (p, 0.35f) : 0.0f;
    d.duckRelease = sweep (p, 0.15f);
}

void moveSimpleDelay (FxDataHandler& fx, float p) noexcept { moveShared (fx, fx.smpDl, p); }

void moveGrainDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.grnDl;
    moveShared (fx, d, p);
    // On in A, in B, at an unknown position, then off and back on.
    d.grainOn = p < 0.75f || p > 0.8f;
    d.grainPlace = (int) (p * 6.0f) % 3;
    modulate (d.grainPitch, 24.0f * p - 12.0f, 6, 0.5f);
    modulate (d.grainFine, sweep (p, 0.5f), 7, -0.3f);
    modulate (d.grainLength, sweep (p, 0.2f), 8, 0.4f);
    modulate (d.grainRandom, sweep (p, 0.6f), 9, 0.3f);
}
void moveFilterDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.filterDl;
    moveShared (fx, d, p);
    modulate (d.filterCenter, p, 10, 0.5f);
    modulate (d.filterWidth, sweep (p, 0.5f), 11, -0.4f);
    modulate (d.filterGain, sweep (p, 0.25f), 12, 0.3f);
}
void moveModulatedDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.modDl;
    moveShared (fx, d, p);
    modulate (d.modRate, p, 13, 0.4f);
    modulate (d.modDepth, sweep (p, 0.5f), 14, -0.3f);
    modulate (d.modWidth, sweep (p, 0.2f), 15, 0.2f);
}

void moveMultiTapDelay (FxDataHandler& fx, float p) noexcept
{
    auto& d = fx.mTapDl;
    moveShared (fx, d, p);
    modulate (d.timeSpread, sweep (p, 0.3f), 16, 0.5f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& delaySubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoSmpDlEngine", makeUnit<1, moveSimpleDelay> },
        { "QoGrnDlEngine", makeUnit<2, moveGrainDelay> },
        { "QoModDlEngine", makeUnit<4, moveModulatedDelay> },
        { "QoMTapDlEngine", makeUnit<5, moveMultiTapDelay> },
        { "QoFilterDlEngine", makeUnit<6, moveFilterDelay> },
    };
    return rows;
}
} // namespace qosubject
