#pragma once

#include "dsp/filters/NormBp.h"
#include "engine/fx/QoDlEngineBase.h"
#include "engine/fx/units/QoFilterDlDisplay.h"

/** The filter delay (FxId 6): the shared delay with a band-pass inside its loop, so every repeat
    is filtered again, and an output gain (−12 to +12 dB) on the wet signal. The band-pass's
    centre runs 50 Hz to 12 kHz (50 · 240^f), its Q 1.6 down to 0.05 as the width opens.

    Its panel's response travels through a display it owns: the audio thread posts the two
    positions when they change, and the message thread turns them into display coefficients in
    syncOwnParts(), which it writes into the unit's record with its ready flag. */
class QoFilterDlEngine : public QoDlEngineBase
{
public:
    /** [message thread] */
    QoFilterDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Builds the delay ring asked for and hands a new display response to the panel through
        the record. [message thread] */
    bool syncOwnParts() override;

    /** Centre frequency in Hz of the sound's band-pass for a frequency position. */
    static float centreHzFor (float position) noexcept { return std::exp (3.912023f + 5.480639f * position); }

private:
    static constexpr int coefficientChunk = 32;

    void prepareUnit (const juce::dsp::ProcessSpec& spec) override;
    void resetUnit() noexcept override;
    void shapeInput (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept override;
    void shapeWet (juce::dsp::AudioBlock<float> block) noexcept override;

    FilterDlData& filterRecord;
    FilterDlDisplaySnapshot posted;
    QoFilterDlDisplay display;
    NormBp bandPass;
    juce::dsp::Gain<float> outputGain;
    juce::dsp::LookupTableTransform<float> widthCurve;
};
