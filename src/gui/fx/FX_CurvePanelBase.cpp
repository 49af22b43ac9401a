/*
 * Shared construction, binding and layout for effect panels that show a curve above two filter
 * boxes and three knobs. The derived panel supplies a Unit, its curve's polyline and, if it wants,
 * a column and further bindings. prepareParams adopts the tree, binds the shared controls and then
 * calls bindOwn; resized computes shapeDispRect and ends in createShapePath, which fits the
 * derived polyline into it. Power and enablement changes meet in showCurve, which decides whether
 * the curve is visible.
 */
#include "gui/fx/FX_CurvePanelBase.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
juce::String curveMixText (double v) { return FxValueText::percentHalfEven (v); }

// Built anew at each call because the Drive row carries the unit's own text function. The
// constructor and prepareParams both index the result by k, so row k must stay with knobs[k].
std::array<FxKnobRow, 3> curveKnobRowsOf (const FX_CurvePanelBase::Unit& unit)
{
    return { { { "Drive", "Sets the drive level", 'c', 0.0f, false, unit.driveText },
               { "Gain", "Sets the output gain", 'd', 0.5f, true, FxValueText::signedGainDb },
               { "Mix", "Adjusts the mix balance", 'e', 1.0f, false, curveMixText } } };
}

/** Defaults in the order initialize writes them; "h0" is the clipper's mode and, unread, the
    wavefolder's. */
std::vector<FxUnitDefaults::Control> curveDefaultRows()
{
    // These must agree with the fallbacks in prepareParams and in the knob rows. 'f' at 0 and 'g'
    // at 1 are the two ends that read "OFF", so an initialised unit starts with both filter boxes
    // showing "OFF".
    return { { 'f', 0.0, false }, { 'g', 1.0, false }, { 'h', 0.0, false },
             { 'c', 0.0, true },  { 'd', 0.5, true },  { 'e', 1.0, true } };
}

constexpr float curveKnobCaptionSize = 0.82f, curveFilterCaptionSize = 0.88f;
constexpr double curveKnobTextSize = 0.61, curveFilterTextSize = 0.81;

int curveShare (float factor, int n) noexcept { return (int) (factor * (float) n); }

juce::String curveFrequencyText (double f)
{
    // Floors to tenths below 100 and to whole numbers from there on: 99.97 shows as 99.9, and
    // 440.8 as 440.
    return FxValueText::number (f < 100.0 ? std::floor (10.0 * f) * FxValueText::floatTenth : std::floor (f)) + "Hz";
}
} // namespace

juce::String FX_CurvePanelBase::hpText (double v)
{
    // The exponential gives equal knob travel per frequency ratio: 0.5 is exp(5.1545), about
    // 173.2, shown as 173Hz. The exact comparison with 0 limits "OFF" to the very end of the
    // range.
    return v == 0.0 ? juce::String ("OFF") : curveFrequencyText (std::exp (2.995732273553991 + 4.317554777980854 * v));
}

juce::String FX_CurvePanelBase::lpText (double v)
{
    // Same scheme with the "OFF" end at the top: 0.5 is exp(7.2792), about 1449.9, shown as
    // 1449Hz.
    return v == 1.0 ? juce::String ("OFF") : curveFrequencyText (std::exp (4.6061696863211745 + 5.346108030384385 * v));
}

// The Unit is kept by reference, so the one passed in must outlive the panel.
FX_CurvePanelBase::FX_CurvePanelBase (int id, FxDataHandler& fxDataToUse, const Unit& unitToShow)
    : FX_UnitPanelBase (id, fxDataToUse), unit (unitToShow), defaults (curveDefaultRows())
{
    setUnitIdentity (unit.presetExtension, unit.title, unit.titleSize, unit.widthShare);

    // The order sets the painting: box, then axes, then the curve on top.
    for (auto* shape : { &bgPath, &axisPath, &curvePath })
    {
        addAndMakeVisible (*shape);
        shape->setInterceptsMouseClicks (false, false);
    }
    bgPath.setFill (make.boxColour());
    axisPath.setFill (juce::Colour (0xff606060));
    curvePath.setFill (juce::Colour (0xffc0c0c0));

    const auto rows = curveKnobRowsOf (unit);
    for (size_t k = 0; k < knobs.size(); ++k)
        rows[k].make (make, knobLabels[k], knobs[k], curveKnobCaptionSize, curveKnobTextSize);

    const char* filterNames[] { "HP", "LP" };
    for (size_t k = 0; k < filterLabels.size(); ++k)
    {
        make.label (filterLabels[k], filterNames[k], make.textColour(), curveFilterCaptionSize);
        filterLabels[k].setJustificationType (juce::Justification::centred);
    }
    make.slider (hpSlider, "HP", "Sets the cutoff frequency of the highpass filter");
    make.slider (lpSlider, "LP", "Sets the cutoff frequency of the lowpass filter");
    for (auto* slider : { &hpSlider, &lpSlider })
        FxPanelMakers::frameNumberBox (*slider, curveFilterTextSize);
}

