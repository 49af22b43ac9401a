/*
 * Tilts the spectrum around a centre frequency with two shelves of opposite gain, stages 1 and 2
 * of a chain whose stages 0 and 3 are a high-pass and a low-pass. The centre, tilt and Q, with
 * their modulation, become the targets of three ramps. stepMiddleStages advances the ramps and
 * redesigns both shelves, while designMiddleStages redesigns them from the present values without
 * advancing.
 */
#include "engine/fx/units/QoTiltEqEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>

namespace tilteq
{
constexpr float minControl = 0.00000001f;
constexpr float maxControl = 0.999999f;
constexpr float maxTiltDb = 12.0f;
constexpr float provisionalRate = 44100.0f;
} // namespace tilteq

QoTiltEqEngine::QoTiltEqEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoEqEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.tiltEq, 4, 79.0,
                      { 20.0f, 1000.0f, 1000.0f, lowPassCeilingFraction })
{
    // Designs of each stage's final order for a provisional 44.1 kHz, replaced at prepare.
    using tilteq::provisionalRate;
    assign (0, Designs::makeFirstOrderHighPass (provisionalRate, 20.0f));
    // A gain of 1 leaves both shelves flat, and 774.6 Hz is the centre that a control of 0.5
    // gives, the geometric mean of 50 and 12000 Hz.
    assign (1, Designs::makeLowShelf (provisionalRate, 774.6f, 0.71f, 1.0f));
    assign (2, Designs::makeHighShelf (provisionalRate, 774.6f, 0.71f, 1.0f));
    assign (3, Designs::makeFirstOrderLowPass (provisionalRate, 4472.0f));
}

void QoTiltEqEngine::reset()
{
    QoEqEngineBase::reset();
    const auto steps = rampSteps (bandRampSeconds);
    for (auto* ramp : { &centreRamp, &tiltRamp, &qRamp })
        ramp->reset (steps);
    // Resetting the ramps ends their motion, so the flag asks for a new design at the snapped
    // values.
    refreshRequested = true;
}

QoEqEngineBase::SecondOrder QoTiltEqEngine::designMiddleStage (int stage, const MiddleControls& controls) const noexcept
{
    // The controls are the centre, tilt and Q; the shelves share the centre and Q.
    const auto rate = spec.sampleRate;
    const auto lowShelfHz = designHz (logInterpolate (50.0f, 12000.0f, controls[0]));
    const auto shelfQ = 0.38f + 0.52f * controls[2];
    // Tilt takes the lows from +12 dB at 0 to -12 dB at 1, and the highs get the negative: 0.25
    // gives +6 dB low and -6 dB high, and 0.5 is flat.
    const auto lowDb = 2.0f * tilteq::maxTiltDb * (1.0f - controls[1]) - tilteq::maxTiltDb;
    if (stage == 1)
        return Designs::makeLowShelf (rate, lowShelfHz, shelfQ, gainFactor (lowDb));

    const auto highShelfHz = std::min (lowShelfHz, lowPassCeilingFraction * (float) rate);
    return Designs::makeHighShelf (rate, highShelfHz, shelfQ, gainFactor (-lowDb));
}

void QoTiltEqEngine::designShelves (float centre, float tilt, float q) noexcept
{
    const MiddleControls controls { centre, tilt, q };
    assign (1, designMiddleStage (1, controls));
    assign (2, designMiddleStage (2, controls));
}

void QoTiltEqEngine::designMiddleStages() noexcept
{
    designShelves (centreRamp.getCurrentValue(), tiltRamp.getCurrentValue(), qRamp.getCurrentValue());
}

QoEqEngineBase::RecordView QoTiltEqEngine::viewRecord() const noexcept
{
    const auto& record = fxData.tiltEq;
    return { record.ctrlSeqTrack, record.power, record.hpCutoff, record.lpCutoff };
}

QoEqEngineBase::MiddleControls QoTiltEqEngine::viewMiddleControls() const noexcept
{
    const auto& record = fxData.tiltEq;
    const auto held = [] (const MyParam<float>& control)
    { return juce::jlimit (tilteq::minControl, tilteq::maxControl, control.value); };
    // These are the knob values without modulation, unlike the targets set in readMiddleControls.
    return { held (record.center), held (record.tilt), held (record.q) };
}

bool QoTiltEqEngine::readMiddleControls (int blockLength) noexcept
{
    const auto& record = fxData.tiltEq;
    const auto read = [this, blockLength] (const MyParam<float>& control)
    {
        return juce::jlimit (tilteq::minControl, tilteq::maxControl,
                             control.value + getModAmount (control, blockLength, curveIndex));
    };
    centreRamp.setTargetValue (read (record.center));
    tiltRamp.setTargetValue (read (record.tilt));
    qRamp.setTargetValue (read (record.q));
    // Tells the caller whether any of the three ramps is still on its way to its target.
    return centreRamp.isSmoothing() || tiltRamp.isSmoothing() || qRamp.isSmoothing();
}

void QoTiltEqEngine::stepMiddleStages() noexcept
{
    // Both shelves, every sub-block.
    const auto centre = centreRamp.getNextValue();
    const auto tilt = tiltRamp.getNextValue();
    // The three ramps advance together, once per call, so their length counts calls and not
    // samples.
    designShelves (centre, tilt, qRamp.getNextValue());
}
