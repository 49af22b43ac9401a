/*
 * Feeds the sweeping display from one unit's record. pollLevel gives no level until the phase
 * first moves, then repeats the last value while it rests.
 */
#include "gui/mod/SahDispPanel.h"

SahDispPanel::SahDispPanel (int index, ModDataHandler& d)
    : ModSweepDispPanel (QoVorbel4_ColorTheme::rndColour),
      unitIndex (juce::jlimit (0, (int) d.rnd.size() - 1, index)),
      data (d)
{
}

const RndData& SahDispPanel::record() const noexcept
{
    return data.rnd[(size_t) unitIndex];
}

bool SahDispPanel::showsCentreLine() const
{
    return record().bipolar;
}

std::optional<float> SahDispPanel::pollLevel()
{
    const auto& r = record();
    if (r.bipolar != lastBipolar)
    {
        lastBipolar = r.bipolar;
        updateBgPath();
    }

    const auto phase = r.dispPhase.load (std::memory_order_relaxed);
    if (phase != lastPhase)
    {
        value = r.dispValue.load (std::memory_order_relaxed);
        // Never stored as 0, so a phase that returns to 0 and rests there still has its value read
        // at each poll.
        lastPhase = phase < 1.0e-8f ? 1.0e-8f : juce::jmin (phase, 1.0f);
        traced = true;
    }
    return traced ? std::optional<float> (value) : std::nullopt;
}
