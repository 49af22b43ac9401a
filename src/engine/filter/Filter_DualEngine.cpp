/*
 * Feeds the host block through two switchable filters at the oversampled rate. process reads the
 * controls, updates the filters that are on, upsamples, applies the route, downsamples into the
 * same block and finally offers the display values. prepare must run first, since process returns
 * early without an oversampler. process and postDisplay share the last switch states and a refresh
 * flag, so a snapshot is posted when something changed or a refresh was requested.
 */
#include "engine/filter/Filter_DualEngine.h"

#include "dsp/QoOversampler2x.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>

namespace dualengine
{
// Compared with the stored route number: 0 is serial, 1 is parallel. Other values leave the
// upsampled signal unfiltered.
enum Route
{
    serial,
    parallel
};

// These limits keep the smoothing control strictly inside (0, 1), as the filter's controls
// require.
constexpr float minSmooth = 0.0000001f;
constexpr float maxSmooth = 0.999999f;
} // namespace dualengine

Filter_DualEngine::Filter_DualEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                      FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse,
                                      Filter_DualDisplay& displayToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse), display (displayToUse)
{
}

Filter_DualEngine::~Filter_DualEngine() = default;

void Filter_DualEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    oversampledRate = (float) spec.sampleRate * (float) QoOversampler2x::rateFactor (spec.sampleRate);
    oversampler = QoOversampler2x::make (spec);

    for (auto& filter : filters)
    {
        filter.prepare (spec);
        filter.setOversampledRate (oversampledRate);
    }

    // Room for two channels at twice the host length: a 512-sample maximum needs 1024. Blocks
    // passed to process must not exceed the prepared maximum.
    parallelScratch.setSize (2, 2 * (int) spec.maximumBlockSize);
    parallelScratch.clear();
    restart();
}

void Filter_DualEngine::restart()
{
    for (auto& filter : filters)
        filter.restart();
    if (oversampler != nullptr)
        oversampler->reset();
    lastOn = { true, true };
    shown = {};
    refreshRequested = true;
}

void Filter_DualEngine::reset()
{
    for (auto& filter : filters)
        filter.reset();
}

int Filter_DualEngine::getLatencySamp() const
{
    return QoOversampler2x::latency (oversampler.get());
}

DualFilterfProc::Controls Filter_DualEngine::readControls (const DualFilterParams& params, int n, float commonOffset,
                                                           float offset, float smooth) const noexcept
{
    DualFilterfProc::Controls controls;
    controls.type = params.mode;
    controls.ladderMode = params.type;
    controls.poles = params.poles;
    // The common offset joins the sum before limiting. With value 0.9, modulation 0.3 and offset
    // -0.4 the result is 0.8; limiting before the offset would give 0.6.
    controls.cutoff = juce::jlimit (0.0f, 1.0f, params.cutoff.value + commonOffset + getModAmount (params.cutoff, n));
    controls.resonance = readControl (params.reso, n, 0.0f, 1.0f);
    controls.morph = readControl (params.morph, n, 0.0f, 1.0f);
    controls.drive = readControl (params.drive, n, 0.0f, 1.0f);
    controls.offset = offset;
    controls.smooth = smooth;
    return controls;
}

void Filter_DualEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1 || oversampler == nullptr || context.isBypassed)
        return;

    auto& data = filterData;
    // Maps the control to about -1..1, so 0.5 means no shift and 0.75 raises both cutoff positions
    // by 0.5.
    const auto commonOffset = 2.0f * readControl (data.dualCf12, n, 0.000001f, 0.999999f) - 1.0f;
    const auto offset = readControl (data.dualOffset, n, 0.0f, 1.0f);
    const auto smooth = readControl (data.dualSmooth, n, dualengine::minSmooth, dualengine::maxSmooth);

    const DualFilterParams* params[] = { &data.dualF1, &data.dualF2 };
    std::array<bool, 2> on {};
    for (size_t i = 0; i < filters.size(); ++i)
    {
        on[i] = params[i]->power;
        if (on[i] != lastOn[i])
        {
            lastOn[i] = on[i];
            refreshRequested = true;
        }
        // A filter that is off gets no new targets and is not run, so it resumes from its old
        // state when switched on.
        if (on[i])
            filters[i].updateParams (readControls (*params[i], n, commonOffset, offset, smooth));
    }

    const auto channels = std::min ({ block.getNumChannels(), (size_t) 2, oversampler->numChannels });
    auto io = block.getSubsetChannelBlock (0, channels);
    auto up = oversampler->processSamplesUp (io).getSubsetChannelBlock (0, channels);
    const juce::dsp::ProcessContextReplacing<float> upContext (up);

    const auto route = data.dualRoute;
    if (route == dualengine::parallel)
    {
        auto second = juce::dsp::AudioBlock<float> (parallelScratch).getSubsetChannelBlock (0, channels).getSubBlock (0, up.getNumSamples());
        // The copy must be taken before F1 works in place, or F2 would filter F1's output.
        second.copyFrom (up);
        if (on[0])
            filters[0].process (upContext);
        if (on[1])
            filters[1].process (juce::dsp::ProcessContextReplacing<float> (second));
        // A filter that is off contributes its unfiltered input, so F1 alone gives half filtered
        // and half dry signal. With both off, the halves add up to the input again.
        up.add (second).multiplyBy (0.5f);
    }
    else if (route == dualengine::serial)
    {
        for (size_t i = 0; i < filters.size(); ++i)
            if (on[i])
                filters[i].process (upContext);
    }

    // Runs even when both filters are off, so switching them does not take the oversampler out of
    // the path.
    oversampler->processSamplesDown (io);
    postDisplay();
}

void Filter_DualEngine::postDisplay() noexcept
{
    DualDisplaySnapshot pending;
    for (size_t i = 0; i < filters.size(); ++i)
        pending.filters[i] = filters[i].getDisplayValues (lastOn[i]);

    // A gliding cutoff changes the snapshot, so posts continue until it settles.
    const auto same = pending.filters[0].sameAs (shown.filters[0]) && pending.filters[1].sameAs (shown.filters[1]);
    if (same && ! refreshRequested)
        return;

    refreshRequested = false;
    shown = pending;
    display.post (pending);
}
