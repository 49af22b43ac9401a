#include "safety/FxUnitSubject.h"

#include "dsp/Hilbert.h"
#include "dsp/QoFreqShifter.h"
#include "dsp/QoRingMod.h"

// The pitch, frequency and ring shifters' rows. The cores run as their units run them, the
// controls written before each block; the units have their record moved over the sweep as
// their controls move.

namespace
{
using namespace qosubject;
using Context = juce::dsp::ProcessContextReplacing<float>;

juce::dsp::ProcessSpec stereoSpec (double rate, int maxBlock) { return { rate, (juce::uint32) maxBlock, 2 }; }

/** The Hilbert pair as the shifters run it: the real and imaginary copies into blocks sized
    for the maximum block, the block itself left holding the imaginary copy. */
class HilbertSubject : public AudioSubject
{
public:
    void prepare (double, int maxBlock) override
    {
        real.setSize (2, maxBlock);
        imag.setSize (2, maxBlock);
    }
    void automate (float) noexcept override {}
    void jumpTransport (double) noexcept override { hilbert.reset(); }
    void process (Block block) noexcept override
    {
        auto realBlock = Block (real).getSubBlock (0, block.getNumSamples());
        auto imagBlock = Block (imag).getSubBlock (0, block.getNumSamples());
        hilbert.processBlock (block, realBlock, imagBlock, (int) block.getNumSamples());
    }

private:
    Hilbert hilbert;
    juce::AudioBuffer<float> real, imag;
};

/** The frequency shifter core: shift, fine, spread (resting at its middle over the first
    third of the sweep) and sideband moved; reset with its owner. */
class FreqShifterSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { shifter.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        shifter.setCoarseTarget (p);
        shifter.setFineTarget (sweep (p, 0.3f));
        shifter.setSpreadTarget (p < 0.3f ? 0.5f : sweep (p, 0.6f));
        shifter.setSideband (sweep (p, 0.8f));
    }
    void jumpTransport (double) noexcept override { shifter.reset(); }
    void process (Block block) noexcept override { shifter.process (Context (block)); }

private:
    QoFreqShifter shifter;
};

/** The ring modulator core: carrier and offset (through its dead zone) moved; reset with its
    owner. */
class RingModSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { ring.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        ring.setCarrierTarget (p);
        ring.setOffsetTarget (ring.offsetHzFor (sweep (p, 0.5f)));
    }
    void jumpTransport (double) noexcept override { ring.reset(); }
    void process (Block block) noexcept override { ring.process (Context (block)); }

private:
    QoRingMod ring;
};

void movePitchShifter (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.pchShifter;
    switchUnit (record, p);
    modulate (record.semitones, 24.0f * p - 12.0f, 1, 0.3f);
    record.cents.value = sweep (p, 0.3f);
    modulate (record.grainSize, sweep (p, 0.6f), 2, 0.2f - p);
    record.mix.value = sweep (p, 0.5f);
}

void moveFreqShifter (FxDataHandler& fx, float p) noexcept
{
    // By letter: shiftFreq "c" frequency, lrOffset "d" fine, sideband "e" left-right offset,
    // shiftMix "g" sideband.
    auto& record = fx.freqShifter;
    switchUnit (record, p);
    modulate (record.shiftFreq, p, 1, 0.3f);
    record.lrOffset.value = sweep (p, 0.2f);
    record.sideband.value = p < 0.3f ? 0.5f : sweep (p, 0.5f);
    modulate (record.shiftMix, sweep (p, 0.7f), 3, 0.2f);
    record.mix.value = sweep (p, 0.4f);
}

void moveRingMod (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.ringMod;
    switchUnit (record, p);
    modulate (record.modFreq, p, 1, 0.3f);
    record.lrOffset.value = sweep (p, 0.4f);
    modulate (record.mix, sweep (p, 0.1f), 2, 0.2f);
}

template <typename Subject>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& shifterCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "Hilbert",       makeCore<HilbertSubject> },
        { "QoFreqShifter", makeCore<FreqShifterSubject> },
        { "QoRingMod",     makeCore<RingModSubject> },
    };
    return rows;
}

const std::vector<AudioSubjectRow>& shifterSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoPchShifterEngine",  makeUnit<25, movePitchShifter> },
        { "QoFreqShifterEngine", makeUnit<26, moveFreqShifter> },
        { "QoRingModEngine",     makeUnit<42, moveRingMod> },
    };
    return rows;
}
} // namespace qosubject