FX_CurvePanelBase::~FX_CurvePanelBase() = default;

void FX_CurvePanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    const auto rows = curveKnobRowsOf (unit);
    for (size_t k = 0; k < knobs.size(); ++k)
        rows[k].bind (knobs[k], unitTree, head, attacher);

    attacher.attachToSlider (unitTree, head + "f0", 0.0f, { 0.0, 1.0 }, hpSlider);
    hpSlider.textFromValueFunction = hpText;
    attacher.attachToSlider (unitTree, head + "g0", 1.0f, { 0.0, 1.0 }, lpSlider);
    lpSlider.textFromValueFunction = lpText;
    // Comes after the shared binds, so bindOwn can count on unitTree and head being set.
    bindOwn (attacher);

    setTrkCtrlSeqPrm (attacher);
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    refreshPowerSoon();
}

void FX_CurvePanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_CurvePanelBase::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : knobLabels)
        c.setEnabled (on);
    for (auto& c : knobs)
        c.setEnabled (on);
    for (auto& c : filterLabels)
        c.setEnabled (on);
    for (auto* c : { &hpSlider, &lpSlider })
        c->setEnabled (on);
    // column stays null in a panel without its own control on the left.
    if (column != nullptr)
        column->setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
    showCurve();
}

void FX_CurvePanelBase::enablementChanged()
{
    // JUCE calls this for a change in a parent's enablement as well, which the power toggle alone
    // would miss. It changes the visibility and leaves the path as it was.
    showCurve();
}

void FX_CurvePanelBase::showCurve()
{
    curvePath.setVisible (isEnabled() && powerButton.getToggleState());
}

void FX_CurvePanelBase::resized()
{
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int m = juce::jlimit (1, 12, curveShare (0.03f, area.getHeight()));
    const int x1 = area.getX() + m, y1 = area.getY() + m;
    const int w1 = juce::jmax (area.getWidth() - 2 * m, 0), h1 = juce::jmax (area.getHeight() - 2 * m, 0);

    // Top band: the panel's column, if it has one, and the curve box.
    const int topH = juce::jmin (h1, curveShare (0.43f, h1));
    // With h1 = 300 the top band is 129, of which dH = 124 is used. The filter band then gets 49
    // and its gap 12, which leaves 110 for the knobs.
    const int dH = topH - juce::jmin (topH, juce::jlimit (1, 8, curveShare (0.04f, topH)));
    const int colW = juce::jmin (w1, curveShare (unit.columnShare, w1));
    if (column != nullptr)
        column->setBounds (x1, y1, colW - juce::jmin (colW, curveShare (0.15f, colW)), dH);
    const juce::Rectangle<int> D (x1 + colW, y1, w1 - colW, dH);

    // Filter band.
    const int bandY = y1 + topH, rest = h1 - topH;
    const int bandH = juce::jmin (rest, curveShare (0.4f, dH));
    const int bandGap = juce::jmin (rest - bandH, curveShare (0.25f, bandH));

    juce::Path boxes;
    boxes.addRoundedRectangle (D.toFloat(), 2.0f);
    boxes.addRoundedRectangle (juce::Rectangle<int> (x1, bandY, w1, bandH).toFloat(), 2.0f);
    bgPath.setPath (boxes);

    // One pixel inside the curve box. createShapePath reads this, so it must be set before the
    // call that ends this method.
    shapeDispRect = { (float) (D.getX() + 1), (float) (y1 + 1), (float) juce::jmax (D.getWidth() - 2, 0), (float) juce::jmax (dH - 2, 0) };
    juce::Path axes;
    axes.addRectangle ((float) D.getX(), (float) y1 + (float) dH / 2.0f - 0.5f, (float) D.getWidth(), 1.0f);
    axes.addRectangle ((float) D.getX() + (float) D.getWidth() / 2.0f - 0.25f, (float) y1, 0.5f, (float) dH);
    axisPath.setPath (axes);

    const int hm = curveShare (0.025f, w1), vm = juce::jmax (curveShare (0.2f, bandH), 1);
    layOutFilterRow ({ x1 + hm, bandY + vm, juce::jmax (w1 - 2 * hm, 0), juce::jmax (bandH - 2 * vm, 0) }, 0.415f,
                     filterLabels[0], hpSlider, filterLabels[1], lpSlider);

    layOutKnobBand (knobLabels.data(), knobs.data(), 3, 0.32f, x1, w1, bandY + bandH + bandGap, rest - bandH - bandGap);

    createShapePath();
}

