/*
 * Sends the delay's input through a tuned resonator. For each block shapeInput adds modulation to
 * the four controls, sets tuning, decay and damping from them, and then processes in place.
 */
#include "engine/fx/units/QoResoDlEngine.h"

#include "model/QoNumeric.h"
#include "model/fx/FxDataHandler.h"

QoResoDlEngine::QoResoDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      resoRecord (fxDataToUse.resoDl)
{
}

void QoResoDlEngine::prepareUnit (const juce::dsp::ProcessSpec& newSpec)
{
    resonator.prepare (newSpec);
}

void QoResoDlEngine::shapeInput (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& r = resoRecord;
    if (! r.resoOn)
    {
        // Without the resonator the input goes on into the delay untouched.
        rearm = true;
        // The resonator stands still while off, so rearm has it cleared before its next use;
        // otherwise old ringing would return.
        return;
    }

    if (rearm)
    {
        resonator.reset();
        rearm = false;
    }

    // A MIDI note number (12 is C0); each unit of modulation moves four octaves.
    const auto note = qo::truncateToInt (12.0f + juce::jlimit (0.0f, 72.0f, r.resoNote.value) + 48.0f * modOf (r.resoNote, 0));
    const auto fine = r.resoFine.value + modOf (r.resoFine, 0);
    // Fine tuning is centred: 0 gives −0.5, 0.5 gives 0 and 1 gives +0.5.
    resonator.setTuning (note, fine < 1.0e-8f ? -0.5f : std::min (fine, 1.0f) - 0.5f);

    const auto decay = r.resoDecay.value + modOf (r.resoDecay, 0);
    // Scaled to stay above zero and reach 1 at most.
    resonator.setDecay (decay < 1.0e-8f ? 0.00000101f : std::min (decay, 1.0f) * 0.999999f + 0.000001f);

    const auto colour = r.resoColor.value + modOf (r.resoColor, 0);
    resonator.setDamping (colour < 1.0e-8f ? 1.0e-8f : std::min (colour, 1.0f));

    resonator.process (context);
}
