/*
 * Writes one modulation channel per shown macro from its knob or button. process walks through the
 * group, writeMacro fills a channel and reports whether it should be gated, and the collected bits
 * go to a single gate call at the end. Only the knob ramps persist between blocks; buttons are
 * evaluated afresh in each one.
 */
#include "engine/mod/QoMacroEngine.h"

#include "model/mod/ModDataHandler.h"

#include <algorithm>

namespace
{
enum Mode
{
    knobMode = 0,
    buttonMode = 1
};

constexpr int controlCurve = 0;
constexpr float buttonThreshold = 0.5f;
} // namespace

QoMacroEngine::QoMacroEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse)
{
}

void QoMacroEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    prepareSliders();
    for (auto& knob : knobs)
    {
        knob.reset (shortRampSteps());
        // Knobs start at 0, so the first block in knob mode ramps up to the control's position.
        knob.setCurrentAndTargetValue (0.0f);
    }
}

void QoMacroEngine::reset()
{
    for (auto& knob : knobs)
        knob.setCurrentAndTargetValue (knob.getTargetValue());
    resetSliders();
}

void QoMacroEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto blockLength = (int) context.getInputBlock().getNumSamples();
    const auto first = macrosPerGroup * index;
    const auto shownCount = modData.macros[(size_t) first].shownCount;
    if (shownCount < 0)
        return;

    auto out = getOutputBlock (blockLength);
    unsigned gatedMacros = 0;
    // shownCount is one less than the number of macros: 1 writes two channels, and a negative
    // value has already returned. The other two limits keep k inside knobs and the output block.
    for (int k = 0; k < std::min ({ shownCount + 1, macrosPerGroup, (int) out.getNumChannels() }); ++k)
        if (writeMacro (modData.macros[(size_t) (first + k)], knobs[(size_t) k], out.getSingleChannelBlock ((size_t) k), blockLength))
            gatedMacros |= 1u << k;

    applyCtrlSeqGate (modData.macros[(size_t) first].gateTrack, blockLength, gatedMacros);
}

bool QoMacroEngine::writeMacro (const MacroData& macro, Ramp& knob, juce::dsp::AudioBlock<float> out, int blockLength) noexcept
{
    if (! macro.on)
    {
        out.clear();
        return false;
    }

    if (macro.mode == knobMode)
    {
        const auto position = macro.knob.value + getModAmount (macro.knob, blockLength, controlCurve);
        knob.setTargetValue (juce::jlimit (minControl, maxControl, position));
        // Filling with 1 and multiplying by the ramp writes the ramp's own values into the
        // channel.
        out.fill (1.0f);
        out.multiplyBy (knob);
    }
    else if (macro.mode == buttonMode)
    {
        const auto position = macro.button.value + getModAmount (macro.button, blockLength, controlCurve);
        // Modulation can push a button across the threshold: 0.3 plus 0.25 gives 0.55 and outputs
        // 1. The change is a step with no ramp.
        out.fill (juce::jlimit (0.0f, 1.0f, position) >= buttonThreshold ? 1.0f : 0.0f);
    }
    else
    {
        return false;
    }

    // Knobs then span about -0.5..0.5, and buttons give exactly -0.5 or 0.5.
    if (macro.bipolar)
        out.add (-0.5f);
    return true;
}