void FX_CurvePanelBase::layOutFilterRow (juce::Rectangle<int> row, float leftShare, juce::Label& hpLabel, juce::Slider& hp,
                                         juce::Label& lpLabel, juce::Slider& lp)
{
    // A row of 400 with a share of 0.415 gives each side 166 and leaves 68 between them. The right
    // part is cut down when less than leftW remains.
    const int leftW = juce::jmin (row.getWidth(), curveShare (leftShare, row.getWidth()));
    const int rightW = juce::jmin (row.getWidth() - leftW, leftW);
    const auto place = [&row] (juce::Label& label, juce::Slider& slider, int x, int width)
    {
        // A part of 166 puts the box at 58 with a width of 108; the caption takes 47 and the other
        // 11 are the gap.
        const int lab = juce::jmin (width, curveShare (0.35f, width));
        const int cut = juce::jmin (lab, curveShare (0.2f, lab));
        label.setBounds (x, row.getY(), lab - cut, row.getHeight());
        slider.setBounds (x + lab, row.getY(), width - lab, row.getHeight());
    };
    place (hpLabel, hp, row.getX(), leftW);
    place (lpLabel, lp, row.getRight() - rightW, rightW);
}

void FX_CurvePanelBase::layOutKnobBand (juce::Label* labels, QoModulatableKnob* knobs, int count, float knobShare, int x1,
                                        int w1, int top, int available)
{
    const int kH = juce::jmin (available, curveShare (0.99f, available));
    const int kW = curveShare (knobShare, w1), sp = curveShare (0.03f, w1);
    // The offset may be negative, so the knobs stay centred even when they total more than w1:
    // three at 0.32 of 400 make 3 * 128 + 2 * 12 = 408 and start 4 left of x1.
    const int kx = x1 + (int) ((double) (w1 - (count - 1) * sp - count * kW) / 2.0);
    const int labH = juce::jmin (kH, curveShare (0.28f, kH));
    const int labCut = juce::jmin (labH, juce::jlimit (1, 8, curveShare (0.1f, labH)));
    for (int i = 0; i < count; ++i)
    {
        const int x = kx + i * (kW + sp);
        labels[i].setBounds (x, top, kW, labH - labCut);
        knobs[i].setBounds (x, top + labH, kW, kH - labH);
    }
}

void FX_CurvePanelBase::createShapePath()
{
    const auto r = shapeDispRect;
    // A box without width or height has no curve to fit: the previous one stays.
    if (r.getWidth() - 2.0f <= 0.0f || r.getHeight() <= 0.0f || ! isEnabled())
        return;

    const float inset = 0.11f * r.getHeight();
    const juce::Rectangle<float> T (r.getX() + 1.0f, r.getY() + inset, r.getWidth() - 2.0f,
                                    juce::jmax (r.getHeight() - 2.0f * inset, 0.0f));

    auto line = curveLine (r);
    // A flat line has no height to scale by, and scaleToFit would divide by zero, so the previous
    // curve stays.
    if (line.getBounds().getHeight() <= 0.0f)
        return;
    // Stretches width and height independently. Stroking comes afterwards, so the line keeps an
    // even thickness whatever the stretch; a T 95 high gives a stroke of 2.85.
    line.scaleToFit (T.getX(), T.getY(), T.getWidth(), T.getHeight(), false);

    juce::Path outline;
    juce::PathStrokeType (juce::jlimit (1.0f, 3.0f, 0.03f * T.getHeight()), juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, line, {}, 1.0f);
    curvePath.setPath (outline);
}
