/*
 * Builds the middle of the formant editor and keeps the pad's point in step with two of its knobs.
 * One table of captions, ids and defaults feeds the constructor, setAttachment and
 * loadStateFromVt, so a knob is described in a single place. A change of X or Y runs placePoint,
 * which moves the pad's point; the pad in turn writes a drag back into the same two knobs. resized
 * derives the three columns and the corner numbers from the panel's own size.
 */
#include "gui/filter/Formant_CenterPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"
#include "gui/filter/FormantBoxKnob.h"

#include <cmath>

using FilterPanelStyle::part;

namespace
{
struct CentreKnobRow
{
    const char* caption;
    const char* tooltip;
    // The id without its final digit: loadStateFromVt adds "0", so "A5_n" becomes "A5_n0", the key
    // of the knob's value.
    const char* head;
    // Used when the tree holds no value. For X and Y it matters only in loadStateFromVt, as
    // setAttachment doesn't pass it for them.
    float fallback;
};

// Indexed by Formant_CenterPanel::Knob, so the rows must stay in the order x, y, q, smooth, gain;
// a swapped row would bind a knob to another one's id.
const std::array<CentreKnobRow, Formant_CenterPanel::numKnobs> knobRows { {
    { "X", "Sets the X value", "A5_i", 0.5f },
    { "Y", "Sets the Y value", "A5_j", 0.5f },
    { "Q", "Sets the Q factor", "A5_n", 0.8f },
    { "Smooth", "Sets the smoothness of the vowel changes", "A5_o", 0.3f },
    { "Gain", "Sets the gain level", "A5_y", 0.5f },
} };

// Maps 0 .. 1 to -100 .. +100 with 0.5 as zero: 0.75 gives 200 * 0.75 - 100 = 50, shown as "+50",
// and 0.25 gives "-50". floor rounds downwards, so 0.499 reads "-1".
juce::String signedPercent (double v)
{
    return juce::String (v > 0.5 ? "+" : "") + juce::String ((int) std::floor (200.0 * v - 100.0));
}
} // namespace

Formant_CenterPanel::Formant_CenterPanel()
{
    const auto& c = theme->colour;
    addAndMakeVisible (pad);
    addAndMakeVisible (cornerCircles);
    addAndMakeVisible (cornerDigits);
    cornerCircles.setFill (juce::Colour (0xffa0a0a0));
    cornerDigits.setFill (juce::Colour (0xffc0c0c0));
    addAndMakeVisible (rotMotion);
    for (size_t i = 0; i < captions.size(); ++i)
        FilterPanelStyle::setUpCaption (*this, captions[i], *labelLaf, knobRows[i].caption, c[15], (double) 0.98f, "Regular");
    for (size_t i = 0; i < knobs.size(); ++i)
        FormantBoxKnob::setUp (*this, knobs[i], *theme, *boxLaf,
                               { c[7], c[15], c[21].withAlpha ((juce::uint8) 0x1f), c[14], (double) 0.7f, 0, 0.25f,
                                 knobRows[i].tooltip });
}

Formant_CenterPanel::~Formant_CenterPanel()
{
    // The look-and-feels are shared and may go with their last user, so the controls drop their
    // pointers to them first.
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
    for (auto& l : captions)
        l.setLookAndFeel (nullptr);
}

void Formant_CenterPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                         QoParamAttacher& attacher)
{
    const juce::NormalisableRange<double> unitRange (0.0, 1.0);
    for (auto k : { x, y })
    {
        auto& knob = knobs[(size_t) k];
        knob.setAttachments (apvts, tree, attacher, knobRows[(size_t) k].head);
        knob.valueSlider.getProperties().set ("biflag", 1.0);
        // No feedback loop arises from a drag: the pad ignores placePoint while its point is held,
        // and placing the point doesn't write to the knobs.
        knob.valueSlider.onValueChange = [this] { placePoint(); };
        knob.valueSlider.textFromValueFunction = signedPercent;
    }
    for (auto k : { q, smooth, gain })
        knobs[(size_t) k].prepareParams (tree, attacher, knobRows[(size_t) k].head, knobRows[(size_t) k].fallback, unitRange, {});
    const auto percent = [] (double v) { return FilterValueTexts::wholePercent (v, false); };
    knobs[q].valueSlider.textFromValueFunction = percent;
    knobs[smooth].valueSlider.textFromValueFunction = percent;
    knobs[gain].valueSlider.getProperties().set ("biflag", 1.0);
    knobs[gain].valueSlider.textFromValueFunction = FilterValueTexts::signedTwelveDecibels;
    // Setting a text function doesn't refresh the text already shown, so each box is asked to
    // rebuild it.
    for (auto& k : knobs)
        k.valueSlider.updateText();
    rotMotion.setAttachments (tree, attacher);
    // onValueChange was hooked up only after setAttachments, so the point is placed once by hand
    // at the values X and Y have now.
    placePoint();
}

void Formant_CenterPanel::placePoint()
{
    pad.setXyFactor ({ (float) knobs[x].valueSlider.getValue(), (float) knobs[y].valueSlider.getValue() });
}

