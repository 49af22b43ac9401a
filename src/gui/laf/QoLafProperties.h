#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The named values by which widgets steer the shared look-and-feels. A widget writes them into
    the property set of the component that a look-and-feel draws (for a compound widget, its inner
    slider or button); the look-and-feel reads them afresh on every paint, with its own default
    for an absent key, and never writes them. A present key is converted even when its text is
    empty or does not parse. Everything here runs on the message thread. */
namespace QoLafProps
{
// Keys, matched by exact, case-sensitive text.
inline constexpr const char* fontface = "fontface";
inline constexpr const char* fontsize = "fontsize";
inline constexpr const char* bgcolor = "bgcolor";
inline constexpr const char* outlinecolor = "outlinecolor";
inline constexpr const char* cornerfactor = "cornerfactor";
inline constexpr const char* corner = "corner";
inline constexpr const char* arrowsize = "arrowsize";
inline constexpr const char* outline = "outline";
inline constexpr const char* svgname = "svgname";
inline constexpr const char* svg = "svg";
inline constexpr const char* scale = "scale";
inline constexpr const char* svgoncolor = "svgoncolor";
inline constexpr const char* thumbbgcolor = "thumbbgcolor";
inline constexpr const char* iscenter = "iscenter";
inline constexpr const char* polindex = "polindex";
inline constexpr const char* modsrc = "modsrc";
inline constexpr const char* indicator = "indicator";
inline constexpr const char* biflag = "biflag";
inline constexpr const char* gate = "gate";
inline constexpr const char* output = "output";
inline constexpr const char* numconnect = "numconnect";
inline constexpr const char* shape = "shape";

// Keys of a modulation slot n (1 or 2): "Mod1", "polindex2", "mod1trkcolor", ...
juce::Identifier modKey (int slot);
juce::Identifier polIndexKey (int slot);
juce::Identifier modTrackColourKey (int slot);

// The four value forms, converted from whatever var a writer stored.
/** Text: the value's text. */
juce::String textFrom (const juce::var&);
/** Number: numbers as they are, texts parsed as decimal numbers (0 when they do not start with
    one), narrowed to float. */
float numberFrom (const juce::var&);
/** Flag: the leading decimal integer of the value's text (blanks and a sign allowed; 0 otherwise),
    so true and 1.0 read 1 and the text "true" reads 0. Each key's reader tests it its own way. */
int flagFrom (const juce::var&);
/** Colour: the hexadecimal digits of the value's text in order, others skipped; the last eight
    give ARGB, so "0xff202020" equals "ff202020" and "ffffff" is transparent. */
juce::Colour colourFrom (const juce::var&);

// Readers: the key on the given component, or the reading class's default when it is absent.
juce::String readText (const juce::Component&, const juce::Identifier& key, const juce::String& defaultText);
float readNumber (const juce::Component&, const juce::Identifier& key, float defaultValue);
int readFlag (const juce::Component&, const juce::Identifier& key, int defaultValue);
juce::Colour readColour (const juce::Component&, const juce::Identifier& key, juce::Colour defaultColour);
} // namespace QoLafProps
