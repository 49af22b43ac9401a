/*
 * Builds and lays out the panel of unit buttons for both add menus. The two subclasses supply a
 * column table, a style and an ornament tile; the base class turns them into labels, kept in
 * column order, and buttons, kept by unit id. A click goes through chosen(), which asks the slot's
 * rack to insert the unit and then ends the menu. Because the layout walks the columns and looks
 * each button up by id, every id in a table must be below the menu's numIds.
 */
#include "gui/rack/AddMenuContent.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/rack/AddComp.h"

namespace
{
juce::String hex (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB());
}

// Turns the lines into outlines that can be filled, because the background drawable fills its
// path; bare open arcs would fill as solid areas. The thickness of 1.5 is in tile units and scales
// with the tile later.
juce::Path strokedTile (const juce::Path& p)
{
    juce::Path out;
    juce::PathStrokeType (1.5f).createStrokedPath (out, p);
    return out;
}

/** Fish scales: rows of triple arcs, every other row shifted by half a scale. */
juce::Path fishScaleTile()
{
    juce::Path arcs;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            // Even rows are centred at x = 32, 96 and 160, odd rows at 0, 64 and 128; the rows lie
            // at y = 32, 80 and 128. Angles count from the top, so minus to plus half pi draws the
            // upper half of each circle.
            const float cx = (float) col * 64.0f - (row % 2 == 1 ? 32.0f : 0.0f) + 32.0f;
            const float cy = (float) row * 48.0f + 32.0f;
            for (float r : { 18.0f, 24.0f, 30.0f })
                arcs.addCentredArc (cx, cy, r, r, 0.0f, -juce::MathConstants<float>::halfPi,
                                    juce::MathConstants<float>::halfPi, true);
        }
    return strokedTile (arcs);
}

/** Interlaced bands of three parallel lines turning at 45 degrees. */
juce::Path bandTile()
{
    juce::Path lines;
    for (float base : { 8.0f, 72.0f })
        for (int k = 0; k < 3; ++k)
        {
            // The first band starts at y = 8, 14 and 20, the second at 72, 78 and 84. Each line
            // drops 32 while x runs from 40 to 72, which makes the 45 degree turn.
            const float y = base + 6.0f * (float) k;
            lines.startNewSubPath (0.0f, y);
            lines.lineTo (40.0f, y);
            lines.lineTo (72.0f, y + 32.0f);
            lines.lineTo (128.0f, y + 32.0f);
        }
    return strokedTile (lines);
}

// Fits a copy of the tile into the square of side s at (x, y) and appends it, so the same tile can
// be stamped many times. The fit goes by the tile's actual bounds, not by a nominal tile size.
void addTile (juce::Path& target, const juce::Path& tile, float x, float y, float s)
{
    juce::Path copy (tile);
    copy.applyTransform (copy.getTransformToScaleToFit (x, y, s, s, true, juce::Justification::centred));
    target.addPath (copy);
}
} // namespace

// The false given to CustomComponent turns off automatic triggering, so a click on the ornament or
// a label does not pick the item; chosen() triggers it instead. The insert index is copied out of
// the slot here because the slot may be gone by the time a button is clicked.
AddMenuContent::AddMenuContent (int w, int h, AddComp& s, const std::vector<bool>& available, std::vector<Column> cols,
                                Style st, juce::Path t, int numIds)
    : juce::PopupMenu::CustomComponent (false), columns (std::move (cols)), style (st), tile (std::move (t)),
      idealWidth (w), idealHeight (h), slot (&s), insertIndex (s.insertIndex)
{
    addAndMakeVisible (background);
    background.setFill (style.background);

    const auto labelBg = theme->colour[QoVorbel4_ColorTheme::controlBg];
    for (const auto& column : columns)
    {
        auto label = std::make_unique<juce::Label>();
        addAndMakeVisible (*label);
        label->setLookAndFeel (labelLaf);
        label->setText (column.label, juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false);
        label->setColour (juce::Label::backgroundColourId, labelBg);
        label->setColour (juce::Label::textColourId, style.fxLook ? column.colour : column.colour.brighter (0.3f));
        // The background is handed over twice, as a colour and as a hex text property; both come
        // from labelBg and should change together.
        label->getProperties().set ("bgcolor", hex (labelBg));
        label->getProperties().set ("fontsize", (double) style.labelFont);
        label->getProperties().set ("fontface", "Medium");
        labels.push_back (std::move (label));
    }

    // The vector is indexed by unit id, so ids that no column lists stay null, such as 20 to 23 in
    // the modulation menu or 0 in the FX menu. An id listed twice would replace its first button.
    buttons.resize ((size_t) numIds);
    for (const auto& column : columns)
        for (const auto& entry : column.entries)
        {
            auto& button = buttons[(size_t) entry.id];
            button = std::make_unique<juce::TextButton>();
            // An id beyond the end of the availability list counts as taken, so its button is
            // disabled.
            const bool free = (size_t) entry.id < available.size() && available[(size_t) entry.id];
            setUpButton (*button, entry.text, column.colour, free, entry.id);
        }
}

