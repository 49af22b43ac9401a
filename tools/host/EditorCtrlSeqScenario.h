#pragma once

#include <juce_core/juce_core.h>

/** The control-sequencer strip and its grid editor window driven with the real pointer in the
    hosted editor: qo_host ctrlseq <bundle> [--out window.png]. Needs a display; the picture
    shows the editor with the grid window open and a block drawn. Returns the exit code.
    [message thread] */
namespace EditorCtrlSeqScenario
{
int run (const juce::StringArray& args);
} // namespace EditorCtrlSeqScenario
