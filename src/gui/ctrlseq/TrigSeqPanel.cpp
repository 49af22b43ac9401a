/*
 * Builds the strip's controls, binds them to the parameters and the tree, and splits its area
 * among them by proportion. Changes of the power and sync toggles come back through valueChanged,
 * whatever set them, and are applied to the dependent controls there. A reset goes through the
 * same controls first, then writes names, probabilities and patterns straight into the tree. The
 * preview is redrawn explicitly wherever tree content can change without the pattern index moving.
 */
#include "gui/ctrlseq/TrigSeqPanel.h"

#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/editor/Plugin_MainPanel.h"

namespace
{
int near (float x)
{
    return juce::roundToInt (x);
}

// Takes a fraction of a length and cuts it toward zero, so a share never rounds up past its part
// of the whole: truncOf (0.15f, 24) is 3.6, giving 3.
int truncOf (float k, int n)
{
    return (int) (k * (float) n);
}
} // namespace

TrigSeqPanel::TrigSeqPanel (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher, juce::ValueTree trigseq,
                            GateCtrlSeqData& data)
    : baseColour (theme->colour[QoVorbel4_ColorTheme::knobBg]),
      preview (data),
      tree (trigseq)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    for (int t = 0; t < numTracks; ++t)
    {
        auto item = std::make_unique<DdItem2> ("tsq" + juce::String (t + 1), t);
        item->iconColour = juce::Colour (0xff5aa0fb);
        addAndMakeVisible (*item);
        dragItems[(size_t) t] = std::move (item);
    }
    addAndMakeVisible (preview);

    TrigSeqClockControls::makeCaption (titleLabel, "CTRL SEQ", *clock.labelLaf);
    addAndMakeVisible (titleLabel);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("power");
    powerButton.setLookAndFeel (powerLaf);
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggles the CTRL SEQ on/off");
    powerButton.setColour (juce::TextButton::textColourOffId, baseColour.darker (1.0f));
    powerButton.setColour (juce::TextButton::textColourOnId, c[T::accent].brighter (0.2f));
    powerButton.getProperties().set ("svgname", "power");
    powerButton.getProperties().set ("scale", (double) 0.85f);
    // Listening to the toggle's Value instead of to clicks also catches changes that the parameter
    // attachment makes, such as automation.
    powerButton.getToggleStateValue().addListener (this);

    clock.addTo (*this);
    clock.setSyncColours (*theme, c[T::selectorOffBg]);
    clock.syncButton.getToggleStateValue().addListener (this);
    for (auto* slider : { &clock.freeRate, &clock.syncRate, &clock.shuffle, &clock.size })
    {
        slider->setColour (juce::Slider::textBoxBackgroundColourId, baseColour.darker (0.3f));
        slider->setColour (juce::Slider::thumbColourId, c[T::knobBg].brighter (0.8f).withAlpha ((juce::uint8) 0x33));
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff101010));
    }

    // Comes last because setAttachment ends in powerButtonClicked, which dereferences the drag
    // items created above.
    setAttachment (apvts, attacher, trigseq);
}

TrigSeqPanel::~TrigSeqPanel()
{
    // The attachment refers to powerButton, so it goes before the button is taken apart.
    powerAttachment.reset();
    powerButton.getToggleStateValue().removeListener (this);
    clock.syncButton.getToggleStateValue().removeListener (this);
    powerButton.setLookAndFeel (nullptr);
    // The title borrows its look-and-feel from clock, which is declared later and therefore
    // destroyed earlier than the label.
    titleLabel.setLookAndFeel (nullptr);
}

void TrigSeqPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher, juce::ValueTree trigseq)
{
    preview.setBindings (trigseq, apvts, attacher);
    preview.getPatternSelector().setAttachment (apvts, "S_i0");
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "S_g0", powerButton);
    clock.attach (apvts);
    // Applied by hand, since a Value listener reports only changes, and does so later: a parameter
    // that matches the button's initial state would leave the other controls unadjusted.
    powerButtonClicked();
}

void TrigSeqPanel::valueChanged (juce::Value& value)
{
    // Both toggles report to this one listener, so the sender is told apart by its underlying
    // value source.
    if (value.refersToSameSourceAs (clock.syncButton.getToggleStateValue()))
        clock.showRateForSync();
    else if (value.refersToSameSourceAs (powerButton.getToggleStateValue()))
        powerButtonClicked();
}

void TrigSeqPanel::powerButtonClicked()
{
    const auto on = powerButton.getToggleState();
    preview.setVisible (on);
    for (auto& item : dragItems)
        item->setEnabled (on);
    clock.setControlsEnabled (on);
    titleLabel.setEnabled (on);
}

