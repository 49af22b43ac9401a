/*
 * Assembles an editor from a control column, a response display and six modulatable knobs
 * described by one table. The constructor styles and attaches each knob from its table row, and
 * recall reads the same rows for the stored names and defaults. Showing the page hooks the
 * modulation slots again and asks the display for a new curve. The layout is worked out in pixels
 * from the panel size, in three columns.
 */
#include "gui/filter/Filter_SvfPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"

using FilterPanelStyle::part;

namespace
{
struct SvfKnobRow
{
    FilterPanelStyle::KnobRow look;
    // The value's name without its final digit: recall appends "0", so the row "A1_a" reads
    // "A1_a0".
    const char* head;
    // Used by recall when the stored child has no value under that name.
    float recallDefault;
};

// The rows must stay in the order of the Knob enum, because the same index picks the row and the
// knob.
const std::array<SvfKnobRow, Filter_SvfPanel::numKnobs> svfKnobRows { {
    { { "Cutoff", 1.4, "Sets the cutoff frequency" }, "A1_a", 1.0f },
    { { "Reso", 1.4, "Sets the resonance level" }, "A1_b", 0.0f },
    { { "Morph", 1.4, "Morphs the filter type between LP-BP-HP" }, "A1_c", 0.0f },
    { { "Drive", 1.4, "Sets the drive amount" }, "A1_d", 0.0f },
    { { "Offset", 1.4, "Controls the frequency offset of left and right" }, "A1_e", 0.5f },
    { { "Smooth", 1.4, "Sets the smoothness of the cutoff changes" }, "A1_f", 0.3f },
} };
} // namespace

Filter_SvfPanel::Filter_SvfPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                  QoParamAttacher& attacher, FilterEngineData& engineData)
    : dispPanel (engineData),
      stateTree (tree)
{
    const auto& c = theme->colour;
    leftBgPath.setFill (c[4]);
    leftOutlinePath.setFill (c[4].darker (0.6f));
    addAndMakeVisible (leftBgPath);
    addAndMakeVisible (leftOutlinePath);
    addAndMakeVisible (bgPanel);
    addAndMakeVisible (dispPanel);
    addAndMakeVisible (ctrlPanel);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Relies on the enum order: the four knobs before offset get 1, while offset and smooth
        // get 0.
        knobs[i].slotsBeside = (int) i < offset ? 1 : 0;
        FilterPanelStyle::setUpKnob (*this, knobs[i], *theme, *knobLaf, svfKnobRows[i].look);
        knobs[i].setAttachments (apvts, stateTree, attacher, svfKnobRows[i].head);
    }
    knobs[offset].setCenter (0.0, 0.01);

    ctrlPanel.setAttachment (apvts);
}

Filter_SvfPanel::~Filter_SvfPanel()
{
    // The sliders let go of the look-and-feel before the panel gives up its shared reference to
    // it.
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
}

void Filter_SvfPanel::enablementChanged()
{
    const auto on = isEnabled();
    dispPanel.setEnabled (on);
    ctrlPanel.setEnabled (on);
    for (auto& k : knobs)
        k.setEnabled (on);
}

void Filter_SvfPanel::pageShown()
{
    for (auto& k : knobs)
        FilterPanelStyle::hookSlots (k);
    // This only raises a flag; the curve is rebuilt at the display's next draw tick.
    dispPanel.requestRedraw();
}

void Filter_SvfPanel::loadStateFromVt (juce::ValueTree child)
{
    using namespace FilterStateRecall;
    setToggle (ctrlPanel.drivePosButton, read (child, "A1_g0", 0.0f));
    setChoice (ctrlPanel.rangeButton, read (child, "A1_h0", 0.0f));
    // A child without "A1_e0", for example, sets Offset to 0.5.
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].initKnobUnit (read (child, juce::String (svfKnobRows[i].head) + "0", svfKnobRows[i].recallDefault));
}

void Filter_SvfPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int mx = juce::jlimit (1, 12, part (W, 0.01f));
    const int iw = juce::jmax (W - 2 * mx, 0);
    const int ih = juce::jmax (H, 2) - 2;

    // Columns: controls, display with its knob row, Smooth and Offset.
    const int A = juce::jmin (iw, part (iw, 0.135f));
    // The right column is 73 % of the left one, and the middle takes the rest: with iw at 1000, A
    // is about 135, B about 99 and C about 766.
    const int B = juce::jmin (iw - A, part (A, 0.73f));
    const int C = iw - A - B;
    const int my = juce::jlimit (1, 10, part (C, 0.02f));
    const int Cw = juce::jmax (C - 2 * my, 0);
    const int xC = mx + A + my;

    const int kh = juce::jmin (ih, part (ih, 0.25f));
    const int dh = ih - kh;
    const int m2 = juce::jlimit (1, 10, part (dh, 0.035f));
    const juce::Rectangle<int> display (xC + m2, m2 + 1, juce::jmax (Cw - 2 * m2, 0), juce::jmax (dh - 2 * m2, 0));
    // The grid and the live display share one rectangle so that the curve lies exactly over the
    // grid.
    bgPanel.setBounds (display);
    bgPanel.rebuildGrid();
    dispPanel.setBounds (display);

    const int g1 = juce::jmin (juce::jlimit (1, 8, part (kh, 0.02f)), kh);
    const int g2 = juce::jlimit (1, 12, part (kh - g1, 0.06f));
    const int kH = juce::jmax (kh - g1 - 2 * g2, 0);
    const int y = dh + 1 + g1 + g2;
    const int kw = part (Cw, 0.2f);
    const int gap = part (Cw, 0.03f);
    // Centres four knobs and three gaps, about 89 % of the column. With Cw at 700, knobs of 140
    // and gaps of 21 use 623, so the row starts 38 pixels in.
    const int x0 = xC + (int) (0.5 * (double) (Cw - 3 * gap - 4 * kw));
    // Takes the first four enum entries, cutoff to drive, from left to right.
    for (int i = 0; i < 4; ++i)
        knobs[(size_t) i].setBounds (x0 + i * (kw + gap), y, kw, kH);

    const int r = ih - juce::jmin (ih, kH);
    const int sH = part (r, 0.395f);
    const int sg = part (r, 0.08f);
    const int xR = mx + iw - B;
    // Two units of 39.5 % and a gap of 8 % are centred in the height left above the knob row.
    // Smooth goes on top although Offset comes first in the enum.
    const int yR = (int) (0.5 * (double) (r - sg - 2 * sH)) + 1;
    knobs[smooth].setBounds (xR, yR, B, sH);
    knobs[offset].setBounds (xR, yR + sH + sg, B, sH);

    const int m4 = juce::jlimit (1, 14, part (ih, 0.03f));
    const int Aw = juce::jmax (A, 0);
    const int Ah = juce::jmax (ih - 2 * m4, 0);
    const juce::Rectangle<float> column ((float) mx, (float) (m4 + 1), (float) Aw, (float) Ah);
    juce::Path plate;
    plate.addRoundedRectangle (column, 4.0f);
    leftBgPath.setPath (plate);
    leftOutlinePath.setPath (FilterPanelStyle::strokeOutline (plate, 1.0f, juce::PathStrokeType::curved));

    const int m5 = part (Aw, 0.06f);
    ctrlPanel.setBounds (mx + m5, m4 + 1 + m5, juce::jmax (Aw - 2 * m5, 0), juce::jmax (Ah - 2 * m5, 0));
}
