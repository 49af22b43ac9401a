#pragma once

#include "OfflineRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the FX rack scenarios share: a sine through the plug-in, its level, a unit inserted
    through a slot's add menu, and a drag with the real pointer. Needs a display.
    [message thread] */
namespace RackScenarioSupport
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A 1 kHz sine at amplitude through the plug-in, each render going on where the last stopped. */
struct SineThrough
{
    /** The plug-in's output for the next seconds of the sine. */
    juce::AudioBuffer<float> operator() (double seconds);

    OfflineRenderer& renderer;
    double amplitude = 0.25;
    double phase = 0.0;
};

/** The RMS level of the left channel between two times, in dB. */
double levelDb (const juce::AudioBuffer<float>& output, double from, double to);
juce::String dB (double level);

/** Prints "<scenario> <what>: ok|WRONG (<detail>)" and returns ok. */
bool report (const char* scenario, const char* what, bool ok, const juce::String& detail);

/** The add menu's item in column (0 DELAY .. 8 UTIL) and row (0 first), from the menu content's
    top-left. */
juce::Point<int> addMenuItem (int column, int row);

/** Inserts the unit at menuItem right of M-FILTER through the slot's add menu; true when its side
    strip shows. */
bool insertThroughAddMenu (const char* scenario, juce::Component& editor, juce::Point<int> menuItem, const char* name);

/** Loads the plug-in of qo_host <command> <bundle>, shows its editor at the design size and
    runs scenario with it, a sine through it and the output level of the main filter alone;
    the process exit code. */
int runInEditor (const juce::StringArray& args,
                 const std::function<bool (juce::Component& editor, SineThrough&, double reference)>& scenario);

/** Drags with the left button from start by offset in small steps, as a hand would. */
void drag (juce::Point<int> start, juce::Point<int> offset);
} // namespace RackScenarioSupport
