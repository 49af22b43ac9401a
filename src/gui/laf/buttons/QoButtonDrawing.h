#pragma once

#include "gui/laf/QoIconLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing steps shared by the button look-and-feels. They read the button's state afresh on
    every call and keep nothing. Everything here runs on the message thread. */
namespace QoButtonDrawing
{
/** A row of the icon buttons' tables: the caption or "svgname" and the icon it selects. */
struct NamedIcon
{
    const char* name;
    QoIconId icon;
};

// Button state as the look-and-feels read it.
inline bool isHeld (const juce::Button& b)    { return b.getState() == juce::Button::buttonDown; }
inline bool isOn (const juce::Button& b)      { return b.getToggleState() || isHeld (b); }
inline juce::Colour colour (const juce::Component& c, int id) { return c.findColour (id); }

/** The button's pixel box: (0.5, 0.5) and one pixel less than its size, so a 1-pixel stroke
    lands on whole pixels. Not limited: a button under 1 pixel gives a negative size. */
juce::Rectangle<float> pixelBox (const juce::Component&);

/** The rectangle with d taken from every side, its size never below zero. */
juce::Rectangle<float> shrunk (juce::Rectangle<float>, float d);

/** The local bounds less trunc(factor x height) on every side: the inset that the text and
    icon areas of several buttons follow. */
juce::Rectangle<float> truncatedInset (const juce::Component&, float factor);

/** The local bounds less 0.06 h left and right and 0.1 h at top and bottom: the small inset box
    of the macro and module-select buttons. */
juce::Rectangle<float> insetBox (const juce::Component&);

/** A rounded box whose corners stay square where an adjoining edge is connected (flags of
    juce::Button::ConnectedEdgeFlags); juce::Path limits the corner to half the box. */
juce::Path connectedBox (juce::Rectangle<float>, float cornerSize, int connectedEdgeFlags);

/** A rounded box with all four corners rounded. */
juce::Path roundedBox (juce::Rectangle<float>, float cornerSize);

/** The icon scaled uniformly into the area and centred there; left as it is when the area or
    the icon's bounds have no width or no height. */
juce::Path fitted (juce::Path icon, juce::Rectangle<float> area);

/** The path scaled by s about the pivot. */
juce::Path scaledAbout (juce::Path, float s, juce::Point<float> pivot);

/** Strokes with mitered joints and butt ends. */
void stroke (juce::Graphics&, const juce::Path&, juce::Colour, float thickness);
void strokeRect (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float thickness);
void fill (juce::Graphics&, const juce::Path&, juce::Colour);

/** The outlined state box of the text buttons: the pixel box with "cornerfactor" corners
    (default 2) square on connected edges, filled with buttonOnColourId while enabled and on
    (toggled or held), else buttonColourId; outlined 0.8 wide in "outlinecolor" (default
    transparent) when withOutline; ringed 1.0 wide in the on colour brighter(0.1) while enabled
    and highlighted. Nothing for a box under 1 pixel. */
void drawStateBox (juce::Graphics&, juce::Button&, bool highlighted, bool withOutline);

/** The light grey 1-pixel frame along the inside of the button's edges that the icon buttons
    show while highlighted. */
void drawHoverFrame (juce::Graphics&, const juce::Component&);
} // namespace QoButtonDrawing
