#pragma once

#include <juce_core/juce_core.h>

/** The tremolo-pan used with the real pointer in the hosted editor, inserted through the rack's
    add menu: synced to a 120 BPM transport at its default "1/4", the output level of a steady
    sine swings twice a second; its "sync" toggle clicked off, at the free rate the panel reads
    (1.89 Hz); its Rate dragged up, faster. The level envelope's period is measured on the
    plug-in's output. Then power off hides the waveform display, power on shows it, and "Tri"
    clicked, it redraws while audio runs.
    Needs a display. [message thread] */
namespace EditorTrePanScenario
{
/** qo_host trepan <bundle> [--out editor.png]; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorTrePanScenario
