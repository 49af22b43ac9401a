#pragma once

#include <juce_core/juce_core.h>

/** The biquad used with the real pointer in the hosted editor, inserted through the rack's add
    menu: its panel shows with its response curve before any audio has run since, and dragging its
    Cutoff from its default low-pass at about 630 Hz to the top opens the filter, which moves the
    spectrum of a 200 Hz and 5 kHz two-tone on the plug-in's output up; then the tilt EQ is
    inserted and its XY pad pressed above and below its centre, which tilts that spectrum, and
    the three-band EQ joins them for the editor's picture. Needs a display.
    [message thread] */
namespace EditorFilterFxScenario
{
/** qo_host filterfx <bundle> [--out editor.png]; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorFilterFxScenario
