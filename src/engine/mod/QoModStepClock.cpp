#include "engine/mod/QoModStepClock.h"

#include <algorithm>

QoModStepClock::QoModStepClock (const SharedTable& tablesToUse)
    : clock (QoModPhaseClock::Law::steps, tablesToUse.lut2), tables (tablesToUse)
{
}

void QoModStepClock::prepare (const juce::dsp::ProcessSpec& spec)
{
    phases.setSize (1, (int) spec.maximumBlockSize);
    clock.prepare (spec.sampleRate);
    // The table for the amount set so far is built here, off the audio thread: a sequencer's
    // first block would otherwise build it, and a rack full of them would build them together.
    swinger.updateSwingTable();
    reset();
}

void QoModStepClock::reset() noexcept
{
    previousPhase = 0.0f;
    cycleCount = 0;
    numUnswung = 0;
    phases.clear();
    clock.restart();
}

void QoModStepClock::restartCycles() noexcept
{
    // The jump back lowers the phase: counting it as a cycle would start the pattern one cycle
    // late.
    previousPhase = 0.0f;
    cycleCount = 0;
    clock.restart();
}

int QoModStepClock::stepOfPhase (float phase) noexcept
{
    return std::clamp ((int) ((float) numSteps * phase), 0, numSteps - 1);
}

QoModStepClock::StepChange QoModStepClock::advance (int numSamples, float shuffle) noexcept
{
    const auto n = std::min (numSamples, phases.getNumSamples());
    if (n < 1)
        return { false, currentStep, 0 };

    // The render overwrites whatever an owner left unread, so the last block's phases are not
    // warped first.
    juce::dsp::AudioBlock<float> block (phases);
    clock.render (block, n);

    swinger.amount = qo::qodsp::QoSwinger<float>::amountForShuffleCurve (tables.lut11.processSample (shuffle));
    swinger.updateSwingTable();

    // The warp is a pure function of the phase while the table stands, so a phase warped here
    // equals the one getPhases() writes later.
    const auto* p = phases.getReadPointer (0);
    numUnswung = n;
    const auto last = swinger.warp (p[n - 1]);
    if (previousPhase > last)
        ++cycleCount;
    previousPhase = last;

    const auto step = stepOfPhase (last);
    if (step == currentStep)
        return { false, step, 0 };

    int first = 0;
    while (first < n && stepOfPhase (swinger.warp (p[first])) == currentStep)
        ++first;

    currentStep = step;
    return { true, step, first };
}

juce::dsp::AudioBlock<float> QoModStepClock::getPhases() noexcept
{
    auto* p = phases.getWritePointer (0);
    swinger.warpInPlace (p, numUnswung);
    numUnswung = 0;
    return juce::dsp::AudioBlock<float> (phases);
}
