#include "safety/AudioSubject.h"

#include "dsp/AudioFifo.h"
#include "engine/filter/Filter_SvfEngine.h"
#include "engine/filter/QoVorbel4_AmpEngine.h"
#include "engine/fx/QoVorbel4_FxEngineHandler.h"
#include "engine/mod/CtrlSeq_Engine.h"
#include "engine/mod/QoVorbel4_ModEngineHandler.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "processor/CtrlSeqClock.h"
#include "support/RackOrderText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using qosubject::AudioSubject;
using qosubject::fillModSignals;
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
        auto ids = rackorder::idsUpTo (modids::count, variant % 3 == 1);
        if (variant % 3 == 2)
            ids.erase (std::remove_if (ids.begin(), ids.end(), [] (int id) { return id % 2 == 1; }), ids.end());
        modTree.setProperty ("M_Z0_a0", variant % 4 == 3 ? 0.0 : 1.0, nullptr);
        modTree.setProperty ("M_Z0_b0", rackorder::modOrderText (ids), nullptr);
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
    CtrlSeq_Engine engine;
    CtrlSeqClock clock { engine, seq };
    juce::StringArray paramIds;
};

/** The FX rack with every unit type it can build, the filter section among them, over the data
    models bound as the processor binds them. Filter controls are automated as host parameters;
    rack changes reorder, thin out and power the rack and switch the filter type, which the
    filter section follows on the message thread. */
class FxRackSubject : public AudioSubject
{
public:
    FxRackSubject()
    {
        fx.bindToFxTree (fxTree);
        filter.bindToTree (filterTree);
        for (const auto* id : { "A1_a0", "A1_b0", "A1_c0", "A1_d0", "A0_c0", "A0_f0", "A0_e0" })
            paramIds.add (id);
    }

    void prepare (double rate, int maxBlock) override
    {
        scopeQueue = std::make_unique<AudioFifo> (maxBlock + 1);
        rack = std::make_unique<QoVorbel4_FxEngineHandler> (filter, fx, mod, seq, *scopeQueue);
        modSignals.setSize (modids::count, maxBlock);
        modSignals.clear();
        rack->setModSigBlk (Block (modSignals));
        rack->prepare ({ rate, (juce::uint32) maxBlock, 2 });
        changeRack (0);
    }

    void automate (float p) noexcept override
    {
        for (int i = 0; i < paramIds.size() - 1; ++i)
            filter.setParamVal (paramIds[i], std::fmod (p + 0.17f * (float) i, 1.0f));
    }

    void jumpTransport (double) noexcept override { rack->reset(); }
    void process (Block block) noexcept override { rack->process (juce::dsp::ProcessContextReplacing<float> (block)); }

    /** Variant 0 holds every type in type order; later variants reverse it or keep every third
        type; every variant moves the filter to its next type. */
    void changeRack (int variant) override
    {
        auto ids = rackorder::idsUpTo (numFxTypes, variant % 3 == 1);
        if (variant % 3 == 2)
            ids.erase (std::remove_if (ids.begin(), ids.end(), [] (int id) { return id % 3 != 0; }), ids.end());
        filter.setParamVal (paramIds[paramIds.size() - 1], (float) (variant % 6));
        fxTree.setProperty ("F_Z0_b0", rackorder::fxOrderText (ids), nullptr);
        rack->syncToRackOrder();
    }

private:
    juce::ValueTree fxTree { "fxmain" }, filterTree { "filtermain" };
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    std::unique_ptr<AudioFifo> scopeQueue;
    std::unique_ptr<QoVorbel4_FxEngineHandler> rack;
    juce::AudioBuffer<float> modSignals;
    juce::StringArray paramIds;
};

/** The SVF engine alone, as the filter section runs it: lent the modulation block, prepared,
    run on the section's wet block once per block and reset with the section. Its controls are
    automated as host parameters through the filter model, its drive position and offset range
    stepped through their choices; cutoff and resonance also follow a modulation source. */
class SvfEngineSubject : public AudioSubject
{
public:
    SvfEngineSubject()
    {
        for (const auto* id : { "A1_a0", "A1_b0", "A1_c0", "A1_d0", "A1_e0", "A1_f0", "A1_g0", "A1_h0" })
            paramIds.add (id);
    }

