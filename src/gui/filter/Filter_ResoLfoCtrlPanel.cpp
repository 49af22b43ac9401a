/*
 * Lays out and binds the controls of one LFO: waveform, rate, depth and a bipolar switch beside a
 * vertical title. The constructor only styles them; setAttachment ties them to properties of a
 * tree, and loadStateFromVt pushes stored values through the controls themselves, so that bound
 * properties follow by the controls' own notifications. The look-and-feel objects are shared, and
 * the destructor detaches them.
 */
#include "gui/filter/Filter_ResoLfoCtrlPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"

using FilterPanelStyle::part;

// rateCtrl needs its colour while the members are being built, before the body can use c, so a
// temporary theme pointer supplies it; the temporary lives until rateCtrl is constructed.
Filter_ResoLfoCtrlPanel::Filter_ResoLfoCtrlPanel()
    : rateCtrl (juce::SharedResourcePointer<QoVorbel4_ColorTheme>()->colour[3])
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff606060));
    FilterPanelStyle::setUpCaption (*this, title, *labelLaf, "LFO", c[C::accent], (double) 1.3f, "Medium");
    title.setLookAndFeel (&verticalLaf.get());
    FilterPanelStyle::setUpCaption (*this, depthLabel, *labelLaf, "Amt", c[C::accent], (double) 0.65f, "Regular");
    depthLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (waveButton);
    for (int i = 0; i < waveButton.getNumButtons(); ++i)
        waveButton.getButton (i).setColour (juce::TextButton::buttonColourId, c[4]);

    addAndMakeVisible (rateCtrl);
    for (int i = 0; i < rateCtrl.clockTypeButton.getNumButtons(); ++i)
        rateCtrl.clockTypeButton.getButton (i).setColour (juce::TextButton::buttonColourId, c[4]);
    rateCtrl.syncButton.setColour (juce::TextButton::buttonColourId, c[4]);
    for (auto* knob : { &rateCtrl.syncRateKnob, &rateCtrl.freeRateKnob })
    {
        knob->setBgColor (c[4]);
        FilterPanelStyle::setSlotOutline (*knob, c[4].darker (0.3f));
    }

    FilterPanelStyle::setUpNumberBoxKnob (*this, depthKnob, *theme, *numboxLaf, "Amount", "Sets the LFO depth");

    addAndMakeVisible (biButton);
    biButton.setButtonText ("Bi");
    biButton.setLookAndFeel (&lfoButtonLaf.get());
    // Makes a click flip the button's state; a JUCE button otherwise acts as a momentary one.
    biButton.setClickingTogglesState (true);
    biButton.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    biButton.getProperties().set ("outlinecolor", FilterPanelStyle::colourText (c[C::selectorOnBg].darker (0.6f)));
    biButton.setColour (juce::TextButton::buttonOnColourId, c[C::selectorOnBg]);
    biButton.setColour (juce::TextButton::buttonColourId, c[4]);
    biButton.setColour (juce::TextButton::textColourOffId, c[C::selectorOffText]);
    biButton.setColour (juce::TextButton::textColourOnId, c[C::selectorOnText]);
}

// depthKnob and biButton are declared ahead of the look-and-feel pointers and so are destroyed
// after them; they must not keep a look that may already be gone.
Filter_ResoLfoCtrlPanel::~Filter_ResoLfoCtrlPanel()
{
    title.setLookAndFeel (nullptr);
    depthLabel.setLookAndFeel (nullptr);
    biButton.setLookAndFeel (nullptr);
    depthKnob.valueSlider.setLookAndFeel (nullptr);
}

