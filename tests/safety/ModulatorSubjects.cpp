#include "safety/ModUnitSubject.h"

// The rows of the LFO, random, envelope-follower, XY, macro and math modulators: each unit's
// record moved over the sweep as its controls move, its modulatable controls also following
// sources of the modulation block.

namespace
{
using namespace qosubject;

void moveLfo (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.lfo[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.waveform = (int) (p * 23.0f) % 8;
    record.phi = sweep (p, 0.1f) < 0.5f;
    record.exp = sweep (p, 0.2f) < 0.5f;
    record.sat = sweep (p, 0.4f) < 0.5f;
    record.bipolar = sweep (p, 0.7f) < 0.5f;
    modulate (record.phase, p, 9, 0.5f);
    modulate (record.offset, sweep (p, 0.5f), 10, -0.4f);
    modulate (record.smooth, sweep (p, 0.25f), 11, 0.3f);
    modulate (record.level, sweep (p, 0.75f), 12, 0.6f);
}

void moveRnd (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.rnd[(size_t) index];
    switchModulator (record, p);
    moveRate (record, p);
    record.bipolar = sweep (p, 0.7f) < 0.5f;
    record.linear = sweep (p, 0.2f) < 0.5f;
    modulate (record.smooth, sweep (p, 0.25f), 3, 0.3f);
    modulate (record.output, sweep (p, 0.75f), 4, -0.6f);
}

void moveEnvf (ModDataHandler& mod, int index, float p) noexcept
{
    // The side-chain alternates with the input; the subject has no side-chain audio.
    auto& record = mod.envf[(size_t) index];
    switchModulator (record, p);
    record.extInput = sweep (p, 0.4f) < 0.3f;
    modulate (record.inGain, p, 2, 0.5f);
    modulate (record.rise, sweep (p, 0.3f), 3, 0.4f);
    modulate (record.fall, sweep (p, 0.6f), 4, -0.4f);
    modulate (record.delay, sweep (p, 0.8f), 5, 0.7f);
}

void moveXy (ModDataHandler& mod, int index, float p) noexcept
{
    auto& record = mod.xy[(size_t) index];
    switchModulator (record, p);
    modulate (record.x, p, 2, 0.7f);
    modulate (record.y, sweep (p, 0.5f), 3, -0.7f);
}

void moveMacro (ModDataHandler& mod, int index, float p) noexcept
{
    // The group shows none to four macros; each macro in turn knob, button or another mode.
    const auto first = 4 * index;
    mod.macros[(size_t) first].shownCount = (int) (p * 11.0f) % 5 - 1;
    mod.macros[(size_t) first].gateTrack = p >= 0.6f ? modGateTrack : 0;
    for (int k = 0; k < 4; ++k)
    {
        auto& macro = mod.macros[(size_t) (first + k)];
        macro.on = sweep (p, 0.2f * (float) k) < 0.85f;
        macro.bipolar = sweep (p, 0.3f * (float) k) < 0.5f;
        macro.mode = (int) (p * 7.0f + (float) k) % 3;
        modulate (macro.knob, sweep (p, 0.1f * (float) k), 20 + k, 0.5f);
        modulate (macro.button, sweep (p, 0.4f + 0.1f * (float) k), 24 + k, -0.5f);
    }
}

void moveMath (ModDataHandler& mod, int index, float p) noexcept
{
    // Sources over every number the record can hold, beyond the last channel included.
    auto& record = mod.math[(size_t) index];
    switchModulator (record, p);
    record.source1 = (int) (p * 61.0f);
    record.source2 = (int) (sweep (p, 0.3f) * 61.0f);
    record.source3 = (int) (sweep (p, 0.7f) * 61.0f);
    record.op2 = (int) (p * 8.0f) % 4;
    record.op3 = (int) (p * 13.0f) % 4;
    record.level1 = 2.0f * p;
    record.level2 = sweep (p, 0.5f);
    record.level3 = 1.0f - p;
    record.smooth.value = sweep (p, 0.25f);
    record.level.value = sweep (p, 0.6f);
}
} // namespace

namespace qosubject
{
const std::vector<AudioSubjectRow>& modulatorSubjects()
{
    static const std::vector<AudioSubjectRow> rows {
        { "QoLfoEngine",   makeModUnit<3, moveLfo> },
        { "QoRndEngine",   makeModUnit<9, moveRnd> },
        { "QoEnvfEngine",  makeModUnit<14, moveEnvf> },
        { "QoXyEngine",    makeModUnit<17, moveXy> },
        { "QoMacroEngine", makeModUnit<41, moveMacro> },
        { "QoMathEngine",  makeModUnit<52, moveMath> },
    };
    return rows;
}
} // namespace qosubject
