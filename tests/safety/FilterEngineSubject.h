#pragma once

#include "safety/AudioSubject.h"
#include "safety/FxUnitSubject.h"

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"

namespace qosubject
{
/** An engine of the filter section alone, as the section runs it: lent the modulation block,
    prepared, run on the section's wet block and reset when the transport restarts. The host
    plays, and the processor moves its position on by every block it runs. Subjects say how
    they move the engine's controls. */
template <typename Engine, typename Display>
class FilterEngineSubject : public AudioSubject
{
public:
    void prepare (double rateToUse, int maxBlock) override
    {
        rate = rateToUse;
        fillModSignals (modSignals, maxBlock);
        engine.setModSigBlk (Block (modSignals));
        engine.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        seq.isPlaying = true;
        seq.ppqPosition = 0.0;
    }

    void jumpTransport (double ppq) noexcept override
    {
        seq.ppqPosition = ppq;
        engine.reset();
    }

    void process (Block block) noexcept override
    {
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        seq.ppqPosition = seq.ppqPosition.load() + (double) block.getNumSamples() * (double) seq.bpm.load() / (60.0 * rate);
    }

protected:
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> modSignals;
    double rate = 48000.0;
    Display display;
    Engine engine { filter, mod, fx, seq, display };
};

} // namespace qosubject
