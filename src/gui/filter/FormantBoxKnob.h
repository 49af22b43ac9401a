#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/widgets/QoModulatableKnob.h"

/** The formant editor's modulatable number boxes: a framed value box with its two modulation
    slots, below it or at its right. [message thread] */
namespace FormantBoxKnob
{
struct Look
{
    juce::Colour background, text, thumb, boxBackground;
    double fontSize;
    int slotsBeside;
    float slotSize;
    const char* tooltip;
};

/** Made visible in parent, unnamed, in the given colours with slot outlines theme colour 13,
    laid out as a number box with two slots, drawn by laf with the up-down cursor, outline
    0xff707070, "Medium" at the look's size, the theme's velocity offset and the tooltip. */
void setUp (juce::Component& parent, QoModulatableKnob&, const QoVorbel4_ColorTheme&, juce::LookAndFeel& laf,
            const Look&);
} // namespace FormantBoxKnob
