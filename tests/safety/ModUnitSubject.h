#pragma once

#include "safety/AudioSubject.h"

#include "engine/mod/QoModEngineFactory.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <memory>

// Each modulator engine alone, outside the rack, set up as the modulation rack sets up its
// engines: built by the factory for one ModId, lent the 56-channel modulation block (whose other
// channels carry moving sources for the engine's own modulated controls), prepared with the
// rack's spec, run on the audio block (read only) and then asked to update its display. Its
// record is moved as the decoder leaves it (plain fields), its sequencer track gated as the
// control-sequencer clock gates it, and a transport jump tells it the host moved back, as the
// rack does. A modulator type adds its rows with one record-moving function: makeModUnit<id, move>,
// and, for what the editor hands over on the message thread, an editing function: makeModUnit<id,
// move, edit>.

namespace qosubject
{
/** Writes a modulator's record (and whatever else of the model it reads) for one automation
    position; the first argument is the engine's index within its type. */
using MoveModRecord = void (*) (ModDataHandler&, int index, float position) noexcept;

/** Edits a modulator's model between blocks as the editor would, variant by variant; the first
    argument after the model is the engine's index within its type. [message thread] */
using EditModRecord = void (*) (ModDataHandler&, int index, int variant);

/** The sequencer track modulators are gated by over part of the sweep. */
constexpr int modGateTrack = 5;

class ModUnitSubject : public AudioSubject
{
public:
    ModUnitSubject (ModId idToUse, MoveModRecord moveToUse, EditModRecord editToUse = nullptr)
        : id (idToUse), move (moveToUse), edit (editToUse)
    {
    }

    void prepare (double rate, int maxBlock) override
    {
        engine = QoModEngineFactory().create (id, mod, seq);
        jassert (engine != nullptr);
        fillModSignals (modSignals, maxBlock);
        engine->setModSigBlk (juce::dsp::AudioBlock<float> (modSignals));
        engine->prepare ({ rate, (juce::uint32) maxBlock, 2 });
        seq.power = true;
        index = id - QoModEngineFactory::findRow (id)->firstModId;
    }

    void automate (float p) noexcept override
    {
        move (mod, index, p);
        ++gateChanges;
        seq.trackGates[(size_t) modGateTrack - 1].store ({ gateChanges % 2 == 0, (gateChanges * 41) % 300 - 1 });
    }

    void jumpTransport (double) noexcept override { engine->loopBackToStart(); }

    void changeRack (int variant) override
    {
        if (edit != nullptr)
            edit (mod, index, variant);
    }

    void process (juce::dsp::AudioBlock<float> block) noexcept override
    {
        engine->process (juce::dsp::ProcessContextReplacing<float> (block));
        engine->updateDispSig();
    }

private:
    const ModId id;
    const MoveModRecord move;
    const EditModRecord edit;
    int index = 0;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> modSignals;
    std::unique_ptr<QoModEngineBase> engine;
    int gateChanges = 0;
};

template <ModId id, MoveModRecord move, EditModRecord edit = nullptr>
std::unique_ptr<AudioSubject> makeModUnit() { return std::make_unique<ModUnitSubject> (id, move, edit); }
} // namespace qosubject
