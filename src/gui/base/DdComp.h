#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The handle of one modulator output: dragged onto a modulation slot, it assigns the
    modulator. Its drag description is its identifier, the modulator's display name ("LFO1");
    while the pointer rests on it, the editor publishes the modulator so that the slots already
    assigned to it blink. Disabled (with its unit switched off) it shows nothing. [message thread] */
class DdItem : public juce::Component,
               public juce::SettableTooltipClient
{
public:
    /** Every owner passes the icon colour 0xffb0b0b0; the background colour is the owner's strip
        colour, kept for the owner and not drawn here. */
    DdItem (juce::String id, juce::Colour iconColour, juce::Colour bgColour);
    ~DdItem() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    /** Icon fill and shape from the enabled and hover state. */
    void updateDrawable();

    /** The picture shown while dragging, 2.2 times the handle's size. */
    const juce::Image& getDragImage() const noexcept { return dragImage; }
    const juce::DrawablePath& getIconDrawable() const noexcept { return iconDrawable; }

    juce::String identifier;
    const juce::Colour iconColour;
    const juce::Colour dragColour;
    juce::Colour bgColour;

private:
    juce::Path iconPath;
    const juce::Path dragShape;
    juce::Image dragImage;
    juce::DrawablePath iconDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem)
};

/** The handle of one control-sequencer track ("tsq1" .. "tsq16"): dragged onto a unit's track
    box, it gates the unit by that track. It shows an open hand and the track number; disabled it
    shows the number only. [message thread] */
class DdItem2 : public juce::Component,
                public juce::SettableTooltipClient
{
public:
    DdItem2 (juce::String name, int trackIndex);
    ~DdItem2() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    void updateDrawable();

    /** The picture shown while dragging, at the handle's own size. */
    const juce::Image& getDragImage() const noexcept { return dragImage; }
    const juce::DrawablePath& getIconDrawable() const noexcept { return iconDrawable; }
    const juce::DrawablePath& getNumberDrawable() const noexcept { return numberDrawable; }

    const juce::String trackName;
    static constexpr juce::uint32 dragColour = 0x99006cfa;
    const int trackIndex;

    /** Set by the holder before the handle is laid out: the hand's colour, the number's colour
        (drawn darkened by 1/1.1) and the number's height factor. */
    juce::Colour iconColour { 0xff1779fa };
    juce::Colour numberColour { 0xff494949 };
    float numberScale = 0.8f;

private:
    juce::Path iconPath;
    const juce::Path dragShape;
    juce::Path numberPath;
    juce::Image dragImage;
    juce::DrawablePath iconDrawable, numberDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem2)
};
