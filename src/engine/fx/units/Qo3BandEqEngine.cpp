/*
 * Designs the three middle stages of a five-stage EQ (low shelf, bell, high shelf) from three
 * frequency and three gain positions. For the audio, readMiddleControls() sets the modulated
 * targets of six ramps, then stepMiddleStages() advances the bands still ramping and redesigns
 * them, while designMiddleStages() designs all three from where their ramps stand.
 * viewMiddleControls() and designMiddleStage() reach the same bandDesign() from the stored
 * settings, without modulation or ramps. The outer two stages get only their provisional design
 * here.
 */
#include "engine/fx/units/Qo3BandEqEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>

namespace threeband
{
constexpr float minControl = 0.00000001f;
constexpr float maxControl = 0.999999f;
constexpr float shelfQ = 0.75f;
constexpr float bellQ = 0.71f;
constexpr float provisionalRate = 44100.0f;
} // namespace threeband

Qo3BandEqEngine::Qo3BandEqEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoEqEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.threeBandEq, 5, 80.0,
                      { 20.0f, 350.0f, 2000.0f, maxDesignFraction })
{
    // Designs of each stage's final order for a provisional 44.1 kHz, replaced at prepare.
    using namespace threeband;
    assign (0, Designs::makeFirstOrderHighPass (provisionalRate, 83.7f));
    // 111.8 Hz is the geometric mean of 25 and 500 Hz, and 1100 Hz that of 220 and 5500 Hz: the
    // middle of each band's range, matching the 0.5 at which the ramps start. A gain factor of 1
    // is 0 dB.
    assign (1, Designs::makeLowShelf (provisionalRate, 111.8f, shelfQ, 1.0f));
    assign (2, Designs::makePeakFilter (provisionalRate, 1100.0f, bellQ, 1.0f));
    assign (3, Designs::makeHighShelf (provisionalRate, 3578.0f, shelfQ, 1.0f));
    assign (4, Designs::makeFirstOrderLowPass (provisionalRate, 6325.0f));
}

bool Qo3BandEqEngine::bandRamps (int band) const noexcept
{
    // Either ramp is enough, because a band's coefficients depend on its frequency and gain
    // together.
    return frequencies[(size_t) band].isSmoothing() || gains[(size_t) band].isSmoothing();
}

void Qo3BandEqEngine::reset()
{
    QoEqEngineBase::reset();
    const auto steps = rampSteps (bandRampSeconds);
    for (auto* ramps : { &frequencies, &gains })
        for (auto& ramp : *ramps)
            ramp.reset (steps);
    // With the ramps ended, bandRamps() is false for each band and stepMiddleStages() would skip
    // them all, leaving coefficients from the middle of a cut-off ramp; the flag asks for a fresh
    // design.
    refreshRequested = true;
}

QoEqEngineBase::SecondOrder Qo3BandEqEngine::bandDesign (int band, float frequency, float gain) const noexcept
{
    using namespace threeband;
    // Position 0.5 gives 0 dB; 0.75 gives 20 · 0.75 − 10 = +5 dB.
    const auto factor = gainFactor (20.0f * gain - 10.0f);
    const auto rate = spec.sampleRate;

    switch (band)
    {
        case low: return Designs::makeLowShelf (rate, designHz (logInterpolate (25.0f, 500.0f, frequency)), shelfQ, factor);
        case mid: return Designs::makePeakFilter (rate, designHz (logInterpolate (220.0f, 5500.0f, frequency)), bellQ, factor);
        case high:
        default: return Designs::makeHighShelf (rate, designHz (logInterpolate (800.0f, topHz, frequency)), shelfQ, factor);
    }
}

void Qo3BandEqEngine::designBand (int band, float frequency, float gain) noexcept
{
    // Stage 0 is the high-pass, so the bands 0 to 2 sit at stages 1 to 3.
    assign (1 + band, bandDesign (band, frequency, gain));
}

QoEqEngineBase::SecondOrder Qo3BandEqEngine::designMiddleStage (int stage, const MiddleControls& controls) const noexcept
{
    const auto band = stage - 1;
    // Stage 2 is band 1 and takes controls[1] and controls[4], the order viewMiddleControls()
    // fills. The stage must be 1 to 3, or the index leaves the array.
    return bandDesign (band, controls[(size_t) band], controls[(size_t) (numBands + band)]);
}

void Qo3BandEqEngine::designMiddleStages() noexcept
{
    for (int band = 0; band < numBands; ++band)
        designBand (band, frequencies[(size_t) band].getCurrentValue(), gains[(size_t) band].getCurrentValue());
}

QoEqEngineBase::RecordView Qo3BandEqEngine::viewRecord() const noexcept
{
    const auto& record = fxData.threeBandEq;
    return { record.ctrlSeqTrack, record.power, record.hpCutoff, record.lpCutoff };
}

QoEqEngineBase::MiddleControls Qo3BandEqEngine::viewMiddleControls() const noexcept
{
    // The frequencies, then the gains, held as the audio holds them.
    const auto& record = fxData.threeBandEq;
    const auto held = [] (const MyParam<float>& control)
    { return juce::jlimit (threeband::minControl, threeband::maxControl, control.value); };
    return { held (record.freq1), held (record.freq2), held (record.freq3),
             held (record.gain1), held (record.gain2), held (record.gain3) };
}

bool Qo3BandEqEngine::readMiddleControls (int blockLength) noexcept
{
    const auto& record = fxData.threeBandEq;
    const auto read = [this, blockLength] (const MyParam<float>& control)
    {
        // Clamped after the modulation is added, so that no sum can carry a band past the ends of
        // its range.
        return juce::jlimit (threeband::minControl, threeband::maxControl,
                             control.value + getModAmount (control, blockLength, curveIndex));
    };
    const std::array<const MyParam<float>*, numBands> frequencyControls { &record.freq1, &record.freq2, &record.freq3 };
    const std::array<const MyParam<float>*, numBands> gainControls { &record.gain1, &record.gain2, &record.gain3 };

    bool ramping = false;
    for (int band = 0; band < numBands; ++band)
    {
        frequencies[(size_t) band].setTargetValue (read (*frequencyControls[(size_t) band]));
        gains[(size_t) band].setTargetValue (read (*gainControls[(size_t) band]));
        // Both targets are set before this test, so a short-circuited OR skips only the query and
        // no band misses its new target.
        ramping = ramping || bandRamps (band);
    }
    return ramping;
}

void Qo3BandEqEngine::stepMiddleStages() noexcept
{
    // Only a band that ramps is redesigned; the others keep their coefficients.
    for (int band = 0; band < numBands; ++band)
        if (bandRamps (band))
        {
            // Both ramps advance by one step even if only one is running; a finished ramp just
            // returns its target.
            const auto frequency = frequencies[(size_t) band].getNextValue();
            designBand (band, frequency, gains[(size_t) band].getNextValue());
        }
}
