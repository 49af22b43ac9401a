/*
 * Builds the page of a three-band filter: band-pass knobs, drive, resonance, smoothing and spread,
 * a range slider, a display and the LFO and envelope panels. The constructor styles the controls
 * and then binds them to host parameters or to the state tree. The range slider sets freqRange,
 * which the band-pass knobs use to turn their 0 to 1 positions into frequency texts. A change of
 * either end starts a short timer, and its callback redraws the readout and then those texts.
 * resized computes columns and rows and passes the shared measures to two helpers.
 */
#include "gui/filter/Filter_ResoPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"

#include <cmath>

using FilterPanelStyle::part;

namespace
{
/** The range slider's positions to Hz: 50 Hz at 0, about 20001 Hz at 1. */
double normToFreq (double x)
{
    // The constants are the natural logs of 50 and of about 400, so equal slider steps multiply
    // the frequency by equal factors: x = 0.5 gives about 1000 Hz, the geometric middle of the
    // range.
    return (double) std::exp (3.912023f + 5.9915147f * (float) x);
}

// Never returns less than lo, even for an empty length, which is why callers cap many of the
// results with jmin against the space that is left.
int partWithin (int a, float f, int lo, int hi) { return juce::jlimit (lo, hi, part (a, f)); }
} // namespace

Filter_ResoPanel::Filter_ResoPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                    QoParamAttacher& attacher, FilterEngineData& engineData)
    : display (engineData),
      stateTree (tree),
      freqTable (normToFreq, 0.0, 1.0, 128)
{
    const auto& c = theme->colour;
    // The casts give the list a single element type, without which the braces could not form the
    // range of this loop.
    for (juce::Component* child : { (juce::Component*) &panelBoxes, (juce::Component*) &freqRangeReadout,
                                    (juce::Component*) &display, (juce::Component*) &lfoPanel, (juce::Component*) &envPanel,
                                    (juce::Component*) &modeButton, (juce::Component*) &bpModPanel })
        addAndMakeVisible (child);

    FilterPanelStyle::setUpCaption (*this, captionLabels[0], *labelLaf, "Smooth", c[15], (double) 0.6f, "Regular");
    FilterPanelStyle::setUpCaption (*this, captionLabels[1], *labelLaf, "Stereo Pan", c[15], (double) 0.6f, "Regular");

    for (int i = 0; i < 3; ++i)
        setUpBpSlider (bpFreqSliders[(size_t) i], i);

    setUpFrameKnob (driveKnob, "Drive", "Sets the drive amount", false);
    setUpFrameKnob (resoKnob, "Reso", "Sets the resonance level", false);
    setUpFrameKnob (smoothKnob, "Smooth", "Sets the smoothness of the cutoff changes", true);
    setUpFrameKnob (spreadKnob, "Stereo Spread",
                    "Stereo spreads, BP1 will go to left channel, BP3 will go to right channel", true);

    addAndMakeVisible (freqRangeSlider);
    freqRangeSlider.setLookAndFeel (&rangeLaf.get());
    freqRangeSlider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    freqRangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    freqRangeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff858585));
    freqRangeSlider.setColour (juce::Slider::backgroundColourId, c[5].darker (3.6f));
    freqRangeSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffffffff));
    freqRangeSlider.setRange (0.0, 1.0, 0.0);
    freqRangeSlider.setTooltip ("Sets the frequency range of bandpass filters");

    addAndMakeVisible (drivePosButton);
    drivePosButton.setLookAndFeel (&prePostLaf.get());
    drivePosButton.setClickingTogglesState (true);
    drivePosButton.getProperties().set ("fontsize", (double) 0.6f);
    drivePosButton.getProperties().set ("outlinecolor", FilterPanelStyle::colourText (c[3].darker (0.3f)));
    drivePosButton.setColour (juce::TextButton::buttonOnColourId, c[3].brighter (0.5f));
    drivePosButton.setColour (juce::TextButton::buttonColourId, c[5].darker (0.5f));
    drivePosButton.setColour (juce::TextButton::textColourOffId, c[3].darker (0.1f));
    drivePosButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));

    // Comes last because binding needs the finished controls: the range slider must already have
    // its two-value style and its 0 to 1 range when its ends are tied to the tree.
    setAttachment (apvts, attacher);
}

