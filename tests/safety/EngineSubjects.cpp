#include "safety/AudioSubject.h"

#include "engine/mod/CtrlSeq_Engine.h"
#include "engine/mod/QoVorbel4_ModEngineHandler.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"
#include "processor/CtrlSeqClock.h"

#include <array>

namespace
{
using qosubject::AudioSubject;
using Block = juce::dsp::AudioBlock<float>;

/** The modulation rack over its 56-channel block, bound to a modulation tree as the processor
    binds it, holding every modulator the factory can build. Its controls are tree properties
    (message thread), so rack changes carry them: the order and the rack power. */
class ModRackSubject : public AudioSubject
{
public:
    ModRackSubject()
    {
        mod.bindToTree (modTree);
    }

    void prepare (double rate, int maxBlock) override
    {
        modSignals.setSize (modids::count, maxBlock);
        modSignals.clear();
        rack.setModSigBlk (Block (modSignals));
        rack.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        changeRack (0);
    }

    void automate (float) noexcept override {}
    void jumpTransport (double) noexcept override { rack.loopBackToStart(); }
    void process (Block block) noexcept override { rack.process (juce::dsp::ProcessContextReplacing<float> (block)); }

    /** Variant 0 holds every slot in ModId order; later variants reverse it, drop every other
        slot or switch the rack off in turn. */
    void changeRack (int variant) override
    {
        juce::String text ("MOD:");
        for (int i = 0; i < modids::count; ++i)
        {
            const auto id = variant % 3 == 1 ? modids::count - 1 - i : i;
            if (variant % 3 == 2 && id % 2 == 1)
                continue;
            text << (id + 1) * 10 + 1 << " ";
        }
        modTree.setProperty ("M_Z0_a0", variant % 4 == 3 ? 0.0 : 1.0, nullptr);
        modTree.setProperty ("M_Z0_b0", text.trimEnd(), nullptr);
        rack.syncToRackOrder();
    }

private:
    juce::ValueTree modTree { "modmain" };
    ModDataHandler mod;
    GateCtrlSeqData seq;
    QoVorbel4_ModEngineHandler rack { mod, seq };
    juce::AudioBuffer<float> modSignals;
};

/** The control sequencer's clock as the processor runs it at the top of every block: powered,
    tempo-synced, the transport playing, with a pattern of gate blocks on every track. Its host
    parameters are automated; its patterns are edited as rack changes. */
class CtrlSeqClockSubject : public AudioSubject
{
public:
    CtrlSeqClockSubject()
    {
        seq.bindToTree (seqTree);
        for (const auto* id : { "S_g0", "S_b0", "S_c0", "S_d0", "S_e0", "S_f0", "S_h0", "S_i0" })
            paramIds.add (id);
    }

    void prepare (double rate, int maxBlock) override
    {
        engine.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        seq.setParamVal (paramIds[0], 1.0f);
        seq.isPlaying = true;
        seq.ppqPosition = 0.0;
        changeRack (0);
    }

    void automate (float p) noexcept override
    {
        seq.setParamVal (paramIds[2], (float) ((int) (p * 3.0f) % 3));  // clock type
        seq.setParamVal (paramIds[3], 8.0f + 5.0f * p);                  // division
        seq.setParamVal (paramIds[5], 2.0f * p - 1.0f);                  // shuffle
        seq.setParamVal (paramIds[7], (float) ((int) (p * 12.0f) % 2));  // pattern 1 or 2
        seq.bpm = 60.0f + 120.0f * p;
    }

    void jumpTransport (double ppq) noexcept override { seq.ppqPosition = ppq; }

    void process (Block block) noexcept override
    {
        const auto n = (int) block.getNumSamples();
        clock.advance (n);
        // The processor moves the host position on by the block it just ran.
        seq.ppqPosition = seq.ppqPosition.load() + n * (double) seq.bpm.load() / (60.0 * engine.sampleRate);
    }

    /** Writes a gate block on every track of patterns 1 and 2, each variant a different rhythm. */
    void changeRack (int variant) override
    {
        for (int pattern = 0; pattern < 2; ++pattern)
        {
            auto node = seqTree.getOrCreateChildWithName (GateCtrlSeqData::gridPatternName + juce::String (pattern + 1), nullptr);
            node.removeAllProperties (nullptr);
            for (int track = 0; track < 16; ++track)
                node.setProperty ("b" + juce::String (track), juce::String (track) + "_" + juce::String ((track + variant) % 16) + "_"
                                      + juce::String (1 + (variant + pattern) % 4), nullptr);
        }
        seq.recallAllPatternData();
    }

private:
    juce::ValueTree seqTree { "trigseq" };
    GateCtrlSeqData seq;
    CtrlSeq_Engine engine { seq };
    CtrlSeqClock clock { engine, seq };
    juce::StringArray paramIds;
};

template <typename Subject>
std::unique_ptr<AudioSubject> makeEngine() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& engineSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoVorbel4_ModEngineHandler", makeEngine<ModRackSubject> },
        { "CtrlSeq_Engine + CtrlSeqClock", makeEngine<CtrlSeqClockSubject> },
    };
    return rows;
}
} // namespace qosubject