void Filter_ResoLfoCtrlPanel::setAttachment (juce::ValueTree tree, QoParamAttacher& attacher)
{
    waveButton.prepareParams (tree, attacher, "A2_r0");
    // Takes a prefix, where the other controls take a full property name or a head, because the
    // rate section covers several properties.
    rateCtrl.prepareParams (tree, attacher, "A2_", false, 10, 20.001f, 0.3f);
    depthKnob.prepareParams (tree, attacher, "A2_p", 0.5f, { 0.0, 1.0, 0.0, 1.0 }, {});
    depthKnob.valueSlider.getProperties().set ("biflag", 1.0);
    depthKnob.valueSlider.textFromValueFunction = FilterValueTexts::signedPercent;
    depthKnob.valueSlider.updateText();
    attacher.attachToButton (tree, "A2_y0", false, biButton, true);
}

void Filter_ResoLfoCtrlPanel::loadStateFromVt (const juce::ValueTree& child)
{
    using namespace FilterStateRecall;
    // The stored float is cut to a whole index. The slider takes it at once, while its listeners
    // hear of it later, from the message loop.
    waveButton.indexSlider.setValue ((int) read (child, "A2_r0", 0.0f), juce::sendNotificationAsync);
    depthKnob.initKnobUnit (read (child, "A2_p0", 0.0f));
    setToggle (biButton, read (child, "A2_y0", 0.0f));

    // The four rate values are read before the first of these controls changes, so no listener set
    // off by one of them can alter what the others recall.
    const auto sync = read (child, "A2_h0", 0.0f);
    const auto clockType = read (child, "A2_i0", 0.0f);
    const auto division = read (child, "A2_j0", 0.0f);
    const auto freeRate = read (child, "A2_k0", 0.0f);
    setToggle (rateCtrl.syncButton, sync);
    setChoice (rateCtrl.clockTypeButton, clockType);
    rateCtrl.syncRateKnob.initKnobUnit (division);
    rateCtrl.freeRateKnob.initKnobUnit (freeRate);
}

void Filter_ResoLfoCtrlPanel::resized()
{
    const int W = juce::jmax (getWidth() - 2, 0);
    const int H = juce::jmax (getHeight() - 2, 0);

    const auto [cx, C] = FilterPanelStyle::layOutTitleColumn (title, separator, W, H);
    const int tm = juce::jmin (H, juce::jlimit (1, 10, part (H, 0.045f)));
    const int cy = 1 + tm;
    const int ch = H - tm;

    const int topH = part (ch, 0.33f);
    const int biW = part (C, 0.15f);
    // The switch sits at the right edge, centred in the top row: topH = 30 gives a margin of 7
    // above and below and a height of 16.
    biButton.setBounds (cx + C - biW, cy + topH / 4, biW, topH - 2 * (topH / 4));
    const int waveW = C - biW;
    const int wi = part (waveW, 0.06f);
    waveButton.setBounds (cx + wi, cy, juce::jmax (waveW - 2 * wi, 0), topH);

    // Capped by the height that is left, as the lower limit of 1 would otherwise push the lower
    // row out of a very small panel.
    const int vg = juce::jmin (ch - topH, juce::jlimit (1, 24, part (C, 0.08f)));
    const int by = cy + topH + vg;
    const int bh = juce::jmax (ch - topH - vg, 0);
    const int rw = part (C, 0.53f);
    rateCtrl.setBounds (cx, by, rw, bh);

    const int beside = C - rw;
    const int colW = part (beside, 0.88f);
    // The cap keeps the depth column inside the panel: with beside = 94 and colW = 82 the gap can
    // be 12 at most.
    const int colGap = juce::jmin (beside - colW, juce::jlimit (1, 24, part (bh, 0.1f)));
    const int colX = cx + rw + colGap;
    const int lh = part (bh, 0.3f);
    depthLabel.setBounds (colX, by, colW, lh);
    // The gap is bounded by what the caption leaves, so the knob's height cannot go below zero.
    const int lg2 = juce::jmin (bh - lh, juce::jlimit (1, 8, part (lh, 0.1f)));
    depthKnob.setBounds (colX, by + lh + lg2, colW, juce::jmax (bh - lh - lg2, 0));
}
