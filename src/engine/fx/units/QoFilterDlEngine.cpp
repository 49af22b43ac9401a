#include "engine/fx/units/QoFilterDlEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr double outputGainRampSeconds = 0.02;
constexpr float minPosition = 0.0000001f, maxPosition = 0.9999999f;
} // namespace

QoFilterDlEngine::QoFilterDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      filterRecord (fxDataToUse.filterDl)
{
    // Q 1.6 at width 0 down to 0.05 at width 1: 0.05 + 1.55 (128^(1 − w) − 1) / 127.
    widthCurve.initialise ([] (float w) { return 0.05f + 1.55f * (std::exp ((1.0f - w) * 4.8520303f) - 1.0f) / 127.0f; },
                           0.0f, 1.0f, 128);
}

void QoFilterDlEngine::prepareUnit (const juce::dsp::ProcessSpec& newSpec)
{
    bandPass.prepare (newSpec.sampleRate);
    outputGain.prepare (newSpec);
    outputGain.setRampDurationSeconds (outputGainRampSeconds);
}

void QoFilterDlEngine::resetUnit() noexcept
{
    // The centre glides up again from the 20 Hz floor; the loop's filter states ring on.
    bandPass.reset();
    outputGain.reset();
}

void QoFilterDlEngine::shapeInput (const juce::dsp::ProcessContextReplacing<float>&) noexcept
{
    const auto& f = filterRecord;
    const auto frequency = juce::jlimit (minPosition, maxPosition, f.filterCenter.value + modOf (f.filterCenter, 1));
    const auto width = juce::jlimit (minPosition, maxPosition, f.filterWidth.value + modOf (f.filterWidth, 0));
    bandPass.targetFrequency = centreHzFor (frequency);
    bandPass.setQ (widthCurve.processSample (width));

    const auto gain = juce::jlimit (minPosition, maxPosition, f.filterGain.value + modOf (f.filterGain, 0));
    outputGain.setGainDecibels (24.0f * gain - 12.0f);

    // Posted only when a position moved; the first block always posts (the copy starts at 0).
    if (frequency != posted.frequency || width != posted.width)
    {
        posted = { frequency, width };
        display.post (posted);
    }
}

void QoFilterDlEngine::runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept
{
    // The band-pass glides once per chunk of 32 samples, in every ring it filters.
    for (int start = 0; start < blockLength; start += coefficientChunk)
    {
        bandPass.updateCoefs();
        delayLoop (block, start, std::min (coefficientChunk, blockLength - start), FeedbackEntry::subtracted, false,
                   [this] (float popped, int, int ringChannel) { return bandPass.processSample (popped, ringChannel); });
    }
}

void QoFilterDlEngine::shapeWet (juce::dsp::AudioBlock<float> block) noexcept
{
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
}

bool QoFilterDlEngine::syncOwnParts()
{
    const auto handedOver = QoDlEngineBase::syncOwnParts();

    display.handOver (filterRecord);
    return handedOver;
}
