#include "safety/FxUnitSubject.h"

#include "engine/filter/Filter_FormantEngine.h"
#include "engine/filter/Filter_ResonatorEngine.h"

// The formant and resonator filter engines alone, as the filter section runs them, and the
// vowel unit. Their controls are moved as the decoders leave them (plain fields), some of them
// also following modulation sources.

namespace
{
using namespace qosubject;

/** An engine of the filter section alone, as the section runs it: lent the modulation block,
    prepared, run on the section's wet block and reset when the transport restarts. The host
    plays, and the processor moves its position on by every block it runs. Subjects say how
    they move the engine's controls. */
template <typename Engine, typename Display>
class FilterEngineSubject : public AudioSubject
{
public:
    void prepare (double rateToUse, int maxBlock) override
    {
        rate = rateToUse;
        fillModSignals (modSignals, maxBlock);
        engine.setModSigBlk (Block (modSignals));
        engine.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        seq.isPlaying = true;
        seq.ppqPosition = 0.0;
    }

    void jumpTransport (double ppq) noexcept override
    {
        seq.ppqPosition = ppq;
        engine.reset();
    }

    void process (Block block) noexcept override
    {
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        seq.ppqPosition = seq.ppqPosition.load() + (double) block.getNumSamples() * (double) seq.bpm.load() / (60.0 * rate);
    }

protected:
    FilterEngineData filter;
    FxDataHandler fx;
    ModDataHandler mod;
    GateCtrlSeqData seq;
    juce::AudioBuffer<float> modSignals;
    double rate = 48000.0;
    Display display;
    Engine engine { filter, mod, fx, seq, display };
};

/** The formant engine: vowels, morphs and voices of the four units, the XY position, resonance,
    glide and gain moved; the rotary motion switched on, reversed, synced and sped up over the
    sweep. Unit 0's vowel, the position and the rotary controls also follow sources. */
class FormantEngineSubject : public FilterEngineSubject<Filter_FormantEngine, Filter_FormantDisplay>
{
public:
    void automate (float p) noexcept override
    {
        auto& data = filter;
        for (size_t u = 0; u < data.formantUnits.size(); ++u)
        {
            auto& unit = data.formantUnits[u];
            unit.vowel.value = 4.0f * sweep (p, 0.25f * (float) u);
            unit.morphOn = (int) (p * 7.0f + (float) u) % 2 == 1;
            unit.morph.value = sweep (p, 0.1f * (float) u);
            unit.morphVowels = { (int) (p * 5.0f), 4 - (int) (p * 5.0f), (int) u };
            unit.vowelMode = (int) (p * 3.0f + (float) u) % 3;
        }
        modulate (data.formantUnits[0].vowel, 4.0f * p, 1, 0.5f - p);
        modulate (data.formantX, p, 2, 0.3f);
        modulate (data.formantY, sweep (p, 0.5f), 3, -0.3f);
        data.formantQ.value = sweep (p, 0.2f);
        data.formantSmooth.value = sweep (p, 0.7f);
        data.formantGain.value = sweep (p, 0.4f);

        data.rotaryOn = p > 0.2f;
        data.rotaryDir = (int) (p * 10.0f) % 2;
        data.rotarySync = p > 0.5f;
        data.rotaryClockType = (int) (p * 9.0f) % 3;
        data.rotarySyncSpeed.value = 13.0f * p;
        modulate (data.rotarySpeed, p, 4, p > 0.7f ? 0.4f : 0.0f);
        modulate (data.rotaryWidth, sweep (p, 0.3f), 5, p > 0.4f ? -0.5f : 0.0f);
        seq.bpm = 60.0f + 120.0f * p;
    }
};

/** The resonator engine: the five resonators switched, tuned and placed, the input filter,
    decay, colour and gain moved; the note sequencer switched on with every size, speed, clock
    and direction over the sweep, its steps rewritten. The root, one interval and the decay
    also follow sources. */
class ResonatorEngineSubject : public FilterEngineSubject<Filter_ResonatorEngine, Filter_ResonatorDisplay>
{
public:
    void automate (float p) noexcept override
    {
        auto& data = filter;
        for (size_t u = 0; u < data.resonatorUnits.size(); ++u)
        {
            auto& unit = data.resonatorUnits[u];
            unit.power = (int) (p * 11.0f + (float) u) % 4 != 0;
            unit.pitch.value = u == 0 ? 72.0f * p : 48.0f * sweep (p, 0.2f * (float) u);
            unit.fine.value = sweep (p, 0.15f * (float) u);
            unit.pan.value = sweep (p, 0.3f * (float) u);
            unit.gain.value = sweep (p, 0.1f * (float) u);
        }
        modulate (data.resonatorUnits[0].pitch, 72.0f * p, 1, 0.5f - p);
        modulate (data.resonatorUnits[2].pitch, 48.0f * p, 2, 0.4f);
        modulate (data.resonatorDecay, p, 3, -0.3f);
        data.inputFilterOn = p > 0.3f;
        data.inputFilterType = (int) (p * 9.0f) % 3;
        data.resonatorFreq.value = sweep (p, 0.6f);
        data.resonatorColor.value = sweep (p, 0.4f);
        data.resonatorGain.value = sweep (p, 0.8f);

        data.seqPower = p > 0.1f;
        data.seqSize = (int) (p * 16.0f) % 16;
        data.seqSpeed = 8 + (int) (p * 6.0f);
        data.seqClockType = (int) (p * 7.0f) % 3;
        data.seqDir = (int) (p * 15.0f) % 5;
        for (size_t s = 0; s < data.seqSteps.size(); ++s)
            data.seqSteps[s] = (int) (24.0f * sweep (p, 0.07f * (float) s)) - 12;
        seq.bpm = 60.0f + 120.0f * p;
    }
};

void moveVowel (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.formant;
    switchUnit (record, p);
    modulate (record.vowel, 4.0f * p, 1, 0.5f - p);
    modulate (record.morph, sweep (p, 0.3f), 2, 0.2f);
    record.morphOn = (int) (p * 8.0f) % 2 == 1;
    record.morphVowel1 = (int) (p * 5.0f);
    record.morphVowel2 = 4 - (int) (p * 5.0f);
    record.morphVowel3 = (int) (p * 15.0f) % 5;
    record.vowelMode = (int) (p * 6.0f) % 3;
    record.smooth.value = sweep (p, 0.5f);
    record.outGain.value = sweep (p, 0.2f);
    record.mix.value = sweep (p, 0.7f);
}

template <typename Subject>
std::unique_ptr<AudioSubject> makeEngine() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& formantResonatorSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "Filter_FormantEngine",   makeEngine<FormantEngineSubject> },
        { "Filter_ResonatorEngine", makeEngine<ResonatorEngineSubject> },
        { "QoVowelEngine",          makeUnit<18, moveVowel> },
    };
    return rows;
}
} // namespace qosubject
