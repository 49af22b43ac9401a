/*
 * Applies the output gain and then the post filters to a block in place, with both set beforehand
 * from control positions.
 */
#include "engine/fx/units/QoOutputStage.h"

#include "engine/fx/units/QoDistEngineBase.h"

QoOutputStage::QoOutputStage()
{
    // A JUCE gain starts at zero, so without this the stage would be silent until follow sets a
    // level.
    gain.setGainLinear (1.0f);
}

void QoOutputStage::prepare (const juce::dsp::ProcessSpec& spec, double gainRampSeconds)
{
    gain.prepare (spec);
    gain.setRampDurationSeconds (gainRampSeconds);
    postFilters.prepare (spec);
}

void QoOutputStage::reset() noexcept
{
    gain.reset();
    postFilters.reset();
}

void QoOutputStage::follow (float gainPosition, float highPass, float lowPass) noexcept
{
    postFilters.follow (highPass, lowPass);
    gain.setGainDecibels (QoDistEngineBase::outputGainDb (gainPosition));
}

void QoOutputStage::process (juce::dsp::AudioBlock<float> block) noexcept
{
    gain.process (juce::dsp::ProcessContextReplacing<float> (block));
    postFilters.process (block);
}
