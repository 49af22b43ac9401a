#pragma once

#include "gui/widgets/QoModulatableKnob.h"

/** Two rows of modulatable knobs under their captions, as the vibrato and dual comb panels lay
    them out: row 1 takes 0.492 of the height, row 2 as much at most, the leftover lies between
    the rows; row 1's captions leave a gap of 0.1 of their height (1 to 8 pixels) above the knobs.
    Knob k stands in row k / columns, column k % columns. [message thread] */
namespace FxKnobGrid
{
void layOut (juce::Label* captions, QoModulatableKnob* knobs, int columns, int x0, int columnWidth, int spacing,
             int top, int height);
} // namespace FxKnobGrid