// The timer and the value listeners go first, so nothing calls back into a half-destroyed panel.
// The attachments follow while their sliders and button still exist, and then the controls let go
// of the look-and-feel objects.
Filter_ResoPanel::~Filter_ResoPanel()
{
    stopTimer (rangeTimer);
    freqRangeSlider.getMinValueObject().removeListener (this);
    freqRangeSlider.getMaxValueObject().removeListener (this);
    for (auto& a : bpFreqAttachments)
        a.reset();
    drivePosAttachment.reset();

    for (auto& s : bpFreqSliders)
        s.setLookAndFeel (nullptr);
    for (auto* k : { &driveKnob, &resoKnob, &smoothKnob, &spreadKnob })
        k->valueSlider.setLookAndFeel (nullptr);
    for (auto& l : captionLabels)
        l.setLookAndFeel (nullptr);
    freqRangeSlider.setLookAndFeel (nullptr);
    drivePosButton.setLookAndFeel (nullptr);
}

void Filter_ResoPanel::setUpBpSlider (juce::Slider& s, int index)
{
    const auto& c = theme->colour;
    addAndMakeVisible (s);
    s.setName ("BP" + juce::String (index + 1));
    s.setTooltip ("Adjusts the bandpass frequency");
    s.setLookAndFeel (&bpKnobLaf.get());
    s.getProperties().set ("fontsize", (double) 1.2f);
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // JUCE measures these angles clockwise from the top, so the knob sweeps 270 degrees, from 225
    // at the lower left to 495 at the lower right, and stops at the ends.
    s.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    s.setColour (juce::Slider::backgroundColourId, c[5]);
    s.setColour (juce::Slider::rotarySliderOutlineColourId, c[3].darker (0.3f));
    s.setColour (juce::Slider::thumbColourId, c[3]);
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

// Styles a plain knob, or with numberBox set turns it into a number box. The number-box settings
// must follow setUpKnob, because they replace the look and the colours given there.
void Filter_ResoPanel::setUpFrameKnob (QoModulatableKnob& knob, const char* name, const char* tooltip, bool numberBox)
{
    const auto& c = theme->colour;
    FilterPanelStyle::setUpKnob (*this, knob, *theme, *knobLaf, { name, numberBox ? (double) 0.7f : (double) 1.4f, tooltip });
    if (! numberBox)
        return;

    auto& value = knob.valueSlider;
    knob.isNumberBox = true;
    knob.slotsBeside = 0;
    // Called by hand after the two settings above, so that the knob's layout is redone with them
    // in place.
    knob.resized();
    value.setColour (juce::Slider::thumbColourId, c[3].brighter (0.5f).withAlpha (0.1f));
    value.setLookAndFeel (&numboxLaf.get());
    value.setColour (juce::Slider::backgroundColourId, c[5].darker (0.35f));
    value.setColour (juce::Slider::rotarySliderOutlineColourId, c[3].darker (0.9f));
    value.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

// Makes one end of the range slider and a tree property the same value, so that a drag writes the
// tree and a change in the tree moves the slider. The slider's own Value object must be passed,
// since the destructor removes the listener from that object.
void Filter_ResoPanel::bindRangeEnd (juce::Value& end, const char* id, float defaultValue)
{
    // The default is written before the binding, because an absent property would read as zero and
    // pull the end down to 0. A stored value is left as it is.
    if (! stateTree.hasProperty (id))
        stateTree.setProperty (id, (double) defaultValue, nullptr);
    end.referTo (stateTree.getPropertyAsValue (id, nullptr));
    end.addListener (this);
}

void Filter_ResoPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    static constexpr std::array<const char*, 3> bpIds { "A2_b0", "A2_c0", "A2_d0" };
    for (size_t i = 0; i < 3; ++i)
    {
        // The attachment must exist before the text function is assigned: JUCE's slider attachment
        // installs a text function of its own and would overwrite this one.
        bpFreqAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, bpIds[i],
                                                                                                        bpFreqSliders[i]);
        bpFreqSliders[i].textFromValueFunction = [this] (double v) {
            // Interpolates between the logs of the range ends: for a range of 100 to 1600 Hz, v =
            // 0.25 reads 200 Hz and v = 0.5 reads 400 Hz. The range is looked up at call time, so
            // a new range needs updateText to show.
            const auto lnLow = std::log (freqRange.getStart()), lnHigh = std::log (freqRange.getEnd());
            return getFreqStr (std::exp (v * (lnHigh - lnLow) + lnLow));
        };
    }

    // Slot 0 gets "A2_b1" and "A2_b2", slot 1 gets "A2_b3" and "A2_b4"; the "A2_b0" before them is
    // the first band's frequency itself.
    for (size_t k = 0; k < 2; ++k)
        bpModPanel.slots[k].setAttachment (stateTree, attacher, "A2_b" + juce::String (2 * k + 1),
                                           "A2_b" + juce::String (2 * k + 2));

    drivePosAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A2_n0", drivePosButton);

    driveKnob.setAttachments (apvts, stateTree, attacher, "A2_f");
    resoKnob.setAttachments (apvts, stateTree, attacher, "A2_e");
    smoothKnob.setAttachments (apvts, stateTree, attacher, "A2_m");
    spreadKnob.setAttachments (apvts, stateTree, attacher, "A2_g");
    smoothKnob.valueSlider.textFromValueFunction = [] (double v) { return FilterValueTexts::wholePercent (v, true); };
    spreadKnob.valueSlider.textFromValueFunction = [] (double v) { return FilterValueTexts::wholePercent (v, false); };

    modeButton.setAttachment (apvts, "A2_a0");
    lfoPanel.setAttachment (stateTree, attacher);
    envPanel.setAttachment (stateTree, attacher);

    bindRangeEnd (freqRangeSlider.getMinValueObject(), "A2_w0", defaultRangeLow);
    bindRangeEnd (freqRangeSlider.getMaxValueObject(), "A2_x0", defaultRangeHigh);
}

