/*
 * Builds one toggle button per row entry, ties each to a unit property and reports changes by
 * index. The index is the link between the parts: rows[i] describes buttons[i], and onToggle
 * receives the same i.
 */
#include "gui/mod/ModSwitchRow.h"

ModSwitchRow::ModSwitchRow (std::vector<Row> r, float w, float g)
    : rows (std::move (r)), widthShare (w), gapShare (g)
{
    for (const auto& row : rows)
    {
        auto* b = buttons.add (new juce::TextButton());
        addAndMakeVisible (b);
        initSwitch (*b, row.caption, row.tooltip, *buttonLaf, *theme);
    }
}

ModSwitchRow::~ModSwitchRow()
{
    // The toggle values hold plain pointers to this listener, so they are unhooked while the row
    // and the shared look-and-feel still exist.
    for (auto* b : buttons)
    {
        b->getToggleStateValue().removeListener (this);
        b->setLookAndFeel (nullptr);
    }
}

void ModSwitchRow::initSwitch (juce::TextButton& b, const juce::String& caption, const juce::String& tooltip,
                               juce::LookAndFeel& laf, const QoVorbel4_ColorTheme& theme)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme.colour;
    b.setButtonText (caption);
    b.setLookAndFeel (&laf);
    b.setClickingTogglesState (true);
    b.setTooltip (tooltip);
    // The outline colour is stored as text in a component property, not under a colour id, so
    // drawing code has to look it up there.
    b.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.6f).toString());
    b.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    b.setColour (juce::TextButton::buttonColourId, c[T::selectorOffBg]);
    b.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    b.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
}

void ModSwitchRow::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    for (int i = 0; i < buttons.size(); ++i)
    {
        attacher.attachToButton (unitTree, head + rows[(size_t) i].suffix, false, *buttons[i], true);
        buttons[i]->getToggleStateValue().addListener (this);
    }
}

void ModSwitchRow::valueChanged (juce::Value& v)
{
    // The callback only receives a Value, so the switch is found by comparing sources, not by
    // comparing on/off states, which several switches can share.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleStateValue().refersToSameSourceAs (v) && onToggle)
            onToggle (i);
}

void ModSwitchRow::resized()
{
    const int n = buttons.size();
    const int w = juce::jmax (getWidth(), 2) - 2;
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int bw = (int) (widthShare * (float) w);
    const int gap = (int) (gapShare * (float) w);
    // Centres the row: three buttons at shares 0.25 and 0.05 in a width of 202 give w 200, bw 50
    // and gap 10, so 30 are left over and x0 is 16.
    const int x0 = (int) ((double) (w - (n - 1) * gap - n * bw) * 0.5) + 1;
    for (int i = 0; i < n; ++i)
        buttons[i]->setBounds (x0 + i * (bw + gap), 1, bw, h);
}
