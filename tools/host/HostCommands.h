#pragma once

#include <juce_core/juce_core.h>

/** The host tool's sub-commands; each returns the process exit code. [message thread] */
namespace HostCommands
{
int info (const juce::StringArray& args);
int render (const juce::StringArray& args);
int roundtrip (const juce::StringArray& args);
int fuzzState (const juce::StringArray& args);
int snapshot (const juce::StringArray& args);
int demo (const juce::StringArray& args);
} // namespace HostCommands