// Runs whenever the section brings this page up, which can be many times, so whatever is called
// here has to stand repetition. A modulatable knob added to the page belongs in one of these
// loops.
void Filter_ResoPanel::pageShown()
{
    for (auto* k : { &driveKnob, &resoKnob, &smoothKnob, &spreadKnob, &lfoPanel.rateCtrl.syncRateKnob,
                     &lfoPanel.rateCtrl.freeRateKnob, &lfoPanel.depthKnob })
        FilterPanelStyle::hookSlots (*k);
    for (auto& k : envPanel.knobs)
        FilterPanelStyle::hookSlots (k);
    for (auto& slot : bpModPanel.slots)
        slot.setListenerIfNotYet();
    display.requestRedraw();
}

void Filter_ResoPanel::loadStateFromVt (juce::ValueTree child)
{
    using namespace FilterStateRecall;
    // The band-pass assignments are cleared, not recalled; from the child this page takes the
    // controls' values.
    for (auto& slot : bpModPanel.slots)
        slot.resetAssignment();
    lfoPanel.loadStateFromVt (child);
    envPanel.loadStateFromVt (child);

    static constexpr std::array<std::pair<const char*, float>, 3> bps { { { "A2_b0", 0.33f }, { "A2_c0", 0.5f }, { "A2_d0", 0.66f } } };
    for (size_t i = 0; i < 3; ++i)
        bpFreqSliders[i].setValue (read (child, bps[i].first, bps[i].second), juce::sendNotificationAsync);

    driveKnob.initKnobUnit (read (child, "A2_f0", 0.0f));
    resoKnob.initKnobUnit (read (child, "A2_e0", 0.0f));
    smoothKnob.initKnobUnit (read (child, "A2_m0", 0.3f));
    spreadKnob.initKnobUnit (read (child, "A2_g0", 0.5f));
    setToggle (drivePosButton, read (child, "A2_n0", 0.0f));
    setChoice (modeButton, read (child, "A2_a0", 0.0f));

    // The pair lands exactly whatever the slider held: a low end above the current high end
    // needs the high end moved first.
    const auto low = (double) read (child, "A2_w0", 0.0f), high = (double) read (child, "A2_x0", 0.0f);
    if (low > freqRangeSlider.getMaxValue())
    {
        // The last argument forbids nudging, so an end stops at the other instead of pushing it.
        // From 0.2 to 0.4, a recalled 0.6 to 0.9 needs the high end first, or the low end would
        // stop at 0.4.
        freqRangeSlider.setMaxValue (high, juce::sendNotification, false);
        freqRangeSlider.setMinValue (low, juce::sendNotification, false);
    }
    else
    {
        // The opposite case: from 0.5 to 0.9, a recalled 0.1 to 0.3 needs the low end first, or
        // the high end would stop at 0.5.
        freqRangeSlider.setMinValue (low, juce::sendNotification, false);
        freqRangeSlider.setMaxValue (high, juce::sendNotification, false);
    }
}

