/*
 * Builds the dual filter page: two strips of controls, a knob for both cutoffs, a side column and
 * the live display. The constructor sets up the controls, binds them to parameters and then
 * applies the enabling rules. Those rules run from powerButtonClicked into filtModeChanged, so a
 * change of power or panel enabling also settles what the mode decides. Cutoff and resonance go to
 * the display's handles on knob changes, power clicks and layout. Strip knobs are indexed as 4 ×
 * filter + cutoff, reso, morph or drive, an order the table, recall and layout share.
 */
#include "gui/filter/Filter_DualPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"

using FilterPanelStyle::part;

namespace
{
// One knob's setup: its look, the ID stem handed to setAttachments, and the value used when a
// stored state lacks the knob. Recall appends "0" to the stem, so "A3_d" is read from "A3_d0".
struct DualKnobRow
{
    FilterPanelStyle::KnobRow look;
    const char* head;
    float recallDefault;
};

const char* const cutoffTip = "Sets the cutoff frequency";
const char* const resoTip = "Sets the resonance level";
const char* const morphTip = "Morphs the filter type between LP-BP-HP";
const char* const driveTip = "Sets the drive amount";

// Row i belongs to knobs[i], so the rows must keep the order of the knob indexes: four for filter
// 1, four for filter 2, then offset and smooth. Swapping two rows would bind the knobs to each
// other's parameters.
const std::array<DualKnobRow, Filter_DualPanel::numKnobs> dualKnobRows { {
    { { "Cutoff", 1.4, cutoffTip }, "A3_d", 1.0f },
    { { "Reso", 1.4, resoTip }, "A3_e", 0.0f },
    { { "Morph", 1.4, morphTip }, "A3_f", 0.0f },
    { { "Drive", 1.4, driveTip }, "A3_g", 0.0f },
    { { "Cutoff", 1.4, cutoffTip }, "A3_k", 1.0f },
    { { "Reso", 1.4, resoTip }, "A3_l", 0.0f },
    { { "Morph", 1.4, morphTip }, "A3_m", 0.0f },
    { { "Drive", 1.4, driveTip }, "A3_n", 0.0f },
    { { "Offset", 1.4, "Controls the frequency offset of left and right" }, "A3_o", 0.5f },
    { { "Smooth", 1.4, "Sets the smoothness of the cutoff changes" }, "A3_p", 0.3f },
} };

// Unlike the knob stems, these IDs are complete and are used unchanged for both attachment and
// recall.
const std::array<const char*, 2> powerIds { "A3_a0", "A3_h0" };
const std::array<const char*, 2> modeIds { "A3_b0", "A3_i0" };
const std::array<const char*, 2> typeIds { "A3_c0", "A3_j0" };
const std::array<const char*, 2> poleIds { "A3_s0", "A3_t0" };
const std::array<juce::uint32, 2> captionColours { 0xff48bbef, 0xfffff462 };

juce::Path roundedPlate (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}
} // namespace