void TrigSeqPanel::presetChanged()
{
    // Without a main panel above the strip there is no window to close, but the preview is still
    // redrawn below.
    auto* main = findParentComponentOfClass<Plugin_MainPanel>();
    if (! preview.getOpenButton().getToggleState() && main != nullptr)
        main->closeEditorWindow (Plugin_MainPanel::trigSeqWindow);
    preview.updateGridPath();
}

void TrigSeqPanel::initialize()
{
    // An invalid tree can hold neither properties nor children, so the reset is skipped whole,
    // controls included.
    if (! tree.isValid())
        return;

    // Through the controls, as a user would set them, so bindings and listeners follow.
    powerButton.setToggleState (false, juce::sendNotification);
    clock.syncButton.setToggleState (true, juce::sendNotification);
    clock.clockType.getButton (0).setToggleState (true, juce::sendNotification);
    // A position in the division list, here 1/16, not a rate in itself.
    clock.syncRate.setValue (11.0, juce::sendNotificationSync);
    clock.freeRate.setValue (0.5, juce::sendNotificationSync);
    clock.shuffle.setValue (0.0, juce::sendNotificationSync);
    // The length is stored from zero: 15 stands for 16 steps, matching the + 1 in sizeText.
    clock.size.setValue (15.0, juce::sendNotificationSync);
    // The preview listens to this toggle and closes the grid editor window when it goes off.
    preview.getOpenButton().setToggleState (false, juce::sendNotification);
    preview.getPatternSelector().getButton (0).setToggleState (true, juce::sendNotification);

    // Written past the undo history: no undo brings back names, probabilities or blocks.
    for (int t = 0; t < numTracks; ++t)
        tree.setProperty (TrigSeqTexts::probabilityId (t), 1.0, nullptr);
    auto container = tree.getChildWithName (TrigSeqTexts::probContainerName);
    // A missing copy is no problem: getChildWithName then returns an invalid tree, which
    // removeChild ignores. Once removed, TrigSeqProbPanel::patternChanged reads the pattern's
    // probabilities as 1.
    for (int p = 0; p < ctrlseq::numPatterns; ++p)
        container.removeChild (container.getChildWithName (TrigSeqTexts::probNodeName (p)), nullptr);
    for (int t = 0; t < numTracks; ++t)
        tree.setProperty (TrigSeqTexts::trackNameId (t), TrigSeqTexts::defaultTrackName (t), nullptr);
    for (int p = 0; p < ctrlseq::numPatterns; ++p)
    {
        // Grid nodes are emptied rather than removed, and created where absent, so afterwards each
        // pattern has a node and anything referring to an existing one stays attached.
        auto node = tree.getChildWithName (TrigSeqTexts::gridNodeName (p));
        if (! node.isValid())
        {
            node = juce::ValueTree (TrigSeqTexts::gridNodeName (p));
            tree.appendChild (node, nullptr);
        }
        node.removeAllProperties (nullptr);
    }

    // If the first pattern was already selected, its index does not change and no listener redraws
    // the emptied grid.
    preview.updateGridPath();
}