juce::String Filter_ResoPanel::getFreqStr (double hz)
{
    return FilterValueTexts::frequency (hz);
}

void Filter_ResoPanel::valueChanged (juce::Value&)
{
    // Starting a running timer resets its countdown, so a drag, or a recall that moves both ends,
    // leads to one refresh, rangeDelayMs after the last change.
    startTimer (rangeTimer, rangeDelayMs);
}

void Filter_ResoPanel::timerCallback (int timerId)
{
    // The timer would otherwise repeat; stopping it makes this a single delayed call.
    stopTimer (timerId);
    if (timerId != rangeTimer)
        return;
    // Must run before the loop, as it updates freqRange, from which the band-pass texts are
    // computed.
    updateFreqRangePath();
    for (auto& s : bpFreqSliders)
    {
        s.updateText();
        s.repaint();
    }
}

// The readout's colour is chosen while its path is built, so it has to be rebuilt here. JUCE also
// calls this when a parent is switched on or off, as happens with the section's power button.
void Filter_ResoPanel::enablementChanged()
{
    updateFreqRangePath();
}

// Rebuilds the readout, the title in the middle with the low and high frequencies at either side,
// as one path of glyph outlines. It also refreshes freqRange from the slider, so it is more than a
// drawing step.
void Filter_ResoPanel::updateFreqRangePath()
{
    juce::Path path;
    juce::GlyphArrangement glyphs;
    const auto font = juce::Font ("Medium", 10.0f, juce::Font::bold).withHeight (0.75f * freqRangeArea.getHeight());
    const auto addText = [&] (const juce::String& text, juce::Justification j) {
        // The glyphs are emptied for each text while the path keeps growing; without this, earlier
        // texts would be added to the path again.
        glyphs.clear();
        glyphs.addFittedText (font, text, freqRangeArea.getX(), freqRangeArea.getY(), freqRangeArea.getWidth(),
                              freqRangeArea.getHeight(), j, 1, 0.5f);
        glyphs.createPath (path);
    };

    addText ("Freq Range", juce::Justification::centred);
    const auto low = freqTable.processSample (freqRangeSlider.getMinValue());
    // Start and end are changed one at a time and the range must stay ordered in between. Going
    // from 50-200 to 1000-5000 Hz, it passes through 1000-1000 before the high end is set below.
    freqRange = freqRange.withStart (low).withEnd (juce::jmax (low, freqRange.getEnd()));
    addText (getFreqStr (low), juce::Justification::centredLeft);
    const auto high = freqTable.processSample (freqRangeSlider.getMaxValue());
    freqRange = freqRange.withEnd (high).withStart (juce::jmin (high, freqRange.getStart()));
    addText (getFreqStr (high), juce::Justification::centredRight);

    freqRangeReadout.setFill (juce::Colour (isEnabled() ? 0xffcccccc : 0xff808080));
    freqRangeReadout.setPath (path);
}

