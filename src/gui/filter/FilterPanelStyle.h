#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The shared makers of the filter section's editors: the knob, caption and power button
    set-ups that every type page and the section itself repeat. [message thread] */
namespace FilterPanelStyle
{
/** One knob's set-up: caption (the value slider's name, drawn as its title), font size and
    tooltip. */
struct KnobRow
{
    const char* caption;
    double fontSize;
    const char* tooltip;
};

/** The filter knob set-up: made visible in parent, captioned, theme colours 5, 20, 21, 23, 3
    and 22, slot size 0.25 (laid out again), the given look-and-feel, "Medium" at the row's size,
    the theme's velocity offset with Ctrl, Alt or Command swapping modes, and the tooltip. */
void setUpKnob (juce::Component& parent, QoModulatableKnob&, const QoVorbel4_ColorTheme&, juce::LookAndFeel&,
                const KnobRow&);

/** The 3BP sub-panels' number-box knob: made visible in parent, named, background theme colour
    4, text theme colour 15, thumb theme colour 3 brighter(0.5) at alpha 0x1a, slot outlines
    theme colour 4 darker(0.3), two slots under a wide box, the number-box look-and-feel with the
    up-down cursor, box background theme colour 14, "Medium" at 0.7, the theme's velocity offset
    and the tooltip. */
void setUpNumberBoxKnob (juce::Component& parent, QoModulatableKnob&, const QoVorbel4_ColorTheme&, juce::LookAndFeel&,
                         const juce::String& name, const juce::String& tooltip);

/** The depth knob of every used slot takes colour as its outline and the slot keeps it. */
void setSlotOutline (QoModulatableKnob&, juce::Colour colour);

/** Links every used modulation slot of the knob to the editor's indicator values (when not
    linked yet) and refreshes it. */
void hookSlots (QoModulatableKnob&);

/** A caption label: made visible in parent, the look-and-feel, the text (no notification),
    centred, not editable, the text colour, "fontsize" and "fontface". */
void setUpCaption (juce::Component& parent, juce::Label&, juce::LookAndFeel&, const juce::String& text,
                   juce::Colour textColour, double fontSize, const juce::String& fontFace);

/** A power toggle drawn as the "power" icon at full size, clicking toggles. */
void setUpPowerButton (juce::Component& parent, juce::TextButton&, juce::LookAndFeel&, const juce::String& tooltip,
                       juce::Colour on, juce::Colour off, juce::Colour iconOff, juce::Colour iconOn);

/** The left edge of the 3BP's LFO and envelope panels, inside a W × H area at (1, 1): the
    vertical title across the first 8 % of the width (after a gap kept free at the right), then a
    1-pixel separator line after a gap, then a left gap. Returns the x and width of the rest. */
std::pair<int, int> layOutTitleColumn (juce::Label& title, juce::DrawablePath& separator, int W, int H);

/** The outline of path stroked width wide (butt ends), as a shape to fill: the filter editors
    draw every line this way. */
juce::Path strokeOutline (const juce::Path& path, float width,
                          juce::PathStrokeType::JointStyle joints = juce::PathStrokeType::mitered);

/** A colour as a component property holds it: lower-case ARGB hex without prefix. */
juce::String colourText (juce::Colour);

/** Whole pixels of a single-precision product, truncated toward zero. */
inline int part (int a, float f) { return (int) ((float) a * f); }
} // namespace FilterPanelStyle
