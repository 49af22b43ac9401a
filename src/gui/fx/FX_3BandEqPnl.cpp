/*
 * Builds the panel of a three-band equaliser and ties its number boxes to a unit's value tree. One
 * table of six rows drives it: the constructor takes captions and tooltips from it, prepareParams
 * takes property letters and text functions, and the list of defaults is derived from it too. Row,
 * label, slider and modulation pair share one index, so the table's order also decides where a
 * band stands in the grid. The controls are set up at construction, and prepareParams then binds
 * them to the rack's tree.
 */
#include "gui/fx/FX_3BandEqPnl.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
/** The six band boxes, in the order of their properties c0 to h0. */
const std::array<FxKnobRow, 6>& eq3BandRows()
{
    // A function-local static is built on first use, so callers don't depend on the initialisation
    // order of globals in other source files. The panel's arrays hold six items too, so a further
    // row would need them and the grid arithmetic in layOutControls to change with it.
    static const std::array<FxKnobRow, 6> rows { {
        { "Low Freq", "Sets the cutoff frequency of the lowband", 'c', 0.5f, false, FX_3BandEqPnl::lowFreqText },
        { "Mid Freq", "Sets the cutoff frequency of the midband", 'd', 0.5f, false, FX_3BandEqPnl::midFreqText },
        { "Hi Freq", "Sets the cutoff frequency of the highband", 'e', 0.5f, false, FX_3BandEqPnl::hiFreqText },
        { "Low Gain", "Sets the gain of the lowband", 'f', 0.5f, true, FX_3BandEqPnl::gainText },
        { "Mid Gain", "Sets the gain of the midband", 'g', 0.5f, true, FX_3BandEqPnl::gainText },
        { "Hi Gain", "Sets the gain of the highband", 'h', 0.5f, true, FX_3BandEqPnl::gainText },
    } };
    return rows;
}

// At these positions hpText and lpText read "OFF", so a reset unit shows both edge filters as off.
// The constructor passes the same constants to the edge boxes, which keeps box and reset in
// agreement.
constexpr double eq3HpDefault = 0.0, eq3LpDefault = 1.0;

/** Defaults in the order initialize writes them. */
std::vector<FxUnitDefaults::Control> eq3Defaults()
{
    std::vector<FxUnitDefaults::Control> rows { { 'i', eq3HpDefault, false }, { 'j', eq3LpDefault, false } };
    for (const auto& band : eq3BandRows())
        rows.push_back ({ band.letter, (double) band.defaultValue, true });
    return rows;
}

constexpr float eq3BandCaptionSize = 0.9f;

const FxEqCurveDisplay::Style eq3DisplayStyle { 2.0f,
                                                false,
                                                juce::Colour (0xff3a3a3a),
                                                juce::Colour (0xff3c3c3c),
                                                juce::Colour (0xff454545),
                                                juce::Colour (0xff454545),
                                                true,
                                                10.9f,
                                                0.0f };
} // namespace

Eq3DispPanel::Eq3DispPanel (FX_3BandEqPnl& owner, FxDataHandler& fxData)
    : FxEqCurveDisplay (owner, fxData.threeBandEq, eq3DisplayStyle)
{
}

juce::String FX_3BandEqPnl::lowFreqText (double v)
{
    // The exponent is linear in v, so equal slider steps multiply the frequency by equal factors:
    // the middle, v = 0.5, gives the geometric mean of the two ends, about 111.9 Hz.
    return FxValueText::fineHz (std::exp (3.2208738275308737 + 2.9939342508939846 * v));
}

juce::String FX_3BandEqPnl::midFreqText (double v)
{
    // Halfway, v = 0.5, this gives exp (7.00315), about 1100 Hz, and so already falls in the kHz
    // form.
    return FxValueText::cutHz (std::exp (5.393627546352362 + 3.2190394478448665 * v));
}

juce::String FX_3BandEqPnl::hiFreqText (double v)
{
    return FxValueText::cutHz (std::exp (7.313220387090301 + 2.367179862549645 * v));
}

juce::String FX_3BandEqPnl::gainText (double v)
{
    // floor rounds toward minus infinity, so values just below the middle already show a cut:
    // 0.499 gives floor (-0.2) = -1, that is -0.1 dB. Just above it 0.502 gives floor (0.4) = 0
    // with a "+", while exactly 0.5 gives 0 without a sign.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (std::floor (200.0 * v - 100.0) * FxValueText::floatTenth) + " dB";
}

