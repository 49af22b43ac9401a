#include "engine/filter/Filter_SvfEngine.h"

#include "dsp/QoOversampler2x.h"
#include "dsp/filters/QoCutoffGlide.h"
#include "engine/filter/Filter_SvfMapping.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace svfengine
{
constexpr float minSmooth = 0.0000001f;
constexpr float maxSmooth = 0.999999f;

float resonanceCurve (float x) noexcept
{
    return Filter_SvfMapping::resonanceCurve (x, 1.27f, 1.98f);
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
    core.prepare (spec);

    Filter_SvfMapping::initialiseCutoffTable (cutoffTable, spec.sampleRate);
    resoTable.initialise (svfengine::resonanceCurve, 0.0f, 1.0f, 128);

    oversampledRate = (float) spec.sampleRate * (float) QoOversampler2x::rateFactor (spec.sampleRate);
    oversampler = QoOversampler2x::make (spec);

    reset();
}

void Filter_SvfEngine::reset()
{
    controls.setRampLengths (spec.sampleRate);
}

void Filter_SvfEngine::restart()
{
    core.prepare (spec);
    if (oversampler != nullptr)
        oversampler->reset();
    controls.restart();
    refreshRequested = true;
    reset();
}

int Filter_SvfEngine::getLatencySamp() const
{
    return QoOversampler2x::latency (oversampler.get());
}

void Filter_SvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1 || oversampler == nullptr || context.isBypassed)
        return;

    auto& data = filterData;
    controls.cutoffTarget = readControl (data.svfCutoff, n, 0.0f, 1.0f);
    const auto resoPos = readControl (data.svfReso, n, 0.0f, 1.0f);
    controls.reso.setTargetValue (mapReso (resoPos));
    controls.morph.setTargetValue (readControl (data.svfMorph, n, 0.0f, 1.0f));
    controls.drive.setTargetValue (readControl (data.svfDrive, n, 0.0f, 1.0f));
    controls.offset.setTargetValue (readControl (data.svfOffset, n, 0.0f, 1.0f));
    smoothingCoef = QoCutoffGlide::coefficient (readControl (data.svfSmooth, n, svfengine::minSmooth, svfengine::maxSmooth), oversampledRate);

    SvfDisplaySnapshot pending;
    pending.resoPos = resoPos;
    pending.reso = mapReso (resoPos);
    pending.morph = controls.morph.getCurrentValue();

    const auto drivePos = data.svfDrivePos;
    const auto offsetRange = (float) (juce::jlimit (0, 2, data.svfOffsetRange) + 1);
    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, oversampler->numChannels });
    auto io = block.getSubsetChannelBlock (0, channels);

    auto up = oversampler->processSamplesUp (io).getSubsetChannelBlock (0, channels);
    const auto upLength = up.getNumSamples();
    for (size_t start = 0; start < upLength; start += (size_t) subBlockLength)
        runSubBlock (up.getSubBlock (start, std::min ((size_t) subBlockLength, upLength - start)), drivePos, offsetRange);
    oversampler->processSamplesDown (io);

    pending.cutoffPos = controls.lastCutoffPos;
    postDisplay (pending);
}

void Filter_SvfEngine::runSubBlock (juce::dsp::AudioBlock<float> sub, int drivePos, float offsetRange) noexcept
{
    const auto cutoffHz = mapCutoff (controls.glide (smoothingCoef));
    const auto r = controls.reso.getNextValue();
    const auto octaves = controls.offset.getNextValue() * 2.0f * offsetRange - offsetRange;
    core.setCutoffReso (cutoffHz, Filter_SvfMapping::qFor (r), octaves);
    core.setMorph (controls.morph.getNextValue());
    drive.setDrive (controls.drive.getNextValue());

    const juce::dsp::ProcessContextReplacing<float> context (sub);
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
    if (pending.sameAs (shown) && ! refreshRequested)
        return;
    refreshRequested = false;
    shown = pending;
    display.post (pending);
}
