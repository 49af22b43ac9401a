/*
 * Filters up to two channels at twice the host rate, with drive, while the controls move in small
 * steps. process() turns the controls into ramp targets and a glide coefficient, upsamples, hands
 * consecutive sub-blocks to runSubBlock(), downsamples in place and lets postDisplay() send what
 * changed. prepare() has to come first, since process() does nothing without an oversampler.
 * prepare() and restart() both end in reset(), which gives the ramps their lengths.
 */
#include "engine/filter/Filter_SvfEngine.h"

#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace svfengine
{
constexpr float minCutoffHz = 20.0f;
constexpr double oversamplingThresholdRate = 192000.0;
constexpr float minCutoffPos = 0.00001f;
constexpr float maxReso = 0.99998f;
constexpr float minSmooth = 0.0000001f;
constexpr float maxSmooth = 0.999999f;

/** Highest mapped cutoff: half the host rate, kept within 8 kHz .. 22 kHz. */
float cutoffSpan (double hostRate) noexcept
{
    return juce::jlimit (8000.0f, 22000.0f, (float) hostRate * 0.5f);
}

float resonanceCurve (float x) noexcept
{
    // The raw curve rises slightly above 1 near x = 0.95 and comes back to 1 at x = 1. The ceiling
    // keeps r below 1, where runSubBlock() would divide by zero.
    return juce::jlimit (0.0f, maxReso, 3.0f * std::pow (x, 1.27f) - 2.0f * std::pow (x, 1.98f));
}

int rampSteps (double rate, double seconds) noexcept
{
    // The steps are later taken per sub-block, not per sample: 48000 Hz and 0.0005 s give 24
    // steps, which at 64 oversampled samples each last 16 ms.
    return (int) std::floor (rate * seconds);
}
} // namespace svfengine

Filter_SvfEngine::Filter_SvfEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                    FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse,
                                    Filter_SvfDisplay& displayToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse), display (displayToUse)
{
}

Filter_SvfEngine::~Filter_SvfEngine() = default;

void Filter_SvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // The core is told the host rate although it receives doubled samples; giving it the
    // oversampled rate would halve the realised cutoff.
    core.prepare (spec);

    const auto logLow = std::log (svfengine::minCutoffHz);
    const auto logSpan = std::log (svfengine::cutoffSpan (spec.sampleRate)) - logLow;
    cutoffTable.initialise ([logLow, logSpan] (float x) { return std::exp (x * logSpan + logLow); }, 0.0f, 1.0f, 256);
    resoTable.initialise (svfengine::resonanceCurve, 0.0f, 1.0f, 128);

    oversamplingFactor = spec.sampleRate < svfengine::oversamplingThresholdRate ? 2 : 1;
    oversampledRate = (float) spec.sampleRate * (float) oversamplingFactor;

    // Always 2x: the factor above only sets the rate the glide is computed for.
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        std::max<size_t> (1, spec.numChannels), 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    oversampler->initProcessing (spec.maximumBlockSize);

    reset();
}

void Filter_SvfEngine::reset()
{
    const auto rate = spec.sampleRate;
    morphRamp.reset (svfengine::rampSteps (rate, 0.0005));
    driveRamp.reset (svfengine::rampSteps (rate, 0.0005));
    resoRamp.reset (svfengine::rampSteps (rate, 0.0001));
    offsetRamp.reset (svfengine::rampSteps (rate, 0.0015625));
}

void Filter_SvfEngine::restart()
{
    core.prepare (spec);
    if (oversampler != nullptr)
        oversampler->reset();
    smoothedCutoff = 0.0f;
    lastCutoffPos = 0.0f;
    morphRamp.setCurrentAndTargetValue (0.0f);
    resoRamp.setCurrentAndTargetValue (0.0f);
    driveRamp.setCurrentAndTargetValue (0.0f);
    offsetRamp.setCurrentAndTargetValue (0.5f);
    // Makes the next postDisplay() send even if the values equal those last shown.
    refreshRequested = true;
    reset();
}

int Filter_SvfEngine::getLatencySamp() const
{
    return oversampler != nullptr ? (int) oversampler->getLatencyInSamples() : 0;
}

