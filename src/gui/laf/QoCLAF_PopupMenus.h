#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Popup-menu look-and-feels, attached to a menu just before it is shown; sub-menus inherit them.
    Both item-drawing classes draw separators as a dark and a light one-pixel row across the
    middle, dim inactive items to opacity 0.3 and mark sub-menus with a filled right-pointing
    triangle. [message thread] */

/** Rack unit and rack menus: dark grey window with a light grey 2-pixel border; a left column
    for an icon or a tick. */
class QoCLAF_PopupMenu : public QoCLAF_Base
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
};

/** The modulation-source assign menu: near-black window with a white 1-pixel border; every item
    in the colour of the source its text names ("LFO1" is drawn in the LFO colour). */
class QoCLAF_ModAssignMenu : public QoCLAF_Base
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
};

/** The add-module pop-ups: only the window, in the default look-and-feel's menu background
    inside a thin light grey border; the single item paints itself. */
class QoCLAF_PopupMenu2 : public QoCLAF_Base
{
public:
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
};