void Filter_ResoPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    // Columns.
    const int m1 = partWithin (W, 0.009f, 1, 12);
    const int iw = juce::jmax (W - 2 * m1, 0);
    // Left takes 22 percent of the inner width, right about half of that, and the centre the
    // remainder, so the three add up to iw exactly: iw = 1000 gives roughly 220, 121 and 659.
    const int L = juce::jmin (iw, part (iw, 0.22f));
    const int R = juce::jmin (iw - L, part (L, 0.55f));
    const int C0 = iw - L - R;
    const int m2 = partWithin (C0, 0.035f, 1, 12);
    const int C = juce::jmax (C0 - 2 * m2, 0);
    const int e = juce::jmin (C, partWithin (L, 0.05f, 1, 12));
    const int xc = m1 + L + m2 + e;
    const int Cw = C - e;
    const int xr = m1 + iw - R;

    // Rows.
    const int Hh = juce::jmax (H, 2) - 2;
    const int m3 = partWithin (Hh, 0.03f, 1, 14);
    const int yb = part (Hh, 0.99f);
    // Limiting top to yb keeps U, the height shared by all three columns, from going negative in a
    // tiny panel.
    const int top = juce::jmin (yb, m3 + 1);
    const int U = yb - top;

    // Left column: the LFO box above the envelope box.
    const int B1 = juce::jmin (U, part (U, 0.5f));
    const int g = juce::jmin (U - B1, partWithin (U - B1, 0.05f, 1, 12));
    const int B2 = U - B1 - g;
    juce::Path boxes;
    // The drawn boxes and the bounds of the two panels below use the same numbers; change one and
    // the panels no longer sit in their boxes.
    boxes.addRoundedRectangle ((float) m1, (float) top, (float) L, (float) B1, 2.0f);
    boxes.addRoundedRectangle ((float) m1, (float) (top + B1 + g), (float) L, (float) B2, 2.0f);
    panelBoxes.setPath (boxes);
    panelBoxes.setFill (theme->colour[4]);
    const int m4 = partWithin (L, 0.02f, 1, 10);
    lfoPanel.setBounds (juce::Rectangle<int> (m1, top, L, B1).reduced (m4));
    envPanel.setBounds (juce::Rectangle<int> (m1, top + B1 + g, L, B2).reduced (m4));

    // D, the display's height, goes to both helpers, so the middle controls and the mode button
    // are placed relative to the display's lower edge.
    const int D = juce::jmin (U, part (U, 0.3f));
    display.setBounds (xc, top, Cw, D);
    layOutMiddle (xc, top, Cw, U, D);
    layOutRightColumn (xr, R, top, yb, D);

    // Has to follow layOutMiddle, which sets freqRangeArea, the area the texts are fitted to.
    updateFreqRangePath();
}

// Fills the centre below the display: xc and Cw give the column, top and U its vertical extent, D
// the part already used. Drive and Reso take the ends and the band-pass group the width between
// them.
void Filter_ResoPanel::layOutMiddle (int xc, int top, int Cw, int U, int D)
{
    const int m5 = partWithin (D, 0.07f, 1, 20);
    const int Cw2 = juce::jmax (Cw - 2 * m5, 0);
    const int xi = xc + m5;
    const int gy = juce::jmin (juce::jmax (U - D, 0), partWithin (D, 0.125f, 1, 10));
    const int y1 = top + D + gy;
    const int Hb = juce::jmax (U - D, 0) - gy;

    // Drive and Reso at the two ends, the drive position button under Drive.
    const int K = juce::jmin (Cw2, part (Cw2, 0.155f));
    const int m6 = partWithin (K, 0.02f, 1, 10);
    const int t = juce::jmin (Hb, partWithin (Hb, 0.12f, 1, 64));
    // The knob gets about half of Hb, after 12 percent above and 39 percent below; the lower share
    // holds the drive position button.
    const int Kh = (Hb - t) - juce::jmin (Hb - t, partWithin (Hb, 0.39f, 1, 96));
    driveKnob.setBounds (xi + m6, y1 + t, juce::jmax (K - 2 * m6, 0), juce::jmax (Kh, 0));
    const int K2 = juce::jmin (Cw2 - K, K);
    resoKnob.setBounds (xi + Cw2 - K2 + m6, y1 + t, juce::jmax (K2 - 2 * m6, 0), juce::jmax (Kh, 0));
    // The button is placed from the knob's final bounds, so the knob must be laid out first.
    const auto d = driveKnob.getBounds();
    drivePosButton.setBounds (d.getX() + part (d.getWidth(), 0.05f), d.getBottom() + part (d.getHeight(), 0.15f),
                              d.getWidth() - 2 * part (d.getWidth(), 0.05f), part (d.getHeight(), 0.3f));

    // The middle band: BP1 to BP3, their modulation box, the range slider and its readout.
    const int Mw0 = Cw2 - K - K2;
    const int m7 = partWithin (Mw0, 0.06f, 1, 12);
    const int Mw = juce::jmax (Mw0 - 2 * m7, 0);
    const int xm = xi + K + m7;
    // The lower 59 percent holds the modulation box and the range slider, the rest the three
    // band-pass knobs above them.
    const int Lh = juce::jmin (Hb, part (Hb, 0.59f));
    const int Uh = Hb - Lh;
    const int m8 = juce::jmin (Lh, partWithin (Lh, 0.1f, 1, 12));
    const int yl = y1 + Uh + m8;
    const int Lh2 = Lh - m8;
    const int Lh3 = Lh2 - juce::jmin (Lh2, partWithin (Lh2, 0.14f, 1, 14));
    const int Rh = juce::jmin (Lh3, part (Lh3, 0.25f));
    const int Sh = Lh3 - Rh;

    const int Bw = part (Mw, 0.29f);
    const int Bg = part (Mw, 0.03f);
    // Centres the three knobs and two gaps: with Mw = 200, Bw = 58 and Bg = 6 they take 186, so
    // the first starts 7 past xm.
    const int bx = xm + (int) (0.5 * (double) (Mw - 2 * Bg - 3 * Bw));
    for (int i = 0; i < 3; ++i)
        bpFreqSliders[(size_t) i].setBounds (bx + i * (Bw + Bg), y1, juce::jmax (Bw, 0), juce::jmax (Uh, 0));

    const int m11 = partWithin (Mw, 0.03f, 1, 24);
    // Spans nearly the same width as the knobs above, so the thirds of the panel's diagram roughly
    // line up with BP1 to BP3.
    bpModPanel.setBounds (xm + m11, yl, juce::jmax (Mw - 2 * m11, 0), juce::jmax (Sh - juce::jmin (Sh, partWithin (Sh, 0.05f, 1, 16)), 0));

    const int m9 = partWithin (Mw, 0.07f, 1, 12);
    const int Rw = juce::jmax (Mw - 2 * m9, 0);
    const int Rh0 = juce::jmax (Rh, 0);
    const int Rh2 = Rh0 - juce::jmin (Rh0, partWithin (Rh0, 0.11f, 1, 20));
    const int m10 = partWithin (Rh2, 0.2f, 1, 10);
    freqRangeSlider.setBounds (xm + m9 + m10, yl + Sh, juce::jmax (Rw - 2 * m10, 0), juce::jmax (Rh2, 0));

    // The readout takes the space from the slider's lower edge to the bottom of the whole page,
    // less a tenth. With Rw = 150 the side inset is 15, which leaves 120 for the texts.
    const auto ys = (float) (yl + Sh + Rh2);
    const auto S = (float) getHeight() - ys;
    const auto si = juce::jlimit (1.0f, 18.0f, (float) Rw * 0.1f);
    freqRangeArea = { (float) (xm + m9) + si, ys, juce::jmax ((float) Rw - 2.0f * si, 0.0f),
                      juce::jmax (S - juce::jmin (0.1f * S, S), 0.0f) };
}