float Filter_SvfEngine::glideCoefficient (float smooth, float rate) noexcept
{
    // (s^12 − 1) / (s − 1) as the sum 1 + s + … + s^11, which stays exact near s = 1.
    float sum = 0.0f;
    // Horner's scheme: s near 0 gives a sum of 1, s near 1 a sum near 12. At a rate of 96000 the
    // divisor then goes from 7.68 to about 90, so the coefficient falls from 0.09 to 0.0077 and
    // the glide slows down.
    for (int i = 0; i < 12; ++i)
        sum = sum * smooth + 1.0f;
    return 0.693147f / std::max (0.1f, rate * (0.000002f + 0.000078f * sum));
}

void Filter_SvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1 || oversampler == nullptr || context.isBypassed)
        return;

    auto& data = filterData;
    cutoffTarget = readControl (data.svfCutoff, n, 0.0f, 1.0f);
    const auto resoPos = readControl (data.svfReso, n, 0.0f, 1.0f);
    resoRamp.setTargetValue (mapReso (resoPos));
    morphRamp.setTargetValue (readControl (data.svfMorph, n, 0.0f, 1.0f));
    driveRamp.setTargetValue (readControl (data.svfDrive, n, 0.0f, 1.0f));
    offsetRamp.setTargetValue (readControl (data.svfOffset, n, 0.0f, 1.0f));
    smoothingCoef = glideCoefficient (readControl (data.svfSmooth, n, svfengine::minSmooth, svfengine::maxSmooth), oversampledRate);

    SvfDisplaySnapshot pending;
    pending.resoPos = resoPos;
    pending.reso = mapReso (resoPos);
    // Read before the sub-blocks step the ramp, so this is the morph the block starts from, while
    // the cutoff is filled in after they have run.
    pending.morph = morphRamp.getCurrentValue();

    const auto drivePos = data.svfDrivePos;
    const auto offsetRange = (float) (juce::jlimit (0, 2, data.svfOffsetRange) + 1);
    // Bounded by what prepare() built the oversampler for; further channels of the block stay
    // untouched.
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, oversampler->numChannels });
    auto io = block.getSubsetChannelBlock (0, channels);

    auto up = oversampler->processSamplesUp (io).getSubsetChannelBlock (0, channels);
    const auto upLength = up.getNumSamples();
    for (size_t start = 0; start < upLength; start += (size_t) subBlockLength)
        runSubBlock (up.getSubBlock (start, std::min ((size_t) subBlockLength, upLength - start)), drivePos, offsetRange);
    oversampler->processSamplesDown (io);

    pending.cutoffPos = lastCutoffPos;
    postDisplay (pending);
}

void Filter_SvfEngine::runSubBlock (juce::dsp::AudioBlock<float> sub, int drivePos, float offsetRange) noexcept
{
    smoothedCutoff += (cutoffTarget - smoothedCutoff) * smoothingCoef;
    lastCutoffPos = juce::jlimit (svfengine::minCutoffPos, 1.0f, smoothedCutoff);
    const auto cutoffHz = mapCutoff (lastCutoffPos);

    const auto r = resoRamp.getNextValue();
    // An offset of 0.75 with a range of 3 gives 0.75 · 6 − 3 = 1.5 octaves; 0.5 gives none.
    const auto octaves = offsetRamp.getNextValue() * 2.0f * offsetRange - offsetRange;
    const auto q = (float) (1.0 / std::sqrt (2.0 * (1.0 - (double) r)));
    core.setCutoffReso (cutoffHz, q, octaves);
    core.setMorph (morphRamp.getNextValue());
    drive.setDrive (driveRamp.getNextValue());

    const juce::dsp::ProcessContextReplacing<float> context (sub);
    // Position 1 drives the filtered signal, 0 drives the filter's input; with another value
    // neither stage runs.
    if (drivePos == 1)
    {
        core.process (context);
        drive.process (context);
    }
    else if (drivePos == 0)
    {
        drive.process (context);
        core.process (context);
    }
}

void Filter_SvfEngine::postDisplay (const SvfDisplaySnapshot& pending) noexcept
{
    // sameAs() leaves out reso, which follows from resoPos through the table.
    if (pending.sameAs (shown) && ! refreshRequested)
        return;
    refreshRequested = false;
    shown = pending;
    display.post (pending);
}
