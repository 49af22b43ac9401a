#include "engine/filter/DualFilterfProc.h"

#include "dsp/filters/QoCutoffGlide.h"
#include "engine/filter/Filter_CutoffTable.h"
#include "engine/filter/Filter_EngineBase.h"

#include <array>
#include <cmath>

namespace dualfilter
{
constexpr float minCutoffPos = 0.00001f;
constexpr float resoTableTop = 0.99995f;
// The curve passes 1 below the table's top; held under it, Q stays finite (about 158).
constexpr float maxReso = 0.99998f;

float resonanceCurve (float x) noexcept
{
    return juce::jlimit (0.0f, maxReso, 3.0f * std::pow (x, 1.3f) - 2.0f * std::pow (x, 1.99f));
}
} // namespace dualfilter

void DualFilterfProc::prepare (const juce::dsp::ProcessSpec& hostSpec)
{
    hostRate = hostSpec.sampleRate;
    svf.prepare (hostSpec);
    ladder.prepare (hostSpec);
    Filter_CutoffTable::initialise (cutoffTable, hostRate);
    resoTable.initialise (dualfilter::resonanceCurve, 0.0f, dualfilter::resoTableTop, 128);
    restart();
}

void DualFilterfProc::restart() noexcept
{
    cutoffTarget = 1.0f;
    smoothedCutoff = 0.0f;
    lastCutoffPos = 0.0f;
    morphRamp.setCurrentAndTargetValue (0.0f);
    resoRamp.setCurrentAndTargetValue (0.0f);
    driveRamp.setCurrentAndTargetValue (0.0f);
    offsetRamp.setCurrentAndTargetValue (0.5f);
    ladder.setMode (QoLadderFilter<float>::LPF12);
    ladder.setResonance (0.0f);
    reset();
}

void DualFilterfProc::reset()
{
    morphRamp.reset (Filter_EngineBase::rampSteps (hostRate, 0.0005));
    driveRamp.reset (Filter_EngineBase::rampSteps (hostRate, 0.0005));
    resoRamp.reset (Filter_EngineBase::rampSteps (hostRate, 0.0001));
    offsetRamp.reset (Filter_EngineBase::rampSteps (hostRate, 0.0015625));
    ladder.reset();
    svf.prepare ({ hostRate, 0, 2 }); // clears the states
}

int DualFilterfProc::ladderResponse (int mode, int poles) noexcept
{
    // Rows: low-pass, band-pass, high-pass; columns: 12, 18, 24 dB.
    constexpr std::array<std::array<int, 3>, 3> responses { { { 0, 3, 6 }, { 2, 8, 8 }, { 1, 4, 7 } } };
    if (mode < 0 || mode > 2 || poles < 0 || poles > 2)
        return -1;
    return responses[(size_t) mode][(size_t) poles];
}

void DualFilterfProc::updateParams (const Controls& controls) noexcept
{
    type = controls.type;
    ladderMode = controls.ladderMode;
    const auto response = ladderResponse (controls.ladderMode, controls.poles);
    if (type == 1 && response >= 0)
        ladder.setMode (response);

    cutoffTarget = controls.cutoff;
    resoPos = controls.resonance;
    shownMorph = type == 0 ? morphRamp.getCurrentValue() : 0.0f;
    resoRamp.setTargetValue (controls.resonance);
    morphRamp.setTargetValue (controls.morph);
    driveRamp.setTargetValue (controls.drive);
    offsetRamp.setTargetValue (controls.offset);
    smoothingCoef = QoCutoffGlide::coefficient (controls.smooth, oversampledRate);
}

void DualFilterfProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto length = block.getNumSamples();
    for (size_t start = 0; start < length; start += (size_t) subBlockLength)
        runSubBlock (block.getSubBlock (start, std::min ((size_t) subBlockLength, length - start)));
}

void DualFilterfProc::runSubBlock (juce::dsp::AudioBlock<float> sub) noexcept
{
    smoothedCutoff += (cutoffTarget - smoothedCutoff) * smoothingCoef;
    lastCutoffPos = juce::jlimit (dualfilter::minCutoffPos, 1.0f, smoothedCutoff);
    const auto cutoffHz = cutoffTable.processSample (lastCutoffPos);

    if (type == 1)
    {
        ladder.cutoff = cutoffHz;
        ladder.spread = 2.0f * offsetRamp.getNextValue() - 1.0f;
        ladder.updateCutoffFreq();
        ladder.setResonance (Scurve::shapeSigned (curves->table4, resoRamp.getNextValue()));
    }
    else if (type == 0)
    {
        const auto r = mapReso (resoRamp.getNextValue());
        const auto q = (float) (1.0 / std::sqrt (2.0 * (1.0 - (double) r)));
        svf.setCutoffReso (cutoffHz, q, 2.0f * offsetRamp.getNextValue() - 1.0f);
        svf.setMorph (morphRamp.getNextValue());
    }

    drive.setDrive (driveRamp.getNextValue());
    const juce::dsp::ProcessContextReplacing<float> context (sub);
    drive.process (context);

    if (type == 1)
        ladder.process (context);
    else if (type == 0)
        svf.process (context);
}

DualDisplayFilter DualFilterfProc::getDisplayValues (bool on) const noexcept
{
    DualDisplayFilter shown;
    shown.on = on;
    shown.type = type;
    shown.ladderMode = ladderMode;
    shown.values.cutoffPos = lastCutoffPos;
    shown.values.resoPos = resoPos;
    shown.values.reso = mapReso (resoPos);
    shown.values.morph = shownMorph;
    return shown;
}
