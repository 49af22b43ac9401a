#pragma once

#include "OfflineRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the editor scenarios of the FX units share: a sine through the plug-in and its level,
    inserting a unit right of M-FILTER through the rack's add menu, and a drag with the real
    pointer. Needs a display. [message thread] */
namespace EditorFxUnitSteps
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Places in the editor at 1160 x 760, from the main panel's and the rack's layout: rack rows of
// 159 pixels from y 559, M-FILTER first, a unit inserted right of it starting at x 176.
const juce::Point<int> slotAfterFilter { 166, 639 };
const juce::Point<int> insertedStrip { 195, 660 };
const juce::Colour unitStripColour (0xff414141);
constexpr int tooltipLineTop = 736;
// The add menu's content is 0.6 of the editor's width.
constexpr int menuContentWidth = 696;

/** Prints "scenario what: ok (detail)" or WRONG; returns ok. */
bool report (const char* scenario, const char* what, bool ok, const juce::String& detail);
juce::String dB (double level);

/** A 1 kHz sine at −12 dBFS through the plug-in, each render going on where the last stopped. */
struct SineThrough
{
    /** The plug-in's output for the next seconds of the sine. */
    juce::AudioBuffer<float> operator() (double seconds);

    OfflineRenderer& renderer;
    double phase = 0.0;
};


/** The RMS level of the left channel between two times, in dB. */
double levelDb (const juce::AudioBuffer<float>& output, double from, double to);

/** Inserts the unit at menuItem (from the menu content's top-left) right of M-FILTER through the
    slot's add menu; true when its side strip shows. */
bool insertThroughAddMenu (juce::Component& editor, juce::Point<int> menuItem, const char* scenario, const char* name);

/** Loads the bundle args[1], shows its editor at the design size and runs steps on it with a sine
    through the plug-in; the process exit code (0 when steps returned true). */
int runWithEditor (const juce::StringArray& args, const std::function<bool (juce::Component& editor, SineThrough&)>& steps);

/** Drags with the left button from start by offset in small steps, as a hand would. */
void drag (juce::Point<int> start, juce::Point<int> offset);
} // namespace EditorFxUnitSteps
