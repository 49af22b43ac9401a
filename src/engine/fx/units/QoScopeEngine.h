#pragma once

#include "engine/fx/QoFxEngineBase.h"
#include "engine/fx/QoFxUnitFactory.h"

class AudioFifo;

/** The scope unit (FxId 37): while its power is on, hands one channel of every block to the
    scope display through the processor's sample queue; the audio passes unchanged. A block the
    queue has no room for is dropped whole. Never gated. */
class QoScopeEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoScopeEngine (FxId id, const QoFxUnitDeps& deps);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Nothing to clear. [audio thread] */
    void reset() override {}

private:
    AudioFifo& scopeQueue;
};
