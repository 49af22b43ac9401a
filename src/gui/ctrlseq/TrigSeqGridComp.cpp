/*
 * Reads theme colour 38 for the block's shades and passes its track, first step and length to the
 * grid on each hit test, whatever the point given.
 */
#include "gui/ctrlseq/TrigSeqGridComp.h"

#include "gui/ctrlseq/TrigSeqGridPanel.h"

namespace
{
juce::Colour blockColour()
{
    return juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[38];
}
} // namespace

TrigSeqGridComp::TrigSeqGridComp (int t, int s, int l, TrigSeqGridPanel& g)
    : TrigSeqBlockShape (4.0f, blockColour().brighter (0.1f), blockColour().darker (0.9f)),
      track (t), firstStep (s), length (l), grid (g)
{
}

TrigSeqGridComp::~TrigSeqGridComp() = default;

bool TrigSeqGridComp::hitTest (int, int)
{
    grid.setHoveredBlock (track, firstStep, length);
    return false;
}
