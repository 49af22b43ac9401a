#pragma once

#include "dsp/QoOverDrive.h"
#include "dsp/Scurve.h"
#include "dsp/filters/QoLadderFilter.h"
#include "dsp/filters/QoMorphSvf.h"
#include "engine/filter/Filter_DualDisplay.h"
#include "engine/filter/Filter_SvfMapping.h"

#include <juce_dsp/juce_dsp.h>

/** One of the two filters of the dual filter type: a soft-clip drive stage, then a morphing
    state-variable filter or a ladder filter (low-, band- or high-pass, 12, 18 or 24 dB).

    The cores are prepared with the host rate and run on the twice-oversampled signal, so the
    realised cutoff is twice the mapped one: position x gives 2 · 20 · (F/20)^x Hz,
    F = clamp (rate/2, 8k, 22k). Cutoff, resonance, morph, drive and the right channel's
    offset change once per 64-sample oversampled sub-block; the cutoff glides. */
class DualFilterfProc : public juce::dsp::ProcessorBase
{
public:
    /** The filter's controls for one host block, read and limited by the engine. */
    struct Controls
    {
        int type = 0;        ///< 0 SVF, 1 ladder, any other value runs no filter
        int ladderMode = 0;  ///< 0 low-pass, 1 band-pass, 2 high-pass
        int poles = 2;       ///< 0, 1, 2: 12, 18, 24 dB
        float cutoff = 1.0f; ///< position 0..1, the common offset included
        float resonance = 0.0f, morph = 0.0f, drive = 0.0f;
        float offset = 0.5f; ///< right channel offset 0..1, ±1 octave at the ends
        float smooth = 0.3f; ///< inside (0, 1)
    };

    DualFilterfProc() = default;

    /** Prepares both cores at the host rate, builds the tables, then restart(). Allocates.
        [message thread, before the filter runs] */
    void prepare (const juce::dsp::ProcessSpec& hostSpec) override;

    /** Filters an oversampled block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ramp lengths from the host rate, every ramp at its target, both cores cleared. The
        smoothed cutoff is kept. [audio thread] */
    void reset() override;

    /** As a freshly prepared filter: the cutoff glides up from the bottom, the ramps start from
        their initial values; then reset(). [audio thread] */
    void restart() noexcept;

    /** Takes the controls of this host block; a new ladder response clears the ladder once.
        [audio thread] */
    void updateParams (const Controls& controls) noexcept;

    /** The rate the sub-blocks run at, for the glide. [message thread, after prepare] */
    void setOversampledRate (float rate) noexcept { oversampledRate = rate; }

    /** What the display draws of this filter as of the last block. [audio thread] */
    DualDisplayFilter getDisplayValues (bool on) const noexcept;

    /** The ladder response (QoLadderFilter mode) of a ladder mode and pole setting: low-pass 0,
        3, 6, high-pass 1, 4, 7, band-pass 2 (12 dB) or 8; -1 outside the three modes and poles.
        [any thread] */
    static int ladderResponse (int ladderMode, int poles) noexcept;

    /** The SVF core's resonance r at a resonance position 0..1. [any thread, once prepared] */
    float mapReso (float position) const noexcept { return resoTable.processSample (position); }

    const QoMorphSvf& getSvf() const noexcept { return svf; }
    const QoLadderFilter<float>& getLadder() const noexcept { return ladder; }

private:
    void runSubBlock (juce::dsp::AudioBlock<float> sub) noexcept;

    juce::SharedResourcePointer<Scurve> curves;
    QoMorphSvf svf;
    QoLadderFilter<float> ladder;
    QoOverDrive drive;
    double hostRate = 44100.0;
    float oversampledRate = 44100.0f;
    int type = 0;
    int ladderMode = 0;
    Filter_SvfMapping::Controls ramps;
    float smoothingCoef = 1.0f;
    float resoPos = 0.0f;
    float shownMorph = 0.0f;
    juce::dsp::LookupTableTransform<float> cutoffTable;
    juce::dsp::LookupTableTransform<float> resoTable;
    static constexpr int subBlockLength = 64;
};
