#pragma once

#include <juce_core/juce_core.h>

/** The trigger envelope and the tape stop used with the real pointer in the hosted editor, each
    inserted through the rack's add menu: at Mix 100 % the trigger envelope is silent until a
    press on its trigger lets one envelope through, and dragging Mix to 0 % brings the input back;
    a click on the tape stop's Pause silences it within its stop time. Measured on the plug-in's
    output. Needs a display. [message thread] */
namespace EditorTimeFxScenario
{
/** qo_host timefx <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorTimeFxScenario
