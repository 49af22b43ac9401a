#pragma once

#include "OfflineRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The steps the FX unit scenarios share in the hosted editor at 1160 x 760: inserting a unit
    through the rack's add menu, dragging with the real pointer, and measuring a sine through the
    plug-in. [message thread] */
namespace EditorFxSteps
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** Prints "<scenario> <what>: ok (detail)", or WRONG; returns ok. */
bool report (const char* scenario, const char* what, bool ok, const juce::String& detail);

juce::String dB (double level);

/** A sine at −12 dBFS through the plug-in, each render going on where the last stopped. */
struct SineThrough
{
    /** The plug-in's output for the next seconds of the sine. */
    juce::AudioBuffer<float> operator() (double seconds);

    OfflineRenderer& renderer;
    double frequency = 1000.0;
    double phase = 0.0;
};

/** The RMS level of the left channel between two times, in dB. */
double levelDb (const juce::AudioBuffer<float>& output, double from, double to);

/** Inserts the unit at menuItem (from the add menu content's top-left) right of M-FILTER through
    the slot's add menu; true when its side strip shows. */
bool insertThroughAddMenu (juce::Component& editor, juce::Point<int> menuItem, const char* scenario, const char* name);

/** Drags with the left button from start by offset in small steps, as a hand would. */
void drag (juce::Point<int> start, juce::Point<int> offset);

/** What a scenario does in the shown editor with a sine through the plug-in whose output level
    with the main filter alone is reference; true when every step went right. */
using Steps = std::function<bool (juce::Component& editor, SineThrough& renderSine, double reference)>;

/** Loads the bundle args[1], shows its editor at 1160 x 760, plays a sine of frequency through
    it and runs steps; the process exit code. */
int runWithSine (const juce::StringArray& args, double frequency, const Steps& steps);

/** An item of the FX add menu, from the menu content's top-left: column (0 DELAY .. 8 UTIL) and
    row within it. */
juce::Point<int> addMenuItem (int column, int row);
} // namespace EditorFxSteps
