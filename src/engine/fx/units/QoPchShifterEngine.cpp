/*
 * Maps semitone, fine, grain size and mix controls to targets for a grain shifter and a dry/wet
 * mixer. Gating and mixing are left to the shared base, to which process passes the sequencer
 * track, gate rule and power switch. The core is told the block length before it processes.
 */
#include "engine/fx/units/QoPchShifterEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace pchshifterengine
{
constexpr float maxSemitones = 12.0f;
constexpr float lowestFine = -0.49999f;
constexpr int sizeCurve = 0;
constexpr int pitchCurve = 1;
} // namespace pchshifterengine

QoPchShifterEngine::QoPchShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                        GateCtrlSeqData& seqDataToUse)
    : QoMixedCoreEngine (id, fxDataToUse, modDataToUse, seqDataToUse, juce::dsp::DryWetMixingRule::squareRoot3dB)
{
}

float QoPchShifterEngine::pitchTarget (float semitones, float fine) noexcept
{
    using namespace pchshifterengine;
    // Clamped after modulation has been added: 10 semitones plus a full octave of modulation still
    // gives 12. The fine offset comes on top, so the total can slightly exceed an octave.
    const auto s = juce::jlimit (-maxSemitones, maxSemitones, semitones);
    const auto f = fine < minControl ? lowestFine : std::min (fine, maxControl) - 0.5f;
    // The factor is 1/12 rounded. Seven semitones with fine at 0.5 give 2^(7/12) − 1, about 0.498;
    // −12 gives about −0.5, and no shift gives 0.
    return std::pow (2.0f, (s + f) * 0.083333f) - 1.0f;
}

void QoPchShifterEngine::updateParams (int n) noexcept
{
    using namespace pchshifterengine;
    const auto& record = fxData.pchShifter;
    // A full-depth assignment moves the transposition by an octave.
    const auto semitones = record.semitones.value + maxSemitones * getModAmount (record.semitones, n, pitchCurve);
    // The fine control spans one semitone in all, so full-depth modulation moves the pitch by up
    // to a semitone before the limits apply.
    const auto fine = record.cents.value + getModAmount (record.cents, n, pitchCurve);
    core.setPitchTarget (pitchTarget (semitones, fine));
    core.setSizeTarget (modulated (record.grainSize, n, sizeCurve, minControl, maxControl));
    mixer.setWetMixProportion (modulated (record.mix, n, sizeCurve, minMix, maxMix));
}

void QoPchShifterEngine::runCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    // The length must be that of the block processed next, so this call stays directly before
    // process.
    core.prepareNextBlkProcess ((int) context.getOutputBlock().getNumSamples());
    core.process (context);
}

void QoPchShifterEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& record = fxData.pchShifter;
    processMixed (context, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);
}
