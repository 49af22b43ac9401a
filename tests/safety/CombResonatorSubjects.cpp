#include "safety/AudioSubject.h"

#include "dsp/FcractionalDelay.h"
#include "dsp/QoDualComb.h"
#include "dsp/QoPluckResonator2.h"

#include <cmath>

// The tuned-delay cores, each run the way its owners run it: tuning written between blocks,
// the delay memory read then written sample by sample.

namespace
{
using qosubject::AudioSubject;
using Block = juce::dsp::AudioBlock<float>;
using Context = juce::dsp::ProcessContextReplacing<float>;

/** The fractional delay as the dual comb reads it: both channels every sample, at a time that
    moves across the line's range. */
class FractionalDelaySubject : public AudioSubject
{
public:
    void prepare (double rate, int) override
    {
        line.rate = std::max ((float) rate, 1000.0f);
        line.makeDelayLineWithSec (QoDualComb::lineSeconds);
    }
    void automate (float p) noexcept override { seconds = 0.001f + 0.4f * p; }
    void jumpTransport (double) noexcept override { line.clear(); }
    void process (Block block) noexcept override
    {
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                auto& sample = block.getChannelPointer ((size_t) ch)[i];
                sample = line.readThenWrite (ch, ch == 0 ? seconds : 0.9f * seconds, sample);
            }
    }

private:
    FcractionalDelay<float> line;
    float seconds = 0.01f;
};

/** The dual comb as its unit runs it: tunings, ranges and the crossing switched over the sweep,
    feedback, tone, mix and gain moved; a transport restart resets it and starts the times at
    their set values. */
class DualCombSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        comb.prepare ({ rate, (juce::uint32) maxBlock, 2 });
        comb.snapDelayTimes();
    }
    void automate (float p) noexcept override
    {
        comb.tune1 = std::max (p, 0.00001f);
        comb.tune2 = std::max (std::fmod (p + 0.5f, 1.0f), 0.00001f);
        comb.range1 = p > 0.3f ? 1 : 0;
        comb.range2 = p > 0.6f ? 1 : 0;
        comb.crossFeedback = (int) (p * 10.0f) % 2 == 1;
        comb.setFeedback (p);
        comb.setTone (juce::jlimit (0.01f, 0.9f, 1.0f - p));
        comb.setWetMix (std::fmod (p + 0.2f, 1.0f));
        comb.setOutputGainDecibels (24.0f * p - 12.0f);
    }
    void jumpTransport (double) noexcept override
    {
        comb.reset();
        comb.snapDelayTimes();
    }
    void process (Block block) noexcept override { comb.process (Context (block)); }

private:
    QoDualComb comb;
};

/** The pluck resonator as the resonator engine and the resonator delay tune it: notes from far
    below to far above the audible range, decay and damping moved; reset with its owner. */
class PluckResonatorSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { resonator.prepare ({ rate, (juce::uint32) maxBlock, 2 }); }
    void automate (float p) noexcept override
    {
        resonator.setTuning ((int) (160.0f * p) - 40, 2.0f * p - 1.0f);
        resonator.setDecay (2.5f * p);
        resonator.setDamping (std::max (std::fmod (p + 0.3f, 1.0f), 1.0e-8f));
    }
    void jumpTransport (double) noexcept override { resonator.reset(); }
    void process (Block block) noexcept override { resonator.process (Context (block)); }

private:
    QoPluckResonator2 resonator;
};

template <typename Subject>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& combResonatorCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "FcractionalDelay",  makeCore<FractionalDelaySubject> },
        { "QoDualComb",        makeCore<DualCombSubject> },
        { "QoPluckResonator2", makeCore<PluckResonatorSubject> },
    };
    return rows;
}
} // namespace qosubject
