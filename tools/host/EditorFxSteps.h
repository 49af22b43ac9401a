#pragma once

#include "OfflineRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The steps the FX panel scenarios share: a sine rendered through the plug-in, levels measured
    on its output, a unit inserted right of M-FILTER through the rack's add menu, and a drag with
    the real pointer. Each step prints its outcome. [message thread] */
namespace EditorFxSteps
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** Prints "<scenario> <what>: ok|WRONG (detail)" and returns ok. */
bool report (const char* scenario, const char* what, bool ok, const juce::String& detail);

juce::String dB (double level);

/** A 1 kHz sine at amplitude (−12 dBFS unless set) through the plug-in, each render going on
    where the last stopped. */
struct SineThrough
{
    /** The plug-in's output for the next seconds of the sine. */
    juce::AudioBuffer<float> operator() (double seconds);

    OfflineRenderer& renderer;
    double amplitude = 0.25;
    double phase = 0.0;
};

/** A click (one sample at amplitude on both channels) through the plug-in after a second of
    silence, which lets what the last render left ring out; the output from the click on. */
struct ClickThrough
{
    /** The plug-in's output for the click and the seconds after it. */
    juce::AudioBuffer<float> operator() (double seconds);

    OfflineRenderer& renderer;
    double amplitude = 0.5;
};

/** The RMS level of the left channel between two times, in dB. */
double levelDb (const juce::AudioBuffer<float>& output, double from, double to);

/** The side strip colour of most FX units (theme colour 6). */
inline const juce::Colour unitStripColour (0xff414141);

/** One silent block: an LV2 plug-in reads its controls, and its host takes what the plug-in's
    editor wrote, in the audio callback only. */
void runBlock (juce::AudioProcessor& plugin);

/** The normalised value of the parameter named name as the host reports it, after a block has
    carried the editor's changes over; −1 when there is none. */
float hostValue (juce::AudioProcessor& plugin, const char* name);

/** Inserts the unit at menuItem (from the add menu content's top-left) right of M-FILTER through
    the slot's add menu; true when its side strip shows in stripColour. */
bool insertThroughAddMenu (const char* scenario, juce::Component& editor, juce::Point<int> menuItem, const char* name,
                           juce::Colour stripColour = unitStripColour);

/** Drags with the left button from start by offset in small steps, as a hand would. */
void drag (juce::Point<int> start, juce::Point<int> offset);

/** What a scenario does in the shown editor: the editor, the sine renderer and the output level
    with the main filter alone. True when every step was right. */
using Steps = std::function<bool (juce::Component& editor, SineThrough& renderSine, double reference)>;

/** Loads the bundle args[1], shows its editor, measures the reference level and runs steps in
    it at the design size; the process exit code. */
int runInEditor (const juce::StringArray& args, const Steps& steps);
} // namespace EditorFxSteps
