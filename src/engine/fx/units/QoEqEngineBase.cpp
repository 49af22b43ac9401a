/*
 * Runs the EQ's stage chain over the audio and keeps the panel's response curve up to date. There
 * are two separate paths to that curve: process() publishes the response of the designs now in
 * use, modulation included, while syncOwnParts() publishes that of the record's settings. Each
 * path has its own response buffers and its own retry flag, because publishCurve can fail when the
 * curve is held elsewhere. Derived units supply the middle stages; the first and last are designed
 * here. prepare() must come first, since the designs and the grid depend on the sample rate.
 */
#include "engine/fx/units/QoEqEngineBase.h"

#include "model/fx/FxResponseCurve.h"

#include <algorithm>
#include <cmath>

QoEqEngineBase::QoEqEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse, FxResponseCurve& curveToUse, int numStagesToUse,
                                double gridDivisor, EdgeRanges ranges)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      numStages (juce::jlimit (2, maxStages, numStagesToUse)),
      curve (curveToUse),
      edgeRanges (ranges)
{
    // Point 0 is 20 Hz; with a divisor of 79 the last point would be 21 kHz.
    for (size_t i = 0; i < responseGrid.size(); ++i)
        responseGrid[i] = 20.0 * std::pow (1050.0, (double) i / gridDivisor);
}

void QoEqEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();

    const auto rate = (float) spec.sampleRate;
    // At 44.1 kHz this is 20 kHz; at 32 kHz it is 15968 Hz.
    topHz = std::min (maxDesignFraction * rate, 20000.0f);
    // Points above half the rate are evaluated at half the rate, as a digital filter has no
    // response beyond it. responseGrid itself keeps its frequencies.
    for (size_t i = 0; i < responseGrid.size(); ++i)
        evaluationGrid[i] = std::min (responseGrid[i], 0.5 * spec.sampleRate);

    for (int i = 0; i < numStages; ++i)
        stages[(size_t) i].prepare (spec);

    // At 48 kHz this is 19 steps, and with one step per block a glide takes 19 blocks.
    highPass.reset (rampSteps (edgeRampSeconds));
    lowPass.reset (rampSteps (edgeRampSeconds));
    // The edges start where the record has them (reset snaps the ramps to their targets); the
    // middle stages' ramps start where they stood and reach the record in the first blocks.
    const auto view = viewRecord();
    highPass.setTargetValue (view.highPass);
    lowPass.setTargetValue (view.lowPass);
    reset();

    // The designs of the old rate would be wrong at this one, so every stage is made anew.
    designHighPass (highPass.getCurrentValue());
    designLowPass (lowPass.getCurrentValue());
    designMiddleStages();
    // The panel is given the response the record settles to, not the one of these first
    // designs, also while no block has run yet.
    followRecord (true);
    prepared = true;
}

bool QoEqEngineBase::syncOwnParts()
{
    // Before prepare() the evaluation grid is all zeros and no rate is known, so there is nothing
    // to work out.
    if (prepared)
        followRecord (false);
    return false;
}

void QoEqEngineBase::followRecord (bool force)
{
    const auto view = viewRecord();
    const Settings settings { view.highPass, view.lowPass, viewMiddleControls() };

    // The comparison spares the message thread up to five designs and 80-point evaluations on a
    // sync where nothing moved.
    if (force || ! followedSettings.has_value() || ! (*followedSettings == settings))
    {
        followedSettings = settings;
        const auto last = numStages - 1;
        bool first = true;
        for (int i = 0; i < numStages; ++i)
        {
            if (i == 0)
            {
                // Leaves the stage out under the same condition as designHighPass, so the curve
                // matches a bypassed stage.
                if (settings.highPass <= 0.0f)
                    continue;
                // The design goes into a message-thread object and not into the stage, whose
                // coefficients the audio thread may be using.
                followedDesign = highPassDesign (settings.highPass);
            }
            else if (i == last)
            {
                if (settings.lowPass >= 1.0f)
                    continue;
                followedDesign = lowPassDesign (settings.lowPass);
            }
            else
            {
                followedDesign = designMiddleStage (i, settings.middle);
            }
            multiplyIn (followedResponse, followedDesign, first);
            first = false;
        }
        // Stays set until a hand-over succeeds, so a failed one is repeated without working out
        // the response again.
        followPending = true;
    }

    // The audio thread may hold the curve for a moment: the next sync tries again.
    if (followPending)
        followPending = ! curve.publishCurve (followedResponse.product.data(), curvePoints);
}

void QoEqEngineBase::reset()
{
    QoFxEngineBase::reset();
    for (int i = 0; i < numStages; ++i)
        stages[(size_t) i].reset();
    highPass.setCurrentAndTargetValue (highPass.getTargetValue());
    lowPass.setCurrentAndTargetValue (lowPass.getTargetValue());
}

int QoEqEngineBase::rampSteps (double seconds) const noexcept
{
    return (int) std::floor (seconds * spec.sampleRate);
}

float QoEqEngineBase::logInterpolate (float lowHz, float highHz, float v) noexcept
{
    const auto lo = std::log (lowHz);
    // Equal steps of v give equal frequency ratios: v = 0.5 between 20 Hz and 20 kHz is about 632
    // Hz. v is not limited here.
    return std::exp (lo + v * (std::log (highHz) - lo));
}

