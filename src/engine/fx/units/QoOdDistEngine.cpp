/*
 * Shapes the signal, applies an output gain and runs three tone bands in cascade, all in place.
 * The tone positions glide, and a band's biquad is redesigned when its glide has moved away from
 * the position it was last designed for. Glides, designed positions and filter states share the
 * Band value as index and must stay in step. Preparing redesigns all bands for the new rate.
 */
#include "engine/fx/units/QoOdDistEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace oddistunit
{
constexpr float minControl = 0.00000001f;
constexpr double bandGlideSeconds = 0.0004;
constexpr std::array<double, 3> bandHz { 100.0, 976.0, 1380.0 };
} // namespace oddistunit

std::array<float, 6> QoOdDistEngine::bandCoefficients (Band band, float position, double sampleRate) noexcept
{
    // Position 0.5 is 0 dB, so a = 1 and numerator equals denominator: the band passes its input
    // unchanged. Position 1 is +10 dB, so a is about 1.78. It is the square root of the gain
    // because the band applies it twice, once in the numerator and once in the denominator.
    const auto db = 20.0 * (double) position - 10.0;
    const auto a = std::sqrt (std::max (0.0, juce::Decibels::decibelsToGain (db)));
    const auto w = juce::MathConstants<double>::twoPi * oddistunit::bandHz[(size_t) band] / sampleRate;
    const auto sw = std::sin (w);
    const auto cw = std::cos (w);

    if (band == highBand)
    {
        // Shelf term sin w · sqrt (a) / Q, with a Q of 0.65.
        const auto beta = sw * std::sqrt (a) / 0.65;
        return { (float) (a * ((a + 1.0) + (a - 1.0) * cw + beta)), (float) (-2.0 * a * ((a - 1.0) + (a + 1.0) * cw)),
                 (float) (a * ((a + 1.0) + (a - 1.0) * cw - beta)), (float) ((a + 1.0) - (a - 1.0) * cw + beta),
                 (float) (2.0 * ((a - 1.0) - (a + 1.0) * cw)), (float) ((a + 1.0) - (a - 1.0) * cw - beta) };
    }

    // This is sin w / (2 Q): a Q of 0.71 for the low band and 0.75 for the mid band.
    const auto alpha = sw / (band == lowBand ? 1.42 : 1.5);
    return { (float) (1.0 + alpha * a), (float) (-2.0 * cw), (float) (1.0 - alpha * a),
             (float) (1.0 + alpha / a), (float) (-2.0 * cw), (float) (1.0 - alpha / a) };
}

QoOdDistEngine::QoOdDistEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoDistEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    // A JUCE gain starts at zero, which would mute the unit until the first controls arrive.
    outputGain.setGainLinear (1.0f);
    for (auto& glide : bandGlides)
        glide.setCurrentAndTargetValue (flatPosition);
    // Made here with room for the six values, so that later redesigns on the audio thread write
    // into the same storage.
    for (size_t b = 0; b < numBands; ++b)
        bands[b].state = new juce::dsp::IIR::Coefficients<float> (bandCoefficients ((Band) b, flatPosition, 44100.0));
}

void QoOdDistEngine::design (Band band, float position) noexcept
{
    // Remembered so that followBand can tell whether the coefficients still match the glide. The
    // design uses the base's spec, which must already hold the new rate when prepareStages runs.
    designedPositions[(size_t) band] = position;
    *bands[(size_t) band].state = bandCoefficients (band, position, spec.sampleRate);
}

QoDistEngineBase::Switches QoOdDistEngine::viewSwitches() const noexcept
{
    return { fxData.odDist.ctrlSeqTrack, fxData.odDist.power };
}

void QoOdDistEngine::prepareStages (const juce::dsp::ProcessSpec& stageSpec)
{
    shaper.prepare (stageSpec);
    outputGain.prepare (stageSpec);
    outputGain.setRampDurationSeconds (paramRampTime);
    for (auto& band : bands)
        band.prepare (stageSpec);
    // Setting the step count also snaps each glide to its target, so the redesign below starts
    // from the settled position. At 48 kHz this is 19 steps.
    for (auto& glide : bandGlides)
        glide.reset ((int) (oddistunit::bandGlideSeconds * stageSpec.sampleRate));
    // Designs of another rate would put the bands elsewhere: redesign them for this one.
    for (size_t b = 0; b < numBands; ++b)
        design ((Band) b, bandGlides[b].getCurrentValue());
}

void QoOdDistEngine::resetStages() noexcept
{
    shaper.reset();
    outputGain.reset();
    for (auto& band : bands)
        band.reset();
    // Moves the glides without redesigning: the next followBand call sees the difference and
    // brings the coefficients up to date.
    for (auto& glide : bandGlides)
        glide.setCurrentAndTargetValue (glide.getTargetValue());
}

void QoOdDistEngine::followBand (Band band, float position) noexcept
{
    auto& glide = bandGlides[(size_t) band];
    glide.setTargetValue (position);
    // One step per call, not per sample: going from 0.5 to 0.7 in 19 steps moves about 0.0105 each
    // time.
    const auto now = glide.isSmoothing() ? glide.getNextValue() : glide.getCurrentValue();
    // The exact comparison is intended: a settled glide returns the same value again, so a resting
    // band costs no redesign.
    if (now != designedPositions[(size_t) band])
        design (band, now);
}

void QoOdDistEngine::readControls (int n) noexcept
{
    const auto& record = fxData.odDist;
    // The tone positions come straight from the record, without the modulation that drive, output
    // gain and mix receive, and are not clamped on the way to the design.
    followBand (lowBand, record.toneLow);
    followBand (midBand, record.toneMid);
    followBand (highBand, record.toneHigh);

    shaper.mode = record.distMode;
    shaper.setDrive (readControl (record.drive, n, oddistunit::minControl, 1.0f));
    outputGain.setGainDecibels (outputGainDb (readControl (record.outGain, n, oddistunit::minControl, 1.0f)));
    setMix (record.mix, n);
}

void QoOdDistEngine::processStages (juce::dsp::AudioBlock<float> block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    shaper.process (context);
    outputGain.process (context);
    processBands (block);
}

void QoOdDistEngine::processBands (juce::dsp::AudioBlock<float> block) noexcept
{
    // The three bands cascaded per sample, so that their recursions overlap.
    std::array<QoStereoIir*, numBands> chain { &bands[lowBand], &bands[midBand], &bands[highBand] };
    QoStereoIir::processChain (chain.data(), chain.size(), block);
}