Filter_DualPanel::Filter_DualPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state,
                                    QoParamAttacher& attacher, FilterEngineData& engineData)
    : display (engineData),
      stateTree (state)
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    addAndMakeVisible (displayBg);
    for (auto* d : { &stripFill, &stripOutline1, &stripOutline2 })
        addAndMakeVisible (*d);
    addAndMakeVisible (display);
    for (auto& s : modeSelectors)
        addAndMakeVisible (s);
    for (auto& s : typeSelectors)
        addAndMakeVisible (s);
    stripOutline1.setFill (juce::Colour (0xff0092d3));
    stripOutline2.setFill (juce::Colour (0xffaaa241));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FilterPanelStyle::setUpKnob (*this, knobs[i], *theme, *knobLaf, dualKnobRows[i].look);
        // The knobs before offsetKnob are the eight strip knobs; offset and smooth in the side
        // column keep the standard colours.
        if ((int) i < offsetKnob)
        {
            knobs[i].setBgColor (c[4]);
            FilterPanelStyle::setSlotOutline (knobs[i], c[C::filterKnobOutline].darker (0.3f));
            knobs[i].valueSlider.setColour (juce::Slider::textBoxBackgroundColourId, c[C::filterKnobValueBg].darker (0.25f));
        }
    }
    knobs[offsetKnob].setCenter (0.0, 0.01);
    FilterPanelStyle::setUpKnob (*this, bothCutoffKnob, *theme, *knobLaf,
                                 { "CF 1+2", 1.3, "Controls cutoff frequency of both filter1 and filter2" });
    bothCutoffKnob.setCenter (0.0, 0.01);

    for (int i = 0; i < 2; ++i)
    {
        FilterPanelStyle::setUpCaption (*this, captions[(size_t) i], *labelLaf, i == 0 ? "F1" : "F2", juce::Colour (captionColours[(size_t) i]),
                                        (double) 0.85f, "Bold");
        FilterPanelStyle::setUpPowerButton (*this, buttons[(size_t) i], *powerLaf, "Toggle the filter unit on/off", c[1],
                                            c[4], c[5].darker (2.0f), c[3].brighter (0.2f));
        buttons[(size_t) i].getProperties().set ("scale", (double) 0.85f);
        // Listening to the toggle value catches changes from the parameter attachment and from
        // recall as well as clicks.
        buttons[(size_t) i].getToggleStateValue().addListener (this);
    }
    setUpRoutingSwitch();
    // Sent behind the other children so that the grid lies under the display's curves and handles.
    displayBg.toBack();

    setAttachment (apvts, attacher);

    // Added last, so they lie above every other child; in SVF mode the strip rules hide them.
    for (auto& box : poleBoxes)
        setUpPoleBox (box);
    for (int i = 0; i < 2; ++i)
        sliderAttachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            apvts, poleIds[(size_t) i], poleBoxes[(size_t) i]);
    // Adding a listener does not report the present value, so the rules are applied once by hand
    // to match the states the attachments have just set.
    for (int i = 0; i < 2; ++i)
        powerButtonClicked (i);
}

Filter_DualPanel::~Filter_DualPanel()
{
    // The attachments go first, so nothing below can reach a parameter through a control that is
    // being taken apart.
    for (auto& a : sliderAttachments)
        a.reset();
    for (auto& a : buttonAttachments)
        a.reset();
    // Only the two power buttons were listened to; the routing switch has no enabling rule.
    for (int i = 0; i < 2; ++i)
        buttons[(size_t) i].getToggleStateValue().removeListener (this);
    // The looks are set as plain pointers, so each control must drop its look before the look can
    // be released. The routing switch is covered by this loop too.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
    for (auto& l : captions)
        l.setLookAndFeel (nullptr);
    for (auto& box : poleBoxes)
        box.setLookAndFeel (nullptr);
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
    bothCutoffKnob.valueSlider.setLookAndFeel (nullptr);
}

void Filter_DualPanel::setUpRoutingSwitch()
{
    const auto& c = theme->colour;
    auto& b = buttons[routing];
    addAndMakeVisible (b);
    b.setLookAndFeel (&routingLaf.get());
    // A plain JUCE button does not keep a state on clicking unless told to, and the attachment
    // needs that state.
    b.setClickingTogglesState (true);
    b.getProperties().set ("bgcolor", FilterPanelStyle::colourText (c[4]));
    b.setColour (juce::TextButton::buttonOnColourId, c[3]);
    b.setColour (juce::TextButton::buttonColourId, c[5].darker (0.5f));
    b.setColour (juce::TextButton::textColourOffId, c[3].darker (0.1f));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    b.setTooltip ("Selects the filter routing(serial/parallel)");
}

void Filter_DualPanel::setUpPoleBox (juce::Slider& box)
{
    addAndMakeVisible (box);
    box.setName ("Filter Pole");
    box.setLookAndFeel (&boxLaf.get());
    box.setTooltip ("Selects the pole");
    box.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    box.getProperties().set ("fontsize", (double) 0.9f);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd5d5d5));
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
    box.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xffa0a0a0));
}