// Null covers both an id out of range and a gap in the table. A button that is never laid out
// still exists and is returned, for example id 5 in the FX menu.
juce::TextButton* AddMenuContent::getButton (int id)
{
    return id >= 0 && id < (int) buttons.size() ? buttons[(size_t) id].get() : nullptr;
}

void AddMenuContent::setUpButton (juce::TextButton& b, const juce::String& text, juce::Colour c, bool available, int id)
{
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.setEnabled (available);
    b.setLookAndFeel (buttonLaf);
    b.getProperties().set ("bgcolor", hex (theme->colour[QoVorbel4_ColorTheme::controlBg]));
    b.getProperties().set ("outlinecolor", hex (c));
    b.getProperties().set ("fontsize", (double) style.buttonFont);
    if (style.fxLook)
        b.getProperties().set ("fontface", "Medium");
    b.setColour (juce::TextButton::buttonOnColourId, c.brighter (0.5f));
    b.setColour (juce::TextButton::buttonColourId, c.darker (style.offDarker));
    b.setColour (juce::TextButton::textColourOffId, c.brighter (0.8f));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
    // Capturing this is enough here: the panel owns the button, so the callback cannot outlive it.
    b.onClick = [this, id] { chosen (id); };
}

void AddMenuContent::chosen (int id)
{
    // The weak slot pointer is null once the rack has rebuilt its slots; the insertion is then
    // skipped, but the menu still closes below.
    if (slot != nullptr)
        if (auto* rack = slot->findParentComponentOfClass<QoRackContext>())
            rack->addModule (id, insertIndex);

    triggerMenuItem();
}

void AddMenuContent::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void AddMenuContent::resized()
{
    const int W = getWidth(), H = getHeight();
    // Worked example for a modulation panel of 500 x 266: the margin m is 5, which leaves an inner
    // area of 490 x 256.
    const int m = juce::jmax ((int) (0.02 * H), 2);
    const int innerW = juce::jmax (W - 2 * m, 0);
    const int innerH = juce::jmax (H - 2 * m, 0);

    juce::Path ornament;
    if (style.fxLook)
    {
        const float s = juce::jmax (0.25f * (float) juce::jmax (W - 1, 0), 0.0f);
        // Centres three rows of tiles that together are taller than the panel. At 600 x 266, s is
        // 149.75 and the rows are 449.25 high against 265, so they start at -92.125 and overhang
        // equally at the top and bottom.
        const float y0 = -std::abs (3.0f * s - (float) juce::jmax (H - 1, 0)) / 2.0f;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                addTile (ornament, tile, 0.5f + (float) c * s, y0 + (float) r * s, s);
    }
    else
    {
        const float s = juce::jmax (0.2f * (float) W, 0.0f);
        // The same centring with five smaller tiles across: at 500 x 266, s is 100 and the rows
        // start at -17.
        const float y0 = -std::abs (3.0f * s - (float) H) / 2.0f;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r)
                addTile (ornament, tile, (float) c * s, y0 + (float) r * s, s);
    }
    background.setPath (ornament);

    const int n = (int) labels.size();
    const int labelW = (int) ((float) innerW * style.labelShare);
    const int labelH = juce::jmin (innerH, (int) (0.08 * innerH));
    // Centres the label block in the inner width: nine FX labels of 64 in an inner width of 590
    // leave 14 over, so the first starts 7 to the right of the margin.
    const int x0 = m + (int) ((innerW - n * labelW) * 0.5);
    for (int k = 0; k < n; ++k)
        labels[(size_t) k]->setBounds (x0 + k * labelW, m, labelW, labelH);

    // Limiting the gap to what the labels leave keeps remH from going negative in a very low
    // panel.
    const int gap = juce::jmin (innerH - labelH, (int) (0.1 * labelH));
    const int remH = innerH - labelH - gap;
    const int bh = (int) (0.1 * remH);
    const int gapY = (int) (0.02 * remH);
    // The rows are planned for eight buttons, the longest column in either table. In the 500 x 266
    // example bh is 23, gapY is 4 and top is 43, so rows follow every 27 pixels and the eighth
    // ends at 255. A ninth row would end at 282, below the panel.
    const int top = 2 * m + labelH + gap + (int) ((remH - 7 * gapY - 8 * bh) * 0.5);
    const int inset = (int) ((float) labelW * style.buttonInset);
    const int bw = juce::jmax (labelW - 2 * inset, 0);

    for (int k = 0; k < n; ++k)
    {
        // Only entries that are laid out advance the row, so in the DELAY column "Filter" takes
        // the fifth row directly after "Mod".
        int row = 0;
        for (const auto& entry : columns[(size_t) k].entries)
            if (entry.laidOut)
                buttons[(size_t) entry.id]->setBounds (x0 + k * labelW + inset, top + row++ * (bh + gapY), bw, bh);
    }
}

