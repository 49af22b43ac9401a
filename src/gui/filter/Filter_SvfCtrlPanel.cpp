/*
 * Builds a narrow column of two captions, a toggle and a selector, stacked in two groups. The
 * constructor styles the children once, and setAttachment ties the toggle and the selector to
 * their parameters. The layout works from the top down and clamps each part to the space still
 * left.
 */
#include "gui/filter/Filter_SvfCtrlPanel.h"

#include "gui/filter/FilterPanelStyle.h"

using FilterPanelStyle::part;

Filter_SvfCtrlPanel::Filter_SvfCtrlPanel()
{
    const auto& c = theme->colour;
    addAndMakeVisible (rangeButton);

    const auto bg = FilterPanelStyle::colourText (c[4]);
    for (auto [label, text] : { std::pair { &labels[0], "Drive" }, std::pair { &labels[1], "Offset Range" } })
    {
        FilterPanelStyle::setUpCaption (*this, *label, *labelLaf, text, c[3], (double) 0.6f, "Regular");
        label->setColour (juce::Label::backgroundColourId, c[4]);
        label->getProperties().set ("bgcolor", bg);
    }
    // Set after the loop so that this smaller size is the one that stays on the second, longer
    // caption.
    labels[1].getProperties().set ("fontsize", (double) 0.5f);

    addAndMakeVisible (drivePosButton);
    drivePosButton.setLookAndFeel (&prePostLaf.get());
    drivePosButton.setClickingTogglesState (true);
    drivePosButton.getProperties().set ("fontsize", (double) 0.6f);
    drivePosButton.getProperties().set ("bgcolor", bg);
    drivePosButton.getProperties().set ("outlinecolor", FilterPanelStyle::colourText (c[3].darker (0.3f)));
    drivePosButton.setColour (juce::TextButton::buttonOnColourId, c[3]);
    drivePosButton.setColour (juce::TextButton::buttonColourId, c[4].darker (0.6f));
    drivePosButton.setColour (juce::TextButton::textColourOffId, c[3].darker (0.1f));
    drivePosButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    drivePosButton.setTooltip ("Drive position pre/post the filter process");
}

Filter_SvfCtrlPanel::~Filter_SvfCtrlPanel()
{
    drivePosAttachment.reset();
    // prePostLaf is declared after drivePosButton and so is destroyed before it; the button must
    // drop its pointer here.
    drivePosButton.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void Filter_SvfCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts)
{
    drivePosAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A1_g0", drivePosButton);
    rangeButton.setAttachment (apvts, "A1_h0");
}

void Filter_SvfCtrlPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The side margin is 4 % of the width, held to 1..10 pixels: a width of 400 would give 16 and
    // gets 10.
    const int m = juce::jlimit (1, 10, part (w, 0.04f));
    const int iw = juce::jmax (w - 2 * m, 0);
    const int ih = juce::jmax (h, 2) - 2;

    // The top third is the drive group, with a tenth of it left free above the caption. The range
    // group takes 63 % of the remainder, and the space under it stays empty.
    const int t = juce::jmin (ih, part (ih, 0.3333f));
    const int p = juce::jmin (t, part (t, 0.1f));
    const int t1 = t - p;
    const int rest = ih - t;
    const int r = juce::jmin (rest, part (rest, 0.63f));
    const int lh = juce::jmin (t1, part (t1, 0.4f));
    labels[0].setBounds (m, p + 1, iw, lh);

    const int t2 = t1 - lh;
    const int b1 = juce::jmin (t2, part (lh, 0.16f));
    const int b2 = t2 - b1;
    drivePosButton.setBounds (m, p + 1 + lh + b1, iw, b2 - juce::jmin (b2, part (lh, 0.35f)));

    // The second caption reuses the first one's height so that the two match, unless its group is
    // shorter than that.
    const int lh2 = juce::jmin (r, lh);
    labels[1].setBounds (m, t + 1, iw, lh2);

    const int r2 = r - lh2;
    const int b3 = juce::jmin (r2, part (lh2, 0.16f));
    const int mx2 = part (iw, 0.05f);
    rangeButton.setBounds (m + mx2, t + 1 + lh2 + b3, juce::jmax (iw - 2 * mx2, 0), juce::jmax (r2 - b3, 0));
}