// Puts the mode button beside the display and the two captioned number boxes below it. ye is the
// dividing line, held at or above yb so that the lower part cannot get a negative height.
void Filter_ResoPanel::layOutRightColumn (int xr, int R, int top, int yb, int D)
{
    const int m12 = partWithin (R, 0.14f, 1, 18);
    const int x = xr + m12, w = juce::jmax (R - 2 * m12, 0);

    const int ye = juce::jmin (yb, top + D + partWithin (D, 0.12f, 1, 14));
    const int hm = juce::jmax (ye - top, 0);
    const int hm2 = hm - juce::jmin (hm, partWithin (hm, 0.12f, 1, 24));
    const int m14 = part (hm2, 0.06f);
    modeButton.setBounds (x, top + m14, w, juce::jmax (hm2 - 2 * m14, 0));

    const int Rr = yb - ye;
    const int m15 = partWithin (Rr, 0.03f, 1, 12);
    const int Rr2 = juce::jmax (Rr - 2 * m15, 0);
    const int yr = ye + m15;
    const int P1 = juce::jmin (Rr2, part (Rr2, 0.46f));
    const int P2 = juce::jmin (Rr2 - P1, P1);
    // The second group is placed from the bottom, so the roughly 8 percent that two shares of 46
    // leave over becomes the gap between the groups.
    const int y2 = yr + Rr2 - P2;

    const auto group = [x, w] (juce::Label& caption, QoModulatableKnob& knob, int y, int height, float share) {
        const int lh = juce::jmin (height, part (height, share));
        caption.setBounds (x, y, w, lh);
        // The one-pixel gap is dropped when it would use up the knob's last pixel. A height of 40
        // with lh = 13 leaves the knob 26.
        const int gap = height - lh > 1 ? 1 : 0;
        knob.setBounds (x, y + lh + gap, w, juce::jmax (height - lh - gap, 0));
    };
    group (captionLabels[0], smoothKnob, yr, P1, 0.34f);
    group (captionLabels[1], spreadKnob, y2, P2, 0.31f);
}
