#pragma once

#include "dsp/QoOversampler2x.h"
#include "engine/filter/DualFilterfProc.h"
#include "engine/filter/Filter_DualDisplay.h"
#include "engine/filter/Filter_EngineBase.h"

#include <array>
#include <memory>

struct DualFilterParams;

/** Filter type 2 ("Dual"): two filters, F1 and F2, each switchable and each a morphing
    state-variable or a ladder filter behind its own drive stage, run in series (F1 then F2) or
    in parallel (the mean of both) at twice the host rate. A common offset moves both cutoffs;
    a stereo offset moves both right channels' cutoffs by up to an octave.

    The display values of the filters that are on go to a Filter_DualDisplay the owner keeps,
    whenever they change or a filter is switched. */
class Filter_DualEngine : public Filter_EngineBase
{
public:
    /** [message thread] */
    Filter_DualEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                       GateCtrlSeqData& seqDataToUse, Filter_DualDisplay& displayToUse);
    ~Filter_DualEngine() override;

    /** Builds the 2x oversampler, prepares both filters at the host rate and sizes the parallel
        route's scratch block, then restart(). Allocates. [message thread, before the engine runs
        or while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Filters up to two channels of the block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Resets both filters. [audio thread] */
    void reset() override;

    /** As a freshly prepared engine: both filters restarted, the oversampler cleared and the
        display posted at the next block. [audio thread] */
    void restart() override;

    /** The oversampler's latency in host samples, truncated; 0 before prepare. [any thread] */
    int getLatencySamp() const override;

    /** Filter 0 (F1) or 1 (F2), for inspection. [audio thread] */
    const DualFilterfProc& getFilter (int index) const noexcept { return filters[(size_t) index]; }

private:
    DualFilterfProc::Controls readControls (const DualFilterParams& params, int n, float commonOffset, float offset,
                                            float smooth) const noexcept;
    void postDisplay() noexcept;

    Filter_DualDisplay& display;
    std::array<DualFilterfProc, 2> filters;
    std::array<bool, 2> lastOn { true, true };
    DualDisplaySnapshot shown;
    std::unique_ptr<QoOversampler2x> oversampler;
    juce::AudioBuffer<float> parallelScratch;
};
