#pragma once

#include "safety/AudioSubject.h"

#include "dsp/AudioFifo.h"
#include "engine/fx/QoFxUnitFactory.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"

#include <cmath>
#include <memory>

// Each FX unit alone, outside the rack, set up as the FX rack sets up its units: built by the
// factory, lent the modulation block and the dry, work and gate copy scratch blocks, prepared
// with the rack's spec, run in place and then asked to update its display. Its record is moved
// as the decoder leaves it (plain fields), its sequencer track gated as the control-sequencer
// clock gates it, and a transport restart resets it as the rack resets its chain; the host
// plays on from there at a tempo that moves with the sweep (below the 10 bpm floor at its
// start), so tempo-synced units follow the host's position. A unit family adds its rows with
// one record-moving function per unit: makeUnit<id, move>.

namespace qosubject
{
using Block = juce::dsp::AudioBlock<float>;

/** The sequencer track the units are assigned to over part of the sweep. */
constexpr int gateTrack = 3;

/** Power and track as the rack's controls move them over the sweep: ungated and powered below
    0.6, gated by the track from there, and switched off from 0.85 on. */
template <typename Record>
void switchUnit (Record& record, float p) noexcept
{
    record.power = p < 0.85f;
    record.ctrlSeqTrack = p >= 0.6f ? gateTrack : 0;
}

/** Writes a unit's record for one automation position. */
using MoveRecord = void (*) (FxDataHandler&, float) noexcept;

/** One unit of the factory's table with its own data models, scope queue and blocks. */
class FxUnitSubject : public AudioSubject
{
public:
    FxUnitSubject (FxId idToUse, MoveRecord moveRecordToUse) : id (idToUse), moveRecord (moveRecordToUse) {}

    void prepare (double rate, int maxBlock) override
    {
        // The processor sizes the scope queue to hold one maximum block.
        scopeQueue = std::make_unique<AudioFifo> (maxBlock + 1);
        unit = QoFxUnitFactory().create (id, { filter, fx, mod, seq, *scopeQueue });
        jassert (unit != nullptr);

        for (auto* scratch : { &dry, &work, &gateCopy })
        {
            scratch->setSize (2, maxBlock);
            scratch->clear();
        }
        qosubject::fillModSignals (modSignals, maxBlock);

        Block modBlock (modSignals), dryBlock (dry);
        unit->setModSigBlk (modBlock);
        unit->setDryBlk (dryBlock);
        unit->setScratchBlocks (Block (work), Block (gateCopy));
        unit->prepare ({ rate, (juce::uint32) maxBlock, 2 });
        seq.power = true;
        sampleRate = rate;
    }

    void automate (float p) noexcept override
    {
        moveRecord (fx, p);
        seq.bpm = 5.0f + 200.0f * p;
        // The clock opens and closes the track at a different sample of each block.
        ++gateChanges;
        seq.trackGates[(size_t) gateTrack - 1].store ({ gateChanges % 2 == 0, (gateChanges * 37) % 300 - 1 });
    }

    void jumpTransport (double ppq) noexcept override
    {
        seq.ppqPosition = ppq;
        seq.isPlaying = true;
        unit->reset();
    }

    /** The rack's message-thread sync, which lets a unit build what it sizes off the audio
        thread. */
    void changeRack (int) override { unit->syncOwnParts(); }

    void process (Block block) noexcept override
    {
        // Nothing reads the scope's queue here, as while no display is open: it fills with the
        // first block and the scope drops whole blocks after that. (A display's read takes the
        // queue's resize lock, on the message thread.)
        unit->process (juce::dsp::ProcessContextReplacing<float> (block));
        unit->updateDispSig();
        seq.ppqPosition = seq.ppqPosition.load() + (double) block.getNumSamples() * seq.bpm.load() / (60.0 * sampleRate);
    }

private:
    const FxId id;
    const MoveRecord moveRecord;
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    std::unique_ptr<AudioFifo> scopeQueue;
    juce::AudioBuffer<float> dry, work, gateCopy, modSignals;
    std::unique_ptr<QoFxEngineBase> unit;
    int gateChanges = 0;
    double sampleRate = 44100.0;
};

template <FxId id, MoveRecord move>
std::unique_ptr<AudioSubject> makeUnit() { return std::make_unique<FxUnitSubject> (id, move); }
} // namespace qosubject
