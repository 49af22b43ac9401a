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
    for (size_t i = 0; i < responseGrid.size(); ++i)
        responseGrid[i] = 20.0 * std::pow (1050.0, (double) i / gridDivisor);
}

void QoEqEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();

    const auto rate = (float) spec.sampleRate;
    topHz = std::min (maxDesignFraction * rate, 20000.0f);
    for (size_t i = 0; i < responseGrid.size(); ++i)
        evaluationGrid[i] = std::min (responseGrid[i], 0.5 * spec.sampleRate);

    for (int i = 0; i < numStages; ++i)
        stages[(size_t) i].prepare (spec);

    highPass.reset (rampSteps (edgeRampSeconds));
    lowPass.reset (rampSteps (edgeRampSeconds));
    // The edges start where the record has them (reset snaps the ramps to their targets), so
    // that the response published below is the unit's own, also while no block has run yet.
    const auto view = viewRecord();
    highPass.setTargetValue (view.highPass);
    lowPass.setTargetValue (view.lowPass);
    reset();

    // The designs of the old rate would be wrong at this one, so every stage is made anew.
    designHighPass (highPass.getCurrentValue());
    designLowPass (lowPass.getCurrentValue());
    designMiddleStages();
    publishResponse (true);
    prepared = true;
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
    return std::exp (lo + v * (std::log (highHz) - lo));
}

float QoEqEngineBase::gainFactor (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

float QoEqEngineBase::designHz (float hz) const noexcept
{
    return juce::jlimit (minDesignHz, std::max (minDesignHz, maxDesignFraction * (float) spec.sampleRate), hz);
}

void QoEqEngineBase::setStageOn (int stage, bool on) noexcept
{
    auto& off = bypassed[(size_t) stage];
    if (! on && ! off)
        stages[(size_t) stage].reset();
    off = ! on;
}

void QoEqEngineBase::designHighPass (float v) noexcept
{
    setStageOn (0, v > 0.0f);
    if (v > 0.0f)
    {
        const auto hz = designHz (logInterpolate (minDesignHz, edgeRanges.highPassHighHz, v));
        assign (0, Designs::makeFirstOrderHighPass (spec.sampleRate, hz));
    }
}

void QoEqEngineBase::designLowPass (float v) noexcept
{
    const auto last = numStages - 1;
    setStageOn (last, v < 1.0f);
    if (v < 1.0f)
    {
        const auto ceiling = edgeRanges.lowPassCeilingFraction * (float) spec.sampleRate;
        const auto hz = std::min (designHz (logInterpolate (edgeRanges.lowPassLowHz, topHz, v)), ceiling);
        assign (last, Designs::makeFirstOrderLowPass (spec.sampleRate, hz));
    }
}

bool QoEqEngineBase::followEdges (float highPassValue, float lowPassValue) noexcept
{
    const auto follow = [] (Ramp& ramp, float value) noexcept
    {
        if (value == ramp.getTargetValue() && ! ramp.isSmoothing())
            return false;
        ramp.setTargetValue (value);
        ramp.getNextValue();
        return true;
    };

    const auto highPassMoved = follow (highPass, highPassValue);
    if (highPassMoved)
        designHighPass (highPass.getCurrentValue());

    const auto lowPassMoved = follow (lowPass, lowPassValue);
    if (lowPassMoved)
        designLowPass (lowPass.getCurrentValue());

    return highPassMoved || lowPassMoved;
}

void QoEqEngineBase::runChain (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto channels = std::min (block.getNumChannels(), (size_t) spec.numChannels);
    if (channels == 0 || block.getNumSamples() == 0)
        return;

    auto io = block.getSubsetChannelBlock (0, channels);
    const juce::dsp::ProcessContextReplacing<float> context (io);
    for (int i = 0; i < numStages; ++i)
        if (! bypassed[(size_t) i])
            stages[(size_t) i].process (context);
}

void QoEqEngineBase::publishResponse (bool changed) noexcept
{
    responseDirty = responseDirty || changed;
    if (! responseDirty)
        return;

    // The stages that are on, multiplied point by point; the rest of the curve stays 0.
    bool first = true;
    for (int i = 0; i < numStages; ++i)
    {
        if (bypassed[(size_t) i])
            continue;
        stages[(size_t) i].state->getMagnitudeForFrequencyArray (evaluationGrid.data(), stageMagnitudes.data(),
                                                                 (size_t) numResponsePoints, spec.sampleRate);
        for (int p = 0; p < numResponsePoints; ++p)
            product[(size_t) p] = first ? stageMagnitudes[(size_t) p] : product[(size_t) p] * stageMagnitudes[(size_t) p];
        first = false;
    }

    // When the panel holds the curve, the hand-over is tried again at the next block.
    responseDirty = ! curve.publishCurve (product.data(), curvePoints);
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
        for (int start = 0; start < n; start += subBlockLength)
        {
            stepMiddleStages();
            runChain (block.getSubBlock ((size_t) start, (size_t) std::min (subBlockLength, n - start)));
        }
    }

    if (gated)
        endGate (block);

    publishResponse (changed || ramping);
}