juce::String FX_3BandEqPnl::hpText (double v)
{
    return edgeText (v, 0.0, FxValueText::ln20, 2.862486554406629);
}

juce::String FX_3BandEqPnl::lpText (double v)
{
    return edgeText (v, 1.0, 7.600952458292124, 2.3513252584134356);
}

FX_3BandEqPnl::FX_3BandEqPnl (int id, FxDataHandler& fxDataToUse)
    : FX_EqPanelBase (id, fxDataToUse, { 0.36f, 0.46f, 0.38f }, { 'i', eq3HpDefault, hpText }, { 'j', eq3LpDefault, lpText },
                      eq3Defaults()),
      eqDisp (*this, fxDataToUse)
{
    setUnitIdentity (".fx3band", "3BAND EQ", 0.85f, 1.35f);

    addAndMakeVisible (eqDisp);
    // The band slots keep the pair's own dressing.
    for (auto& pair : bandModKnobs)
    {
        // poweredControls stores plain pointers to these members, so the controls must stay where
        // they are while the panel lives; the fixed-size arrays ensure that.
        addAndMakeVisible (pair);
        poweredControls.push_back (&pair);
    }

    const auto& rows = eq3BandRows();
    for (size_t i = 0; i < bandLabels.size(); ++i)
    {
        make.label (bandLabels[i], rows[i].caption, make.textColour(), eq3BandCaptionSize);
        poweredControls.push_back (&bandLabels[i]);
    }
    makeEdgeCaptions();

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        auto& box = bandSliders[i];
        makeNumberBox (box, rows[i].caption, rows[i].tooltip);
    }
    makeEdgeBoxes();
}

void FX_3BandEqPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // The bindings below read unitTree, so the unit's tree has to be adopted before them.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    const auto& rows = eq3BandRows();
    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        const auto& row = rows[i];
        const auto letter = juce::String::charToString (row.letter);
        bandModKnobs[i].prepareParams (unitTree, attacher, head + letter);
        if (row.bipolar)
            bandSliders[i].getProperties().set (QoLafProps::biflag, 1.0);
        // The slider itself works in 0 to 1, the stored form; hertz and decibels exist only in the
        // text function set on the next line.
        attacher.attachToSlider (unitTree, head + letter + "0", row.defaultValue, { 0.0, 1.0 }, bandSliders[i]);
        bandSliders[i].textFromValueFunction = row.text;
    }
    bindEdgeBoxes (attacher);
    finishBinding (attacher);
}

void FX_3BandEqPnl::layOutControls (juce::Rectangle<int> area)
{
    const int x1 = area.getX(), w1 = area.getWidth(), ha = area.getHeight();

    // Two rows with a small gap.
    const int hg0 = juce::jmin (ha, share (0.99f, ha));
    // The gap is at least 1 pixel even for an empty area, which is why the subtractions below are
    // capped with jmin: heights then stop at 0 instead of turning negative.
    const int q = juce::jlimit (1, 8, share (0.03f, hg0));
    const int hg = hg0 - juce::jmin (hg0, q);
    const int half = juce::jmin (hg, share (0.5f, hg));
    const int rh = hg - half, rg = juce::jmin (half, q);

    // Three columns centred; each a box with its slots to its right.
    const int cw = share (0.315f, w1), cg = share (0.02f, w1);
    // Three columns and two gaps take about 0.985 of the width (3 × 0.315 + 2 × 0.02); half of
    // what is left becomes the left margin.
    const int x0 = x1 + (int) ((double) (w1 - 2 * cg - 3 * cw) * 0.5);
    const int kw = juce::jmin (cw, share (0.3f, cw)), bw = cw - kw;
    const int lh = juce::jmin (rh, share (0.41f, rh));
    const int lb = lh - juce::jmin (lh, juce::jlimit (1, 8, share (0.1f, lh)));

    for (size_t i = 0; i < bandSliders.size(); ++i)
    {
        // Index 4, "Mid Gain", gives column 1 and row 1, directly below "Mid Freq" at index 1.
        const int k = (int) i % 3, j = (int) i / 3;
        const int x = x0 + k * (cw + cg), y = area.getY() + j * (rh + rg);
        bandLabels[i].setBounds (x, y, bw, lb);
        bandSliders[i].setBounds (x, y + lh, bw, rh - lh);
        bandModKnobs[i].setBounds (x + cw - kw, y, kw, rh);
    }
}
