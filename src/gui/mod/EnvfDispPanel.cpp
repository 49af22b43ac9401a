/*
 * Supplies a sweeping trace with the current level of one envelope follower, chosen once at
 * construction.
 */
#include "gui/mod/EnvfDispPanel.h"

EnvfDispPanel::EnvfDispPanel (int index, ModDataHandler& d)
    : ModSweepDispPanel (QoVorbel4_ColorTheme::envfColour),
      unitIndex (juce::jlimit (0, (int) d.envf.size() - 1, index)),
      data (d)
{
}

std::optional<float> EnvfDispPanel::pollLevel()
{
    // Relaxed order is enough for one value on its own; it orders no other data.
    return data.envf[(size_t) unitIndex].dispLevel.load (std::memory_order_relaxed);
}