//==============================================================================
namespace
{
// The texts count from 1 by position, whatever the ids are: ids 32 to 35 become buttons "1" to
// "4".
std::vector<AddMenuContent::Entry> numbered (std::initializer_list<int> ids)
{
    std::vector<AddMenuContent::Entry> entries;
    int n = 1;
    for (int id : ids)
        entries.push_back ({ juce::String (n++), id });
    return entries;
}

// The order here is only the order on screen. The ids are what addModule() receives and what the
// rack's present units are matched against, so columns may move but ids may not change on their
// own. The highest id, 55, fits numIds = 56.
std::vector<AddMenuContent::Column> modColumns (const QoVorbel4_ColorTheme& theme)
{
    const auto& c = theme.colour;
    using T = QoVorbel4_ColorTheme;
    return { { "LFO", c[T::lfoColour], numbered ({ 0, 1, 2, 3, 4, 5, 6, 7 }) },
             { "2DLFO", c[T::twodLfoColour], numbered ({ 32, 33, 34, 35 }) },
             { "RND", c[T::rndColour], numbered ({ 8, 9, 10, 11 }) },
             { "ENVF", c[T::envfColour], numbered ({ 12, 13, 14, 15 }) },
             { "XY", c[T::xyColour], numbered ({ 16, 17, 18, 19 }) },
             { "STPSQ", c[T::stepSeqColour], numbered ({ 24, 25, 26, 27 }) },
             { "GATESQ", c[T::gateSeqColour], numbered ({ 48, 49, 50, 51 }) },
             { "SHAPER", c[T::shaperColour], numbered ({ 28, 29, 30, 31 }) },
             { "MACRO", c[T::macroColour], numbered ({ 40, 41 }) },
             { "MATH", c[T::mathColour], numbered ({ 52, 53, 54, 55 }) } };
}

// All categories share one grey, so the columns differ by label only. Ids need not be consecutive
// within a column: "RingMod" is 42, the highest id, and stands under DRIVE.
std::vector<AddMenuContent::Column> fxColumns()
{
    const juce::Colour item (0xffc5c5c5);
    return { { "DELAY", item, { { "Simple", 1 }, { "Grain", 2 }, { "Reso", 3 }, { "Mod", 4 }, { "MultiTap", 5, false },
                                { "Filter", 6 } } },
             { "MOD", item, { { "Chorus", 7 }, { "TriChorus", 8 }, { "Vibrato", 9 }, { "Flanger", 10 }, { "BBP Flanger", 11 },
                              { "Phaser", 12 }, { "Dual Comb", 13 }, { "Trem/Pan", 14 } } },
             { "FILTER", item, { { "Biquad", 15 }, { "Ladder", 16 }, { "3Band EQ", 17 }, { "Formant", 18 }, { "Tilt EQ", 19 } } },
             { "DRIVE", item, { { "Lofi", 20 }, { "Clipper", 21 }, { "OD/Dist", 22 }, { "FoldDist", 23 }, { "PulseMod", 24 },
                                { "RingMod", 42 } } },
             { "PTCH/FREQ", item, { { "Pitch Shifter", 25 }, { "Freq Shifter", 26 } } },
             { "DYNAMIC", item, { { "Compressor", 27 }, { "Gate", 28 }, { "EnvShaper", 29 }, { "Limiter", 30 } } },
             { "REVERB", item, { { "Reverb", 31 }, { "ModVerb", 32 }, { "TremVerb", 33 } } },
             { "BUFFER/TRIGFX", item, { { "Tape Stop", 38 }, { "Reverse", 39 }, { "Repeat", 40 }, { "Env Trigger", 41 } } },
             { "UTIL", item, { { "Utility", 34 }, { "Haas", 35 }, { "BassMono", 36 }, { "Scope", 37 } } } };
}
} // namespace

// The base class's own theme member does not exist yet while its constructor arguments are
// evaluated, so a temporary shared pointer supplies the colours, which are copied into the
// columns. Ten columns at a label share of 0.1 fill the inner width.
ModAddMenuContent2::ModAddMenuContent2 (int w, int h, AddComp& opener, const std::vector<bool>& available)
    : AddMenuContent (w, h, opener, available, modColumns (*juce::SharedResourcePointer<QoVorbel4_ColorTheme>()),
                      { 0.1f, 0.15f, 0.7f, 0.61f, 1.1f, juce::Colour (0xff303030), false }, fishScaleTile(), numIds)
{
}

// Nine columns at a share of 0.109 take about 98 percent of the inner width; the rest is split
// between the two sides.
FxAddMenuContent2::FxAddMenuContent2 (int w, int h, AddComp& opener, const std::vector<bool>& available)
    : AddMenuContent (w, h, opener, available, fxColumns(),
                      { 0.109f, 0.02f, 0.45f, 0.55f, 1.2f, juce::Colour (0xff353535), true }, bandTile(), numIds)
{
}
