#pragma once

#include <juce_core/juce_core.h>

/** The FX rack used with the real pointer in the hosted editor: a unit inserted through an insert
    slot's menu shows its panel and reaches the saved state, and the main filter switched off in
    the rack lets through what its low-pass held back. Needs a display. [message thread] */
namespace EditorFxRackScenario
{
/** qo_host fxrack <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorFxRackScenario
