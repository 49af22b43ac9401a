#include "safety/FilterEngineSubject.h"
#include "safety/FxUnitSubject.h"

#include "engine/filter/Filter_DualEngine.h"
#include "engine/filter/Filter_ResoEngine.h"
#include "engine/filter/Filter_XoverEngine.h"

#include <vector>

// The 3BP, dual and crossover filter engines alone, as the filter section runs them: lent the
// modulation block, prepared, run on the section's wet block once per block and reset with the
// section. Their controls are automated as the decoder writes them (host parameters and tree
// properties alike), each at its own phase of the sweep, their choices stepped through; a few
// controls also follow a modulation source. The ladder unit's row follows the FX units' pattern.

namespace
{
using qosubject::AudioSubject;

/** A control moved over the sweep: its ID, and how many choices it steps through (0 for a
    continuous control, swept from 0 to 1). */
struct SweptControl
{
    const char* id;
    int choices = 0;
};

/** A filter engine whose controls are automated by their IDs, as the decoder writes host
    parameters and tree properties alike (the IDs made into strings once, so automating
    allocates nothing), each at its own phase of the sweep, its choices stepped through. The
    listed controls' first assignments read sources at signed depths. */
template <typename Engine, typename Display>
class SweptFilterEngineSubject : public qosubject::FilterEngineSubject<Engine, Display>
{
public:
    SweptFilterEngineSubject (std::initializer_list<SweptControl> controlsToMove, std::initializer_list<const char*> modulated)
    {
        for (const auto& control : controlsToMove)
        {
            ids.add (control.id);
            choices.push_back (control.choices);
        }
        for (const auto* id : modulated)
            modulatedIds.add (id);
    }

    void prepare (double rateToUse, int maxBlock) override
    {
        Base::prepare (rateToUse, maxBlock);
        int source = 1;
        for (const auto& id : modulatedIds)
        {
            this->filter.setParamVal (id.dropLastCharacters (1) + "1", (float) source);
            this->filter.setParamVal (id.dropLastCharacters (1) + "2", source % 2 == 0 ? 0.4f : -0.3f);
            source += 5;
        }
    }

    void automate (float p) noexcept override
    {
        for (int i = 0; i < ids.size(); ++i)
        {
            const auto phase = std::fmod (p + 0.13f * (float) i, 1.0f);
            const auto count = choices[(size_t) i];
            this->filter.setParamVal (ids[i], count > 0 ? (float) ((int) (phase * 7.0f * (float) count) % count) : phase);
        }
        this->seq.bpm = 70.0f + 100.0f * p;
    }

private:
    using Base = qosubject::FilterEngineSubject<Engine, Display>;

    juce::StringArray ids, modulatedIds;
    std::vector<int> choices;
};

/** The crossover engine has no display; an empty one keeps the subject's shape. */
struct NoDisplay
{
};

class XoverEngine : public Filter_XoverEngine
{
public:
    XoverEngine (FilterEngineData& f, ModDataHandler& m, FxDataHandler& x, GateCtrlSeqData& s, NoDisplay&)
        : Filter_XoverEngine (f, m, x, s)
    {
    }
};

std::unique_ptr<AudioSubject> makeResoSubject()
{
    return std::make_unique<SweptFilterEngineSubject<Filter_ResoEngine, Filter_ResoDisplay>> (
        std::initializer_list<SweptControl> {
            { "A2_a0", 3 }, { "A2_b0" }, { "A2_c0" }, { "A2_d0" }, { "A2_e0" }, { "A2_f0" }, { "A2_g0" }, { "A2_h0", 2 },
            { "A2_i0", 3 }, { "A2_j0", 14 }, { "A2_k0" }, { "A2_m0" }, { "A2_n0", 2 }, { "A2_p0" }, { "A2_r0", 8 },
            { "A2_s0" }, { "A2_t0" }, { "A2_u0" }, { "A2_v0" }, { "A2_w0" }, { "A2_x0" }, { "A2_y0", 2 } },
        std::initializer_list<const char*> { "A2_b0", "A2_e0", "A2_k0", "A2_p0" });
}

std::unique_ptr<AudioSubject> makeDualSubject()
{
    return std::make_unique<SweptFilterEngineSubject<Filter_DualEngine, Filter_DualDisplay>> (
        std::initializer_list<SweptControl> {
            { "A3_a0", 2 }, { "A3_b0", 2 }, { "A3_c0", 3 }, { "A3_s0", 3 }, { "A3_d0" }, { "A3_e0" }, { "A3_f0" }, { "A3_g0" },
            { "A3_h0", 2 }, { "A3_i0", 2 }, { "A3_j0", 3 }, { "A3_t0", 3 }, { "A3_k0" }, { "A3_l0" }, { "A3_m0" }, { "A3_n0" },
            { "A3_o0" }, { "A3_p0" }, { "A3_q0", 2 }, { "A3_r0" } },
        std::initializer_list<const char*> { "A3_d0", "A3_l0", "A3_r0" });
}

std::unique_ptr<AudioSubject> makeXoverSubject()
{
    // The mute and solo buttons write back into the state tree, which this model is not bound to.
    return std::make_unique<SweptFilterEngineSubject<XoverEngine, NoDisplay>> (
        std::initializer_list<SweptControl> {
            { "A4_a0" }, { "A4_b0" }, { "A4_c0" }, { "A4_d0" }, { "A4_e0" }, { "A4_f0" }, { "A4_g0" }, { "A4_h0" },
            { "A4_i0" }, { "A4_j0" }, { "A4_k0" }, { "A4_l0" }, { "A4_m0" }, { "A4_n0" }, { "A4_o0" }, { "A4_p0" },
            { "A4_q0" }, { "A4_r0", 2 }, { "A4_s0", 2 }, { "A4_t0", 2 }, { "A4_r1", 2 }, { "A4_s1", 2 }, { "A4_t1", 2 } },
        std::initializer_list<const char*> { "A4_c0", "A4_i0", "A4_l0" });
}

void moveLadder (FxDataHandler& fx, float p) noexcept
{
    auto& record = fx.ladder;
    qosubject::switchUnit (record, p);
    qosubject::modulate (record.cutoff, p, 1, 0.5f - p);
    qosubject::modulate (record.resonance, qosubject::sweep (p, 0.3f), 4, 0.3f);
    record.drive.value = qosubject::sweep (p, 0.6f);
    record.filterMode = (int) (p * 12.0f) % 3;
    record.modeB = (int) (p * 5.0f);
    record.smooth = qosubject::sweep (p, 0.45f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& filterEngineSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "Filter_ResoEngine", makeResoSubject },
        { "Filter_DualEngine", makeDualSubject },
        { "Filter_XoverEngine", makeXoverSubject },
        { "QoLadderEngine", makeUnit<16, moveLadder> },
    };
    return rows;
}
} // namespace qosubject
