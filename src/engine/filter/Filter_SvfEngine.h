#pragma once

#include "dsp/QoOversampler2x.h"
#include "dsp/QoOverDrive.h"
#include "dsp/filters/QoMorphSvf.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_SvfDisplay.h"
#include "engine/filter/Filter_SvfMapping.h"

#include <memory>

/** Filter type 0 ("SVF"): a stereo zero-delay-feedback state-variable filter with a saturated
    band-pass state, run at twice the host rate, whose output morphs from low-pass through
    band-pass to high-pass. A soft-clip drive sits before or after it, the right channel's cutoff
    can be moved by up to ±3 octaves against the left, and the cutoff glides at a user-set speed.

    Coefficients are recomputed once per 64-sample oversampled sub-block. The filter core is
    prepared with the host rate while it runs on the oversampled signal, so the realised cutoff
    is twice the mapped one: position x gives 2 · 20 · (F/20)^x Hz, F = clamp(rate/2, 8k, 22k).

    The display values (smoothed cutoff, resonance, morph) go to a Filter_SvfDisplay that the
    owner keeps; the engine posts them whenever they change. */
class Filter_SvfEngine : public Filter_EngineBase
{
public:
    /** [message thread] */
    Filter_SvfEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                      GateCtrlSeqData& seqDataToUse, Filter_SvfDisplay& displayToUse);
    ~Filter_SvfEngine() override;

    /** Builds the tables and the 2x oversampler, prepares the core at the host rate, then
        reset(). Allocates. [message thread, before the engine runs or while the audio thread is
        not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Filters up to two channels of the block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Sets the ramp lengths (in sub-blocks) from the host rate and snaps the ramps to their
        targets; the smoothed cutoff and the filter states are kept. [audio thread] */
    void reset() override;

    /** Clears the core and the oversampler and starts the cutoff glide and the ramps from where
        a new engine starts them (the cutoff from the bottom). [audio thread] */
    void restart() override;

    /** The oversampler's latency in host samples, truncated; 0 before prepare. [any thread] */
    int getLatencySamp() const override;

    /** Hz of the mapped cutoff at a position 0..1 (the core's input, half the realised cutoff).
        [any thread, once prepared] */
    float mapCutoff (float position) const noexcept { return cutoffTable.processSample (position); }

    /** The core's resonance r at a resonance position 0..1. [any thread, once prepared] */
    float mapReso (float position) const noexcept { return resoTable.processSample (position); }

    /** The glide coefficient per sub-block at the smooth setting (its last computed value). */
    float getSmoothingCoef() const noexcept { return smoothingCoef; }

    /** The filter core, for inspection. [audio thread] */
    const QoMorphSvf& getCore() const noexcept { return core; }

private:
    void runSubBlock (juce::dsp::AudioBlock<float> block, int drivePos, float offsetRange) noexcept;
    void postDisplay (const SvfDisplaySnapshot& pending) noexcept;

    Filter_SvfDisplay& display;
    QoMorphSvf core;
    QoOverDrive drive;
    Filter_SvfMapping::Controls controls;
    juce::dsp::LookupTableTransform<float> cutoffTable;
    juce::dsp::LookupTableTransform<float> resoTable;
    SvfDisplaySnapshot shown;
    std::unique_ptr<QoOversampler2x> oversampler;
};
