#pragma once

#include "engine/fx/units/QoEqEngineBase.h"

/** The three-band EQ unit (FxId 17, "3BAND EQ"): a first-order high-pass (20 to 350 Hz, off at
    0), a low shelf (25 to 500 Hz), a bell (220 to 5500 Hz), a high shelf (800 Hz to H) and a
    first-order low-pass (2 kHz to H, off at 1), with H = min(0.499 · rate, 20 kHz). Each band
    has a modulatable frequency and a gain of ±10 dB (0.5 = 0 dB), smoothed over 0.5 ms in steps
    of one per 64-sample sub-block; only a band that ramps is redesigned. No mixer of its own:
    while gated or while its power is off, its input fades out and a copy fades in around it. */
class Qo3BandEqEngine : public QoEqEngineBase
{
public:
    /** [message thread] */
    Qo3BandEqEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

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
    enum Band
    {
        low,
        mid,
        high,
        numBands
    };

    static constexpr int curveIndex = 0;

    /** The design of a band's stage for its frequency and gain positions. */
    SecondOrder bandDesign (int band, float frequency, float gain) const noexcept;
    void designBand (int band, float frequency, float gain) noexcept;
    bool bandRamps (int band) const noexcept;

    std::array<Ramp, numBands> frequencies { Ramp { 0.5f }, Ramp { 0.5f }, Ramp { 0.5f } };
    std::array<Ramp, numBands> gains { Ramp { 0.5f }, Ramp { 0.5f }, Ramp { 0.5f } };
};