// Binds the controls to their parameters, then routes cutoff, resonance and power to the display.
// The pole boxes are missing here because the constructor creates and binds them afterwards.
void Filter_DualPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setAttachments (apvts, stateTree, attacher, dualKnobRows[i].head);

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    buttonAttachments[power1] = std::make_unique<ButtonAttachment> (apvts, powerIds[0], buttons[power1]);
    buttonAttachments[power2] = std::make_unique<ButtonAttachment> (apvts, powerIds[1], buttons[power2]);
    buttonAttachments[routing] = std::make_unique<ButtonAttachment> (apvts, "A3_q0", buttons[routing]);

    for (int i = 0; i < 2; ++i)
    {
        modeSelectors[(size_t) i].setAttachment (apvts, modeIds[(size_t) i], i);
        typeSelectors[(size_t) i].setAttachment (apvts, typeIds[(size_t) i]);
    }
    bothCutoffKnob.setAttachments (apvts, stateTree, attacher, "A3_r");

    for (int i = 0; i < 2; ++i)
    {
        // The filter index is captured by value, so each callback keeps its own after the loop
        // ends.
        const auto toDisplay = [this, i] { passCfResoToDisplay (i); };
        // This takes the sliders' single onValueChange slot; assigning another callback there
        // would stop the handles from following the knobs.
        knobs[(size_t) (4 * i + cutoff)].valueSlider.onValueChange = toDisplay;
        knobs[(size_t) (4 * i + reso)].valueSlider.onValueChange = toDisplay;
        // JUCE calls button listeners, the attachment among them, before onClick, so the parameter
        // has been written when the display checks the filter's power.
        buttons[(size_t) i].onClick = toDisplay;
    }
}

// Sends both values together because the display places a handle from the pair. The display
// decides itself whether the handle is shown, so this may be called for a filter that is off.
void Filter_DualPanel::passCfResoToDisplay (int filter)
{
    display.setCfResoVal ({ (float) knobs[(size_t) (4 * filter + cutoff)].valueSlider.getValue(),
                            (float) knobs[(size_t) (4 * filter + reso)].valueSlider.getValue() },
                          filter);
}

bool Filter_DualPanel::isStripOn (int filter) const
{
    // The panel's own enabling counts as well, so a disabled page greys out both strips while the
    // power buttons keep their states.
    return isEnabled() && buttons[(size_t) filter].getToggleState();
}

void Filter_DualPanel::powerButtonClicked (int filter)
{
    const auto on = isStripOn (filter);
    for (juce::Component* c : { (juce::Component*) &modeSelectors[(size_t) filter],
                                (juce::Component*) &typeSelectors[(size_t) filter], (juce::Component*) &captions[(size_t) filter],
                                (juce::Component*) &poleBoxes[(size_t) filter] })
        c->setEnabled (on);
    // Morph is left out because it also depends on the mode; filtModeChanged sets it at the end.
    for (auto k : { cutoff, reso, drive })
        knobs[(size_t) (4 * filter + k)].setEnabled (on);
    filtModeChanged (filter);
}

// Selector index 1 is the ladder mode, which shows the type selector and pole box and disables
// morph. With the strip on, morph is enabled in mode 0 and disabled in mode 1; with the strip off,
// it is disabled in both.
void Filter_DualPanel::filtModeChanged (int filter)
{
    const auto ladder = modeSelectors[(size_t) filter].currentIndex == 1;
    typeSelectors[(size_t) filter].setVisible (ladder);
    poleBoxes[(size_t) filter].setVisible (ladder);
    knobs[(size_t) (4 * filter + morph)].setEnabled (isStripOn (filter) && ! ladder);
}

void Filter_DualPanel::enablementChanged()
{
    // isStripOn includes the panel's enabling, so both strips have to be worked out again when it
    // changes.
    powerButtonClicked (0);
    powerButtonClicked (1);
}

void Filter_DualPanel::valueChanged (juce::Value& v)
{
    for (int i = 0; i < 2; ++i)
        if (v.refersToSameSourceAs (buttons[(size_t) i].getToggleStateValue()))
            powerButtonClicked (i);
}

void Filter_DualPanel::pageShown()
{
    for (auto& k : knobs)
        FilterPanelStyle::hookSlots (k);
    FilterPanelStyle::hookSlots (bothCutoffKnob);
    // The curves are rebuilt from the last coefficients, and the rules below are applied again, so
    // the page does not depend on changes it may have missed while hidden.
    display.requestRedraw();
    powerButtonClicked (0);
    powerButtonClicked (1);
}

