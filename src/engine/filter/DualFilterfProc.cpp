/*
 * Runs one drive-plus-filter chain on oversampled audio. updateParams, called once per host block,
 * sets ramp targets; process then cuts the block into pieces, and each piece moves the ramps one
 * step, updates the selected core, applies the drive and then the core. The display getter reads
 * values these calls leave behind. prepare must come first, because it builds the tables that both
 * the audio path and the display look up.
 */
#include "engine/filter/DualFilterfProc.h"

#include "dsp/filters/QoCutoffGlide.h"
#include "engine/filter/Filter_SvfMapping.h"

#include <array>
#include <cmath>

namespace dualfilter
{
constexpr float resoTableTop = 0.99995f;

// The curve passes 1 below the table's top; held under the cores' highest r, Q stays finite.
float resonanceCurve (float x) noexcept
{
    return Filter_SvfMapping::resonanceCurve (x, 1.3f, 1.99f);
}
} // namespace dualfilter

void DualFilterfProc::prepare (const juce::dsp::ProcessSpec& hostSpec)
{
    hostRate = hostSpec.sampleRate;
    svf.prepare (hostSpec);
    ladder.prepare (hostSpec);
    Filter_SvfMapping::initialiseCutoffTable (cutoffTable, hostRate);
    resoTable.initialise (dualfilter::resonanceCurve, 0.0f, dualfilter::resoTableTop, 128);
    restart();
}

void DualFilterfProc::restart() noexcept
{
    ramps.restart();
    ladder.setMode (QoLadderFilter<float>::LPF12);
    ladder.setResonance (0.0f);
    reset();
}

void DualFilterfProc::reset()
{
    ramps.setRampLengths (hostRate);
    ladder.reset();
    svf.prepare ({ hostRate, 0, 2 }); // clears the states
}

// The -1 result tells updateParams to keep the ladder's present response. For example, mode 1 with
// poles 1 reads row 1, column 1 and gives 8, the same as poles 2.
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

    ramps.cutoffTarget = controls.cutoff;
    resoPos = controls.resonance;
    // Read before the new target is set below, so the display gets the morph reached by the end of
    // the previous block. The ladder reports 0, so a morph change does not alter its snapshot.
    shownMorph = type == 0 ? ramps.morph.getCurrentValue() : 0.0f;
    ramps.reso.setTargetValue (controls.resonance);
    ramps.morph.setTargetValue (controls.morph);
    ramps.drive.setTargetValue (controls.drive);
    ramps.offset.setTargetValue (controls.offset);
    smoothingCoef = QoCutoffGlide::coefficient (controls.smooth, oversampledRate);
}

void DualFilterfProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto length = block.getNumSamples();
    // 100 samples run as pieces of 64 and 36; the shorter piece still counts as a full ramp step.
    for (size_t start = 0; start < length; start += (size_t) subBlockLength)
        runSubBlock (block.getSubBlock (start, std::min ((size_t) subBlockLength, length - start)));
}

void DualFilterfProc::runSubBlock (juce::dsp::AudioBlock<float> sub) noexcept
{
    // The glide moves on whatever the type, so the cutoff is up to date when a core is selected
    // again.
    const auto cutoffHz = cutoffTable.processSample (ramps.glide (smoothingCoef));

    if (type == 1)
    {
        ladder.cutoff = cutoffHz;
        // Maps 0..1 to -1..1: 0.5 gives no spread, 0.75 gives 0.5.
        ladder.spread = 2.0f * ramps.offset.getNextValue() - 1.0f;
        ladder.updateCutoffFreq();
        ladder.setResonance (Scurve::shapeSigned (curves->table4, ramps.reso.getNextValue()));
    }
    else if (type == 0)
    {
        const auto r = mapReso (ramps.reso.getNextValue());
        svf.setCutoffReso (cutoffHz, Filter_SvfMapping::qFor (r), 2.0f * ramps.offset.getNextValue() - 1.0f);
        svf.setMorph (ramps.morph.getNextValue());
    }

    // Drive applies even when the type selects no core.
    drive.setDrive (ramps.drive.getNextValue());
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
    shown.values.cutoffPos = ramps.lastCutoffPos;
    shown.values.resoPos = resoPos;
    // Resonance is shown at its control position, not at the ramp's present value.
    shown.values.reso = mapReso (resoPos);
    shown.values.morph = shownMorph;
    return shown;
}