void Formant_CenterPanel::loadStateFromVt (const juce::ValueTree& tree)
{
    rotMotion.loadStateFromVt (tree);
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].initKnobUnit (FilterStateRecall::read (tree, juce::String (knobRows[i].head) + "0", knobRows[i].fallback));
}

void Formant_CenterPanel::checkModListenerState()
{
    for (auto& k : knobs)
        FilterPanelStyle::hookSlots (k);
    for (auto* k : { &rotMotion.getFreeSpeedKnob(), &rotMotion.getSyncedSpeedKnob(), &rotMotion.getWidthKnob() })
        FilterPanelStyle::hookSlots (*k);
}

void Formant_CenterPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int w = juce::jmax (W, 2) - 2, h = juce::jmax (H, 2) - 2;
    // The side columns take about 28% of the width each and the centre gets the rest. The jmin
    // calls keep the three widths from adding up to more than w in a tiny panel.
    const int L = juce::jmin (w, part (w, 0.28f));
    const int R = juce::jmin (w - L, L);
    const int C = w - L - R;
    const int cx = 1 + L;

    auto rm = juce::Rectangle<int> (1, 1, L, h).reduced (part (L, 0.08f), part (h, 0.11f));
    rm.removeFromBottom (part (rm.getHeight(), 0.17f));
    rotMotion.setBounds (rm);

    // The pad is square: its side is the centre column's width, unless that would leave less than
    // about 28% of the height for the X and Y row.
    const int s = juce::jmin (C, h - part (h, 0.28f));
    const int top = part (H, 0.04f);
    pad.setBounds (cx + (C - s) / 2, top, s, s);

    // The row fills what remains under the pad; its top is capped at H, so its height can't go
    // negative.
    auto row = juce::Rectangle<int> (cx, juce::jmin (H, s + top), C, juce::jmax (H - juce::jmin (H, s + top), 0));
    const int rowH = row.getHeight();
    row = row.reduced (0, part (rowH, 0.12f));
    row.removeFromTop (juce::jmax (1, part (row.getHeight(), 0.09f)));
    const int rh = row.getHeight();
    auto left = row.removeFromLeft (C / 2);
    auto right = row;
    // X and Y mirror each other: X has its caption at the far left and Y at the far right, so the
    // two number boxes sit next to each other in the middle.
    for (auto [half, mirrored] : { std::pair { left, false }, std::pair { right, true } })
    {
        auto area = half.reduced (part (half.getWidth(), 0.1f), 0);
        const int capW = part (area.getWidth(), 0.2f);
        auto caption = mirrored ? area.removeFromRight (capW) : area.removeFromLeft (capW);
        const int gap = juce::jmin (area.getWidth(), part (capW, 0.32f));
        if (mirrored)
            area.removeFromRight (gap);
        else
            area.removeFromLeft (gap);
        captions[mirrored ? y : x].setBounds (caption.reduced (0, part (rh, 0.29f)));
        knobs[mirrored ? y : x].setBounds (area);
    }

    auto column = juce::Rectangle<int> (1 + w - R, 1, R, h).reduced (part (R, 0.2f), part (h, 0.07f));
    const int r = column.getWidth(), g = column.getHeight();
    const int gi = g - part (g, 0.14f);
    const int u = part (gi, 0.31f), ug = part (gi, 0.02f);
    // Centres three units and the two gaps between them in gi, the column height less about 14%
    // kept free at the bottom.
    int uy = column.getY() + (gi - 3 * u - 2 * ug) / 2;
    for (auto k : { q, smooth, gain })
    {
        const int ch = part (u, 0.27f), cg = part (ch, 0.13f);
        const int uw = r - part (r, 0.12f);
        captions[(size_t) k].setBounds (column.getX(), uy, uw, ch);
        knobs[(size_t) k].setBounds (column.getX(), uy + ch + cg, uw, juce::jmax (u - ch - cg, 0));
        uy += u + ug;
    }

    // Diameter of the corner circles: a panel 200 high gives 13.
    const float d = juce::jmin (0.065f * (float) H, (float) H);
    // Units 1 and 2 sit at the top left and right, 3 and 4 at the bottom left and right; the digit
    // drawn is the array index plus 1.
    const std::array<juce::Point<float>, 4> corners { { { 1.0f, 1.0f },
                                                        { (float) W - 1.0f - d, 1.0f },
                                                        { 1.0f, (float) H - 1.0f - d },
                                                        { (float) W - 1.0f - d, (float) H - 1.0f - d } } };
    juce::Path circles, digits;
    const auto font = juce::Font ("Bold", 10.0f, juce::Font::bold).withHeight (0.85f * d);
    for (int i = 0; i < 4; ++i)
    {
        const auto& p = corners[(size_t) i];
        circles.addEllipse (p.x, p.y, d, d);
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, juce::String (i + 1), p.x, p.y, d, d, juce::Justification::centred, 1, 0.8f);
        glyphs.createPath (digits);
    }
    cornerCircles.setPath (circles);
    cornerDigits.setPath (digits);
}