    void prepare (double rate, int maxBlock) override
    {
        fillModSignals (modSignals, maxBlock);
        engine.setModSigBlk (Block (modSignals));
        engine.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        filter.setParamVal ("A1_a1", 1.0f);
        filter.setParamVal ("A1_a2", 0.5f);
        filter.setParamVal ("A1_b1", 2.0f);
        filter.setParamVal ("A1_b2", -0.3f);
    }

    void automate (float p) noexcept override
    {
        // Cutoff, resonance, morph, drive, offset and smooth, each at its own phase of the sweep.
        for (int i = 0; i < 6; ++i)
            filter.setParamVal (paramIds[i], std::fmod (p + 0.17f * (float) i, 1.0f));
        filter.setParamVal (paramIds[6], (float) ((int) (p * 10.0f) % 2));  // drive before or after
        filter.setParamVal (paramIds[7], (float) ((int) (p * 15.0f) % 3));  // ±1, ±2 or ±3 octaves
    }

    void jumpTransport (double) noexcept override { engine.reset(); }
    void process (Block block) noexcept override { engine.process (juce::dsp::ProcessContextReplacing<float> (block)); }

private:
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    Filter_SvfDisplay display;
    Filter_SvfEngine engine { filter, mod, fx, seq, display };
    juce::AudioBuffer<float> modSignals;
    juce::StringArray paramIds;
};

/** The filter section's output stage alone, as the section runs it after its engine: pan and
    level automated as host parameters, the pan also following a modulation source; reset with
    the section. */
class AmpEngineSubject : public AudioSubject
{
public:
    AmpEngineSubject()
    {
        for (const auto* id : { "A0_c0", "A0_d0" })
            paramIds.add (id);
    }

    void prepare (double rate, int maxBlock) override
    {
        fillModSignals (modSignals, maxBlock);
        amp.setModSigBlk (Block (modSignals));
        amp.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        filter.setParamVal ("A0_c1", 3.0f);
        filter.setParamVal ("A0_c2", 0.6f);
    }

    void automate (float p) noexcept override
    {
        filter.setParamVal (paramIds[0], p);
        filter.setParamVal (paramIds[1], std::fmod (p + 0.5f, 1.0f));
    }

    void jumpTransport (double) noexcept override { amp.reset(); }
    void process (Block block) noexcept override { amp.process (juce::dsp::ProcessContextReplacing<float> (block)); }

private:
    FilterEngineData filter;
    QoVorbel4_AmpEngine amp { filter };
    juce::AudioBuffer<float> modSignals;
    juce::StringArray paramIds;
};

template <typename Subject>
std::unique_ptr<AudioSubject> makeEngine() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
void fillModSignals (juce::AudioBuffer<float>& modSignals, int maxBlock)
{
    modSignals.setSize (modids::count, maxBlock);
    for (int ch = 0; ch < modids::count; ++ch)
        for (int i = 0; i < maxBlock; ++i)
            modSignals.setSample (ch, i, std::sin (0.01f * (float) (i + 97 * ch)));
}

const std::vector<AudioSubjectRow>& engineSubjects()
{
    static const auto rows = []
    {
        std::vector<AudioSubjectRow> all {
            { "QoVorbel4_ModEngineHandler", makeEngine<ModRackSubject> },
            { "QoVorbel4_FxEngineHandler + Filter_EngineHandler", makeEngine<FxRackSubject> },
            { "CtrlSeq_Engine + CtrlSeqClock", makeEngine<CtrlSeqClockSubject> },
            { "Filter_SvfEngine", makeEngine<SvfEngineSubject> },
            { "QoVorbel4_AmpEngine", makeEngine<AmpEngineSubject> },
        };
        // Each family's rows live in its own file.
        for (const auto* family : { &fxUnitSubjects(), &sequencedModulatorSubjects(), &modulatorSubjects(),
                                    &formantResonatorSubjects(), &eqSubjects(), &delaySubjects(),
                                    &filterEngineSubjects(), &dynamicsSubjects(), &modulationFxSubjects(),
                                    &reverbSubjects(), &distortionSubjects(), &timeFxSubjects(), &shifterSubjects() })
            all.insert (all.end(), family->begin(), family->end());
        return all;
    }();
    return rows;
}
} // namespace qosubject
