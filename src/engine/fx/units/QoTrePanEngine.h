#pragma once

#include "dsp/QoTrePan.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The tremolo-pan unit (FxId 14): each channel's level follows an LFO, the right channel's a
    set phase ahead, which turns the tremolo into an auto-pan; the depth is the core's wet
    proportion. Its LFO runs free or synced to one of nine divisions of the host tempo. After
    every block it raises the record's display flag for the waveform display. */
class QoTrePanEngine : public QoCoreFxUnit<QoTrePan, TrePanData, &FxDataHandler::trePan>
{
public:
    /** [message thread] */
    QoTrePanEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

private:
    void updateParams (int blockLength) noexcept override;
    void processCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    float rateHz (int blockLength) noexcept;

    /** The wet proportion of a depth control: x^0.75. */
    juce::dsp::LookupTableTransform<float> depthCurve;
    float startPosition = 0.0f;
};
