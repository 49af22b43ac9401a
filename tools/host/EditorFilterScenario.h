#pragma once

#include <juce_core/juce_core.h>

/** The filter section in the editor of a hosted bundle, driven with the real pointer: a state
    stored with the dual filter type opens on the dual page, and filter 1's handle dragged to the
    display's top-left corner makes the host see "Dual F1 Cutoff" 0 and "Dual F1 Reso" 1, while
    the same drag with the right button changes nothing. Then a state with the crossover type
    opens on the crossover page, and the LOW band's "M" clicked mutes the low band of the next
    render (150 Hz falls by more than 15 dB, 8 kHz stays); a state with the formant type opens on
    the formant page, whose pad point dragged to the top-left makes "Formant X" 0 and "Formant Y"
    1, while right-button and Ctrl drags change nothing; last a state with the resonator type
    opens on the resonator page, and unit 1's "Note" dragged up raises "Resonator Ptch1". With
    "--out file" it saves the editor
    as opened to a PNG. Prints what it found; returns the exit code. Needs an X display.
    [message thread] */
namespace EditorFilterScenario
{
int run (const juce::StringArray& args);
} // namespace EditorFilterScenario