void TrigSeqPanel::resized()
{
    const auto w = getWidth(), h = getHeight();

    // Frame.
    const auto m = juce::jmin (juce::jmax (0.007f * (float) (juce::jmax (h, 2) - 2), 1.0f), 8.0f);
    // Sizes are clamped at zero throughout, so a tiny or unsized strip gives empty bounds, not
    // negative ones. For 402 × 302, m is 2.1, the frame measures 396 × 295 and starts at (3, 4).
    const auto fw = juce::jmax ((float) (juce::jmax (w, 2) - 2) - 2.0f * m, 0.0f);
    const auto fh = juce::jmax (juce::jmax (0.0f, (float) (juce::jmax (h, 2) - 2) - 2.0f * m) - 1.0f, 0.0f);
    const auto wI = near (fw), hI = near (fh), x0 = near (1.0f + m), y0 = near (1.5f + m);

    // Header.
    const auto hdr = near (juce::jmax (0.08f * fh, 0.0f));
    const auto hm = truncOf (0.15f, hdr);
    const auto tH = juce::jmax (0, juce::jmax (0, hdr - 2 * hm) - truncOf (0.01f, hdr));
    const auto q = truncOf (0.25f, wI);
    titleLabel.setBounds (x0 + q, y0 + hm, juce::jmax (0, wI - 2 * q), tH);
    powerButton.setBounds (truncOf (0.06f, w), y0 + hm, juce::jmax (0, truncOf (1.1f, tH)), truncOf (1.08f, tH));

    // Inner area and its three sections.
    const auto k = juce::jlimit (1, 10, truncOf (0.016f, hI));
    // The inner area starts just below the frame's top edge, not below the header, so the two
    // overlap; the control row leaves room for that.
    const auto xI = x0 + k, yI = y0 + k, wIn = juce::jmax (0, wI - 2 * k), hIn = juce::jmax (0, hI - 2 * k);
    const auto hIn2 = hIn - juce::jmin (hIn, juce::jmax (1, truncOf (0.01f, hIn)));
    // T, Q and B are the heights of the control row, the preview and the drag items, and add up to
    // hIn2. Each takes its share of what is left: with hIn2 = 285, T is 74, Q is 166 (2.25 × 74,
    // cut) and B gets the remaining 45.
    const auto T = juce::jmin (hIn2, truncOf (0.26f, hIn2));
    const auto R = hIn2 - T;
    const auto Q = juce::jmin (R, truncOf (2.25f, T));
    const auto B = R - Q;

    // Control row.
    const auto t1 = juce::jmin (T, truncOf (0.38f, T));
    const auto mx = juce::jmax (1, truncOf (0.02f, wIn));
    const auto my = truncOf (0.04f, T - t1);
    const auto X = xI + mx, Y = yI + t1 + my, W = juce::jmax (0, wIn - 2 * mx), H = juce::jmax (0, (T - t1) - 2 * my);

    const auto LB = juce::jmin (W, truncOf (0.41f, W));
    const auto RH = juce::jmin (H, truncOf (0.4f, H));
    const auto SB = juce::jmin (LB, truncOf (1.03f, RH));
    clock.syncButton.setBounds (X, Y, SB, RH);
    const auto g = juce::jmin (LB - SB, truncOf (0.18f, SB));
    clock.clockType.setBounds (X + SB + g, Y, LB - SB - g, RH);
    const auto g2 = juce::jmin (H - RH, truncOf (0.3f, RH));
    // Both rate sliders get the same bounds, because they take turns in one place: a change of the
    // sync toggle calls clock.showRateForSync.
    clock.freeRate.setBounds (X, Y + RH + g2, LB, H - RH - g2);
    clock.syncRate.setBounds (X, Y + RH + g2, LB, H - RH - g2);

    // The right-hand block is aligned to the right edge. With W = 374 and LB = 153, RB is 203 and
    // a column 95: Shuffle starts at the block's left edge, Size ends at its right edge, and 13 px
    // stay between them.
    const auto RB = juce::jmin (W - LB, truncOf (0.92f, W - LB));
    const auto CW = juce::jmin (RB, truncOf (0.47f, RB));
    const auto LH = juce::jmin (H, truncOf (0.35f, H));
    const auto g3 = juce::jmin (H - LH, truncOf (0.28f, LH));
    clock.shuffleLabel.setBounds (X + W - RB, Y, CW, LH);
    clock.shuffle.setBounds (X + W - RB, Y + LH + g3, CW, H - LH - g3);
    const auto CW2 = juce::jmin (RB - CW, CW);
    clock.sizeLabel.setBounds (X + W - CW2, Y, CW2, LH);
    clock.size.setBounds (X + W - CW2, Y + LH + g3, CW2, H - LH - g3);

    // Preview.
    const auto px = (float) xI + 0.01f * (float) wIn, py = (float) (yI + T) + 0.05f * (float) Q;
    const auto pw = juce::jmax (0.0f, (float) wIn - 0.02f * (float) wIn), ph = juce::jmax (0.0f, (float) Q - 0.1f * (float) Q);
    const auto pad = juce::jmax (1.0f, 0.02f * ph);
    preview.setBounds (near (px + pad), near (py + pad), near (juce::jmax (0.0f, pw - 2.0f * pad)),
                       near (juce::jmax (0.0f, ph - 2.0f * pad)));

    // Drag items, two rows of eight.
    const auto mb = juce::jmax (1, truncOf (0.01f, wIn));
    const auto WB = juce::jmax (0, wIn - 2 * mb);
    const auto hB = juce::jmin (juce::jmax (0, B), truncOf (0.5f, juce::jmax (0, B)));
    // Cutting the eighth leaves a few pixels over, and xs shifts the row by half of them to centre
    // it: WB = 382 gives items of 47, 6 px over and a shift of 3.
    const auto cw = truncOf (0.125f, WB);
    const auto vm = truncOf (0.03f, hB);
    const auto xs = xI + mb + (int) ((float) (WB - 8 * cw) * 0.5f);
    const auto yB = yI + T + Q;
    for (int i = 0; i < numTracks; ++i)
    {
        // Tracks 0 to 7 fill the upper row and 8 to 15 the lower one, so track 10 lands in the
        // third column of the lower row.
        const auto j = i % 8;
        dragItems[(size_t) i]->setBounds (xs + 1 + j * cw, (i < 8 ? yB : yB + hB) + vm, juce::jmax (cw, 2) - 2,
                                          juce::jmax (0, hB - 2 * vm));
    }
}
