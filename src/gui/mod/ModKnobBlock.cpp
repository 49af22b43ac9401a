/*
 * Turns a table of rows into captions and number-box knobs, where index i of both arrays belongs
 * to row i. The constructor builds and styles them unbound; prepareParams then attaches each knob
 * to the tree and gives it its text function. Changes of rows flagged redraws pass through
 * valueChanged to onShapeChange. layOutColumn offers a ready column layout, and the ModValueText
 * functions supply texts for knob values from 0 to 1.
 */
#include "gui/mod/ModKnobBlock.h"

#include <cmath>
#include <cstdio>

ModKnobBlock::ModKnobBlock (std::vector<Row> r, const Look& look)
    : rows (std::move (r))
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    for (const auto& row : rows)
    {
        auto* label = captions.add (new juce::Label());
        addAndMakeVisible (label);
        if (look.captionsWithoutBackground)
            label->setLookAndFeel (captionNoBgLaf);
        else
            label->setLookAndFeel (captionLaf);
        label->setText (row.caption, juce::dontSendNotification);
        label->setJustificationType (look.captionJustification);
        label->setEditable (false);
        label->setColour (juce::Label::backgroundColourId, c[T::knobBg]);
        label->setColour (juce::Label::textColourId, c[T::valueBoxText]);
        label->getProperties().set ("bgcolor", c[T::knobBg].toString());
        label->getProperties().set ("fontsize", look.captionFontSize);
        label->getProperties().set ("fontface", look.captionFontFace);
    }

    for (const auto& row : rows)
    {
        auto* knob = knobs.add (new QoModulatableKnob());
        addAndMakeVisible (knob);
        auto& slider = knob->valueSlider;
        slider.setName ({});
        knob->setBgColor (c[T::knobBg]);
        slider.setColour (juce::Slider::textBoxTextColourId, c[T::valueBoxText]);
        slider.setColour (juce::Slider::thumbColourId, look.accent.brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
        slider.setColour (juce::Slider::textBoxBackgroundColourId, c[T::valueBoxBg]);
        for (auto& slot : knob->slots)
        {
            slot.thumbColour = c[T::modSlotOutline];
            slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
        }
        knob->isNumberBox = true;
        knob->numSlots = look.numSlots;
        knob->slotSizeFactor = look.numSlots == 1 ? 0.25f : 1.0f;
        slider.setLookAndFeel (numboxLaf);
        slider.setMouseCursor (look.cursor);
        slider.getProperties().set ("fontface", "Medium");
        slider.getProperties().set ("fontsize", look.valueFontSize);
        slider.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                          juce::ModifierKeys::ctrlAltCommandModifiers);
        slider.setTooltip (row.tooltip);
    }
}

ModKnobBlock::~ModKnobBlock()
{
    for (auto* knob : knobs)
    {
        // Done for each knob without checking the row's flag, since removing a listener that was
        // never added does nothing.
        knob->valueSlider.getValueObject().removeListener (this);
        knob->valueSlider.setLookAndFeel (nullptr);
    }
    for (auto* label : captions)
        label->setLookAndFeel (nullptr);
}

void ModKnobBlock::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    for (int i = 0; i < numRows(); ++i)
    {
        const auto& r = rows[(size_t) i];
        auto& k = *knobs[i];
        k.prepareParams (unitTree, attacher, head + r.letter, r.defaultValue, { 0.0, 1.0 }, {});
        if (r.bipolar)
            k.valueSlider.getProperties().set ("biflag", 1.0);
        // The listener list ignores a listener it already holds, so a second prepareParams does
        // not double the callbacks.
        if (r.redraws)
            k.valueSlider.getValueObject().addListener (this);
        // Assigning the function does not refresh the box, hence updateText. A null text leaves
        // the std::function empty, and the slider then formats the number itself.
        k.valueSlider.textFromValueFunction = r.text;
        k.valueSlider.updateText();
    }
}

std::vector<juce::String> ModKnobBlock::slotSuffixes() const
{
    std::vector<juce::String> suffixes;
    // Each slot owns two suffixes, so letter "l" gives l1 and l2 with one slot, l1 to l4 with two.
    // The first knob can speak for the others because the constructor gives them the same slot
    // count; with no rows the inner loop is never reached, so no missing knob is read.
    for (const auto& r : rows)
        for (int s = 1; s <= 2 * knobs.getFirst()->numSlots; ++s)
            suffixes.push_back (juce::String (r.letter) + juce::String (s));
    return suffixes;
}

void ModKnobBlock::valueChanged (juce::Value&)
{
    if (onShapeChange)
        onShapeChange();
}

void ModKnobBlock::layOutColumn (float cellShare, float gapShare)
{
    const int w = getWidth();
    const int n = numRows();
    // Capping x at w - 1 keeps cw from going negative, even at width 0. A width of 120 gives x = 4
    // and cw = 115.
    const int x = juce::jmin (w - 1, juce::jlimit (1, 8, (int) (0.04f * (float) w)));
    const int cw = w - 1 - x;
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int cell = (int) (cellShare * (float) h);
    const int gap = (int) (gapShare * (float) h);
    // Half of the spare height goes above the column. With height 102, three rows, cellShare 0.25
    // and gapShare 0.05: h = 100, cell = 25, gap = 5, 15 px are spare, y0 = 8, and the rows start
    // at 8, 38 and 68.
    const int y0 = (int) ((double) (h - (n - 1) * gap - n * cell) * 0.5) + 1;
    const int lh = juce::jmin (cell, (int) (0.425f * (float) cell));
    // The 1 px between caption and knob is dropped when the cell has no room, so the knob height
    // cannot fall below 0. A 25 px cell splits into 10 + 1 + 14.
    const int sp = juce::jmin (cell - lh, 1);

    for (int i = 0; i < n; ++i)
    {
        const int y = y0 + i * (cell + gap);
        captions[i]->setBounds (x, y, cw, lh);
        knobs[i]->setBounds (x, y + lh + sp, cw, cell - lh - sp);
    }
}

//==============================================================================
namespace ModValueText
{
namespace
{
// Strictly above the centre, so 0.5 itself has no sign; below it the minus comes from the number.
juce::String signPrefix (double v) { return v > 0.5 ? "+" : ""; }

/** Up to six significant digits, no trailing zeros. */
juce::String number (double x)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%g", x);
    return text;
}
} // namespace

juce::String percent (double v) { return number (std::floor (100.0 * v)) + "%"; }
juce::String hundred (double v) { return number (std::floor (100.0 * v)); }
juce::String degrees (double v) { return number (std::floor (360.0 * v)); }
juce::String signedHundred (double v) { return signPrefix (v) + number (std::floor (200.0 * v - 100.0)); }

juce::String decibels (double v)
{
    // Flooring in tenths of a dB before scaling gives 0.1 dB steps: 0.51 gives 4.8, floored to 4,
    // shown as "+0.4 dB".
    return signPrefix (v) + number ((float) std::floor (480.0 * v - 240.0) * 0.1f) + " dB";
}

juce::String delayTime (double v)
{
    // Rounding to float snaps a result a hair under 1 to exactly 1, so a full turn takes the
    // seconds branch and reads "1 s". At v = 0.5, t is about 0.09945, which shows as "99.4 ms".
    const auto t = (double) (float) ((std::exp (4.406719247264253 * v) - 1.0) / 81.0);
    if (t < 1.0)
        return number (std::floor (10000.0 * t) * 0.1) + " ms";
    return number ((float) std::floor (100.0 * t) * 0.01f) + " s";
}
} // namespace ModValueText
