#pragma once

#include "engine/fx/units/QoEqEngineBase.h"

/** The tilt EQ unit (FxId 19, "TILT EQ"): a low shelf and a high shelf at one centre (50 Hz to
    12 kHz) and Q (0.38 to 0.9) move in opposite directions, up to ±12 dB (tilt 0.5 is flat,
    0 lifts the lows and cuts the highs), between a first-order high-pass (20 Hz to 1 kHz, off
    at 0) and a first-order low-pass (1 kHz to H, off at 1). Centre, tilt and Q are modulatable
    and smoothed over 0.5 ms in steps of one per 64-sample sub-block; while they ramp both shelves
    are redesigned every sub-block. Only the high shelf's centre is held at the low-pass ceiling,
    0.495 · rate. No mixer of its own: while gated or while its power is off, its input fades
    out and a copy fades in around it. */
class QoTiltEqEngine : public QoEqEngineBase
{
public:
    /** [message thread] */
    QoTiltEqEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Ends every ramp at its target and clears the stages. [audio thread] */
    void reset() override;

protected:
    RecordView viewRecord() const noexcept override;
    MiddleControls viewMiddleControls() const noexcept override;
    SecondOrder designMiddleStage (int stage, const MiddleControls& controls) const noexcept override;
    bool readMiddleControls (int blockLength) noexcept override;
    void stepMiddleStages() noexcept override;
    void designMiddleStages() noexcept override;

private:
    static constexpr int curveIndex = 0;
    static constexpr float lowPassCeilingFraction = 0.495f;

    /** Designs both shelves from the ramps' values. */
    void designShelves (float centre, float tilt, float q) noexcept;

    // They start just off the middle, so that the first block ramps and designs for the host rate.
    Ramp centreRamp { 0.501f }, tiltRamp { 0.501f }, qRamp { 0.501f };
};
