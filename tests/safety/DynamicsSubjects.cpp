/*
 * Supplies two tables of test subjects for the dynamics effects. In the first, a move function
 * turns one sweep position into control values in the shared FxDataHandler, and makeUnit takes
 * that function as a template argument. In the second, an adapter owns a bare core: prepare sets
 * it up, automate maps the position to settings, process runs the block in place and jumpTransport
 * resets the core. engineSubjects() appends the first table to its rows and dspCoreSubjects() the
 * second.
 */
#include "safety/FxUnitSubject.h"

#include "dsp/QoCompressor.h"
#include "dsp/QoEnvShaper.h"
#include "dsp/QoGate.h"
#include "dsp/QoLimiter.h"

// The dynamics units' rows, each record moved over the sweep as its controls move, and their
// cores' rows, each core driven as its unit drives it.

namespace
{
using namespace qosubject;
using Context = juce::dsp::ProcessContextReplacing<float>;

void moveComp (FxDataHandler& fx, float p) noexcept
{
    // Bound by reference so the writes land in the handler; a plain auto would change only a copy.
    auto& record = fx.comp;
    switchUnit (record, p);
    // The last argument changes sign during the sweep: 0.4 at p = 0, zero at p = 0.4 and -0.6 at p
    // = 1.
    modulate (record.threshold, p, 1, 0.4f - p);
    modulate (record.ratio, sweep (p, 0.5f), 2, 0.3f);
    record.outGain.value = sweep (p, 0.2f);
    record.mix.value = sweep (p, 0.7f);
    record.attack = sweep (p, 0.1f);
    record.release = sweep (p, 0.6f);
    // Off at the low end and on above 0.3, so one full sweep covers both states.
    record.autoGain = p > 0.3f;
}

void moveGate (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.gate;
    switchUnit (record, p);
    modulate (record.threshold, p, 3, 0.5f - p);
    // The range crosses its last segment, down to −98 dB and silence.
    modulate (record.ratio, sweep (p, 0.45f), 4, 0.2f);
    record.attack = sweep (p, 0.3f);
    record.release = sweep (p, 0.8f);
}

void moveEnvShaper (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.envShaper;
    switchUnit (record, p);
    modulate (record.attack, p, 5, 0.3f);
    modulate (record.sustain, sweep (p, 0.5f), 6, -0.3f);
    record.mix.value = sweep (p, 0.4f);
}

void moveLimiter (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.limiter;
    switchUnit (record, p);
    modulate (record.threshold, p, 7, 0.2f);
    modulate (record.inGain, sweep (p, 0.5f), 8, 0.5f - p);
    record.release.value = sweep (p, 0.3f);
}

// The channel count is fixed at two. maxBlock must not be negative, since the cast would turn it
// into a huge unsigned size.
juce::dsp::ProcessSpec stereoSpec (double rate, int maxBlock) { return { rate, (juce::uint32) maxBlock, 2 }; }

/** The compressor core as its unit drives it: the law written before every block, the peaks
    read after it. */
class CompressorSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { core.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        // Decibels to linear gain: p runs from -60 dB to +6 dB, so p = 0.5 gives -27 dB, about
        // 0.045.
        core.setThreshold (std::pow (10.0f, (66.0f * p - 60.0f) / 20.0f));
        core.setRatio (1.0f + 9.0f * sweep (p, 0.5f));
        core.setAttackSeconds (0.001f + 0.5f * p);
        core.setReleaseSeconds (0.0085f + sweep (p, 0.3f));
    }
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override
    {
        core.process (Context (block));
        // Both getters still run on every block; ignoreUnused only discards what they return.
        juce::ignoreUnused (core.getInputPeak(), core.getGainPeak());
    }

private:
    QoCompressor core;
};

// Automation only stores two positions, and process derives all four settings from them before
// running the core. Several moves between blocks therefore collapse into the last one, and
// unchanged settings are written again.
class GateSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { core.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override { threshold = p; range = sweep (p, 0.45f); }
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override
    {
        // Position 0.5 gives -30 dB, a linear gain of about 0.032; position 1 gives 0 dB, a gain
        // of 1.
        core.setThreshold (std::pow (10.0f, (60.0f * threshold - 60.0f) / 20.0f));
        core.setRangeDecibels (core.rangeDecibelsAt (range));
        // Attack shares the threshold's position and release the range's, so neither time can be
        // moved alone. At 0.5 the attack is 500.5 ms.
        core.setAttackMs (1.0f + 999.0f * threshold);
        core.setReleaseMs (1.0f + 2999.0f * range);
        core.process (Context (block));
    }

private:
    QoGate core;
    // Mid-range values that apply if a block is processed before the first automate call.
    float threshold = 0.5f, range = 0.5f;
};

class EnvShaperSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override { core.prepare (stereoSpec (rate, maxBlock)); }
    void automate (float p) noexcept override
    {
        core.setAttackAmount (p);
        core.setSustainAmount (sweep (p, 0.5f));
    }
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override { core.process (Context (block)); }

private:
    QoEnvShaper core;
};

/** The limiter core with its unit's 2 ms look-ahead and attack. */
class LimiterSubject : public AudioSubject
{
public:
    void prepare (double rate, int maxBlock) override
    {
        core.prepare (stereoSpec (rate, maxBlock));
        // Seconds become whole samples, rounded down: 44100 Hz gives 88.2, so 88. The count
        // depends on the rate and must be set again on every prepare.
        core.setLookAhead ((int) std::floor (0.002 * rate));
        core.setAttackSeconds (0.002f);
    }
    void automate (float p) noexcept override
    {
        // Spans -6 dB to 0 dB; p = 0.5 gives -3 dB, about 0.71 linear.
        core.setThreshold (std::pow (10.0f, (6.0f * p - 6.0f) / 20.0f));
        core.setReleaseSeconds (0.0001f + 3.0f * sweep (p, 0.3f));
    }
    void jumpTransport (double) noexcept override { core.reset(); }
    void process (Block block) noexcept override { core.process (Context (block)); }

private:
    QoLimiter core;
};

// Gives the core rows one plain function per adapter type, each call building a new, independent
// subject. The adapter must be default-constructible.
template <typename Subject>
std::unique_ptr<AudioSubject> makeCore() { return std::make_unique<Subject>(); }
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& dynamicsSubjects()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<AudioSubjectRow> rows {
        { "QoCompEngine",      makeUnit<27, moveComp> },
        { "QoGateEngine",      makeUnit<28, moveGate> },
        { "QoEnvShaperEngine", makeUnit<29, moveEnvShaper> },
        { "QoLimiterEngine",   makeUnit<30, moveLimiter> },
    };
    return rows;
}

const std::vector<AudioSubjectRow>& dynamicsCoreSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoCompressor", makeCore<CompressorSubject> },
        { "QoGate",       makeCore<GateSubject> },
        { "QoEnvShaper",  makeCore<EnvShaperSubject> },
        { "QoLimiter",    makeCore<LimiterSubject> },
    };
    return rows;
}
} // namespace qosubject