float QoEqEngineBase::gainFactor (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

float QoEqEngineBase::designHz (float hz) const noexcept
{
    // The inner maximum keeps the upper limit from falling below the lower one at very low rates,
    // which jlimit does not allow.
    return juce::jlimit (minDesignHz, std::max (minDesignHz, maxDesignFraction * (float) spec.sampleRate), hz);
}

void QoEqEngineBase::setStageOn (int stage, bool on) noexcept
{
    auto& off = bypassed[(size_t) stage];
    // The state is cleared once, on the change from on to off, so the stage starts from silence
    // when it returns. Further calls with off do nothing.
    if (! on && ! off)
        stages[(size_t) stage].reset();
    off = ! on;
}

QoEqEngineBase::FirstOrder QoEqEngineBase::highPassDesign (float v) const noexcept
{
    const auto hz = designHz (logInterpolate (minDesignHz, edgeRanges.highPassHighHz, v));
    return Designs::makeFirstOrderHighPass (spec.sampleRate, hz);
}

QoEqEngineBase::FirstOrder QoEqEngineBase::lowPassDesign (float v) const noexcept
{
    const auto ceiling = edgeRanges.lowPassCeilingFraction * (float) spec.sampleRate;
    // The ceiling applies last and can lie below topHz: a fraction of 0.4 at 48 kHz stops the
    // cutoff at 19200 Hz.
    const auto hz = std::min (designHz (logInterpolate (edgeRanges.lowPassLowHz, topHz, v)), ceiling);
    return Designs::makeFirstOrderLowPass (spec.sampleRate, hz);
}

void QoEqEngineBase::designHighPass (float v) noexcept
{
    setStageOn (0, v > 0.0f);
    // At 0 the old coefficients stay in the bypassed stage; they are replaced before it runs
    // again.
    if (v > 0.0f)
        assign (0, highPassDesign (v));
}

void QoEqEngineBase::designLowPass (float v) noexcept
{
    const auto last = numStages - 1;
    setStageOn (last, v < 1.0f);
    if (v < 1.0f)
        assign (last, lowPassDesign (v));
}

bool QoEqEngineBase::followEdges (float highPassValue, float lowPassValue) noexcept
{
    const auto follow = [] (Ramp& ramp, float value) noexcept
    {
        // A ramp at rest on the value costs no redesign. The check comes before the step, so the
        // last step still counts as a move and the stage is designed at the target itself.
        if (value == ramp.getTargetValue() && ! ramp.isSmoothing())
            return false;
        ramp.setTargetValue (value);
        ramp.getNextValue();
        return true;
    };

    const auto highPassMoved = follow (highPass, highPassValue);
    if (highPassMoved)
        designHighPass (highPass.getCurrentValue());

    // Each ramp is stepped in its own statement; calling both inside one || would skip the
    // low-pass whenever the high-pass moved.
    const auto lowPassMoved = follow (lowPass, lowPassValue);
    if (lowPassMoved)
        designLowPass (lowPass.getCurrentValue());

    return highPassMoved || lowPassMoved;
}

void QoEqEngineBase::runChain (juce::dsp::AudioBlock<float> block) noexcept
{
    // Channels beyond the prepared count pass through unfiltered.
    const auto channels = std::min (block.getNumChannels(), (size_t) spec.numChannels);
    if (channels == 0 || block.getNumSamples() == 0)
        return;

    std::array<Stage*, maxStages> chain {};
    size_t length = 0;
    // Collects the stages that are on in index order, which keeps the high-pass first and the
    // low-pass last.
    for (int i = 0; i < numStages; ++i)
        if (! bypassed[(size_t) i])
            chain[length++] = &stages[(size_t) i];
    Stage::processChain (chain.data(), length, block.getSubsetChannelBlock (0, channels));
}

void QoEqEngineBase::multiplyIn (Response& response, const juce::dsp::IIR::Coefficients<float>& design,
                                 bool first) const noexcept
{
    // Only the grid's entries are written; the rest of the curve stays 0.
    design.getMagnitudeForFrequencyArray (evaluationGrid.data(), response.stage.data(), (size_t) numResponsePoints,
                                          spec.sampleRate);
    // The first stage overwrites the product, so nothing of the previous response remains in it.
    for (size_t p = 0; p < (size_t) numResponsePoints; ++p)
        response.product[p] = first ? response.stage[p] : response.product[p] * response.stage[p];
}

void QoEqEngineBase::publishResponse (bool changed) noexcept
{
    // The flag keeps a change from an earlier block whose hand-over failed, even if this block
    // changed nothing.
    responseDirty = responseDirty || changed;
    if (! responseDirty)
        return;

    bool first = true;
    for (int i = 0; i < numStages; ++i)
    {
        if (bypassed[(size_t) i])
            continue;
        multiplyIn (audioResponse, *stages[(size_t) i].state, first);
        first = false;
    }

    // When the panel holds the curve, the hand-over is tried again at the next block.
    responseDirty = ! curve.publishCurve (audioResponse.product.data(), curvePoints);
}

void QoEqEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    const auto record = viewRecord();
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    auto changed = followEdges (record.highPass, record.lowPass);
    // Reads the controls before the refresh below, so that designMiddleStages works with this
    // block's ramps.
    const auto ramping = readMiddleControls (n);

    if (refreshRequested)
    {
        refreshRequested = false;
        designMiddleStages();
        changed = true;
    }

    if (! ramping)
    {
        runChain (block);
    }
    else
    {
        // Each pass steps the ramps, then filters: a block of 512 takes 8 steps, one of 100 takes
        // 2, with 64 and 36 samples.
        for (int start = 0; start < n; start += subBlockLength)
        {
            stepMiddleStages();
            runChain (block.getSubBlock ((size_t) start, (size_t) std::min (subBlockLength, n - start)));
        }
    }

    if (gated)
        endGate (block);

    // Published once per block, after the last sub-block, so the curve shows the designs the block
    // ended with.
    publishResponse (changed || ramping);
}