// Restores the page through its controls: modes and types first, then knobs, and power and routing
// last. The poles are not read from child; their boxes follow the parameters through
// sliderAttachments.
void Filter_DualPanel::loadStateFromVt (juce::ValueTree child)
{
    using namespace FilterStateRecall;
    for (int i = 0; i < 2; ++i)
        setChoice (modeSelectors[(size_t) i], read (child, modeIds[(size_t) i], 0.0f) >= 1.0f ? 1.0f : 0.0f);
    for (int i = 0; i < 2; ++i)
        setChoice (typeSelectors[(size_t) i], read (child, typeIds[(size_t) i], 0.0f));

    // Recall sets this knob before the single cutoffs.
    bothCutoffKnob.initKnobUnit (read (child, "A3_r0", 0.5f));
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].initKnobUnit (read (child, juce::String (dualKnobRows[i].head) + "0", dualKnobRows[i].recallDefault));

    // The fallback of 0.5 is not above setToggle's threshold, so a missing property switches the
    // button off.
    setToggle (buttons[power1], read (child, powerIds[0], 0.5f));
    setToggle (buttons[power2], read (child, powerIds[1], 0.5f));
    setToggle (buttons[routing], read (child, "A3_q0", 0.5f));
}

// Divides the panel from the outside in: a side column on the right, then the display above the
// control row, then two strips with the knob for both cutoffs between them. Remainders are taken
// by subtraction and held at zero or above, so rounding opens no gaps and a tiny panel gives no
// negative sizes.
void Filter_DualPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jlimit (1, 12, part (W, 0.01f));
    const int ww = juce::jmax (W - 2 * m, 0);
    // Leaves one pixel above and below; the later "+ 1" on vertical positions belongs to this
    // margin.
    const int wh = juce::jmax (H, 2) - 2;

    const int sw = juce::jmin (ww, part (ww, 0.1f));
    const int xs = m + ww - sw;
    const int mw = ww - sw;
    const int g = juce::jlimit (1, 10, part (mw, 0.013f));
    const int aw = juce::jmax (mw - 2 * g, 0);
    const int x0 = m + g;

    const int ch = juce::jmin (wh, part (wh, 0.32f));
    const int dh = wh - ch;
    const int yc = dh + 1;

    const int d = juce::jlimit (1, 10, part (dh, 0.03f));
    const juce::Rectangle<int> displayBounds (x0 + d, 1 + d, juce::jmax (aw - 2 * d, 0), juce::jmax (dh - 2 * d, 0));
    displayBg.setBounds (displayBounds);
    // Must follow setBounds, since the grid is built for the new size.
    displayBg.rebuildGrid();
    // Same bounds as the background, so that curves and grid share one coordinate system.
    display.setBounds (displayBounds);

    const int lw = juce::jmin (aw, part (aw, 0.46f));
    // The right strip is never wider than the left one. At 0.46 each, the two leave about 8 % of
    // the width for the middle knob.
    const int rw = juce::jmin (lw, aw - lw);
    const int cmw = juce::jmax ((x0 + aw - rw) - (x0 + lw), 0);
    const int cx0 = x0 + lw;
    bothCutoffKnob.setBounds (cx0 + part (cmw, 0.05f), yc + part (ch, 0.07f), juce::jmax (cmw - 2 * part (cmw, 0.05f), 0),
                              juce::jmax (ch - 2 * part (ch, 0.07f), 0));

    const int px = juce::jmax (part (lw, 0.025f), 1);
    const int py = juce::jmax (part (ch, 0.03f), 1);
    const int sh = juce::jmax (ch - 2 * py, 0);
    const int fy = yc + py;
    const std::array<int, 2> frameX { x0 + px, x0 + aw - rw + px };
    const std::array<int, 2> frameW { juce::jmax (lw - 2 * px, 0), juce::jmax (rw - 2 * px, 0) };

    juce::Path fills;
    std::array<juce::Path, 2> outlines;
    for (size_t i = 0; i < 2; ++i)
    {
        const auto frame = roundedPlate (juce::Rectangle<int> (frameX[i], fy, frameW[i], sh).toFloat(), 3.0f);
        // Both plates share one fill path, while the outlines stay separate because each filter
        // has its own outline colour.
        fills.addPath (frame);
        outlines[i] = FilterPanelStyle::strokeOutline (frame, 0.5f);
    }
    stripFill.setPath (fills);
    stripFill.setFill (theme->colour[4]);
    stripOutline1.setPath (outlines[0]);
    stripOutline2.setPath (outlines[1]);

    // Both strips use the left strip's measures (the two have the same width).
    const int iw = juce::jmax (frameW[0] - 2, 0);
    const int kh = juce::jmax (sh - 2 * part (sh, 0.035f), 0);
    const int ky = fy + part (sh, 0.035f);
    const int cw = part (iw, 0.24f);
    const int ih = juce::jmax (kh - 2 * part (kh, 0.06f), 0);
    const int sy = ky + part (kh, 0.06f);
    const int lp = part (cw, 0.09f);
    const int ciw = cw - lp;
    const int rh = juce::jmin (ih, part (ih, 0.28f));
    // The power button is square, as wide as the row is high, unless the column is too narrow.
    // With ciw 80 and rh 20, pw is 20, gp 2 and r 58; a pole box of 24 then leaves 34 for the
    // caption.
    const int pw = juce::jmin (rh, ciw);
    const int gp = juce::jmin (ciw - pw, 2);
    const int r = ciw - pw - gp;
    const int pb = juce::jmin (r, part (rh, 1.2f));
    const int gs = juce::jmin (ih - rh, part (rh, 0.35f));
    const int rs = ih - rh - gs;
    const int ms = juce::jmin (rs, part (rs, 0.45f));
    // Both selectors get the same height, and the type selector is aligned to the bottom, so what
    // is left falls between them: rs 40 with ms 18 gives ts 18 and a gap of 4.
    const int ts = juce::jmin (ms, rs - ms);
    const int ka = iw - cw;
    const int kw = part (ka, 0.228f);
    const int kg = part (ka, 0.015f);
    // Half of the space the knobs leave over, which centres the row of four. With ka 200, kw 45
    // and kg 3, 11 pixels remain and ld is 5.
    const int ld = (int) ((float) (ka - 3 * kg - 4 * kw) * 0.5f);

    for (size_t i = 0; i < 2; ++i)
    {
        const int xi = frameX[i] + 1;
        const int cx = xi + lp;
        buttons[i].setBounds (cx, sy, pw, rh);
        // The box is inset by one pixel except on its right edge; taking jmin (pb, 1) keeps an
        // empty box from getting a negative width.
        poleBoxes[i].setBounds (xi + cw - pb + juce::jmin (pb, 1), sy + 1, juce::jmax (pb - juce::jmin (pb, 1), 0),
                                juce::jmax (rh, 2) - 2);
        captions[i].setBounds (cx + pw + gp, sy, r - pb, rh);
        modeSelectors[i].setBounds (cx, sy + rh + gs, ciw, ms);
        typeSelectors[i].setBounds (cx, sy + ih - ts, ciw, ts);
        for (int k = 0; k < 4; ++k)
            knobs[4 * i + (size_t) k].setBounds (xi + cw + ld + k * (kw + kg), ky, kw, kh);
    }

    // The routing switch takes the bottom of the side column, level with the strip knobs, and the
    // two knobs share the height above it.
    const int kb = juce::jmin (wh, kh);
    const int uh = wh - kb;
    const int sk = part (uh, 0.395f);
    const int sg = part (uh, 0.08f);
    // Centres the pair of knobs: with uh 200, sk 79 and sg 16, 26 pixels remain, so smooth starts
    // at 13 + 1 = 14 and offset at 109.
    const int smoothY = (int) ((float) (uh - sg - 2 * sk) * 0.5f) + 1;
    knobs[smoothKnob].setBounds (xs, smoothY, sw, sk);
    knobs[offsetKnob].setBounds (xs, smoothY + sk + sg, sw, sk);
    buttons[routing].setBounds (xs, uh + 1, sw, kb - juce::jmin (kb, part (kb, 0.06f)));

    // Must come after display.setBounds: a resized display puts its handles in the corner, and
    // these calls move them back to their filters' values.
    passCfResoToDisplay (0);
    passCfResoToDisplay (1);
}
