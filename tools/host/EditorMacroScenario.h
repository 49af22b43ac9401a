#pragma once

#include <juce_core/juce_core.h>

/** Macro 1, math 1 and gate sequencer 1 in a real host window, driven with the real pointer,
    each in turn the source of the SVF low-pass's cutoff: turning the macro knob down shuts the
    rendered 8 kHz band and up opens it; "Button" on the macro's selector shows the macro button,
    whose press and release move the host's "Macro Button1" to 1 and back to 0 (momentary until
    told otherwise); math 1 (passing macro 1), then the gate sequencer (all steps on), dragged
    from their drag items onto the cutoff's slot become its source, and the band follows them.
    [message thread] */
namespace EditorMacroScenario
{
/** qo_host macro <bundle>: returns the process exit code. Needs a display. */
int run (const juce::StringArray& args);
} // namespace EditorMacroScenario
