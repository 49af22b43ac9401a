/*
 * Shows the tilt response as an XY pad and ties it to the knobs of the same panel. A press or drag
 * stores the pointer position, and an asynchronous update then writes it into the Center and Tilt
 * knobs. The marker is drawn from the stored record, not from the pointer, and is placed again
 * whenever the curve is redrawn. One table of knob rows supplies captions, bindings, value texts
 * and defaults.
 */
#include "gui/fx/FX_TiltEqPnl.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxValueText.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
// Places in tiltKnobRows(); the pad finds its two knobs by them, so reordering the table means
// changing these.
constexpr size_t tiltCenterKnob = 0, tiltTiltKnob = 1;

const std::array<FxKnobRow, 3>& tiltKnobRows()
{
    static const std::array<FxKnobRow, 3> rows { {
        { "Center", "Sets the center frequency", 'c', 0.5f, false, FX_TiltEqPnl::centerText },
        { "Tilt", "Controls the tilt", 'd', 0.5f, true, FX_TiltEqPnl::tiltText },
        { "Q", "Sets the q factor", 'e', 0.5f, false, FX_TiltEqPnl::qText },
    } };
    return rows;
}

// Used for both the written defaults and the edge boxes, so the two agree. Each is the value its
// box shows as "OFF".
constexpr double tiltHpDefault = 0.0, tiltLpDefault = 1.0;

/** Defaults in the order initialize writes them. */
std::vector<FxUnitDefaults::Control> tiltDefaults()
{
    std::vector<FxUnitDefaults::Control> rows { { 'f', tiltHpDefault, false }, { 'g', tiltLpDefault, false } };
    for (const auto& knob : tiltKnobRows())
        rows.push_back ({ knob.letter, (double) knob.defaultValue, true });
    return rows;
}

constexpr float tiltCaptionSize = 0.9f;
/** The marker's diameter as a share of the pad's height. */
constexpr float tiltMarkerShare = 0.15f;

const FxEqCurveDisplay::Style tiltDisplayStyle { 4.0f,
                                                 true,
                                                 juce::Colour (0xff3a3a3a),
                                                 juce::Colour (0xff3a3a3a),
                                                 juce::Colour (0xff3c3c3c),
                                                 juce::Colour (0xff3c3c3c),
                                                 false,
                                                 12.9f,
                                                 0.05f };
} // namespace

//==============================================================================
TiltEqDispPanel::TiltEqDispPanel (FX_TiltEqPnl& owner, FxDataHandler& fxData)
    : FxEqCurveDisplay (owner, fxData.tiltEq, tiltDisplayStyle), record (fxData.tiltEq)
{
    posCircleShape.setFill (markerColour);
    // Without this the marker would take the mouse events that the pad needs for hovering and
    // dragging.
    posCircleShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (posCircleShape);
}

TiltEqDispPanel::~TiltEqDispPanel()
{
    // An update posted by a last press may still be pending, and it must not reach a pad that is
    // being destroyed.
    cancelPendingUpdate();
}

void TiltEqDispPanel::resized()
{
    FxEqCurveDisplay::resized();
    // The area and marker size must be set before drawPosCircle(), which works from both.
    dispArea = getLocalBounds().toFloat();
    markerSize = tiltMarkerShare * (float) getHeight();
    drawPosCircle();
}

void TiltEqDispPanel::setLiveLayersVisible (bool visible)
{
    FxEqCurveDisplay::setLiveLayersVisible (visible);
    posCircleShape.setVisible (visible);
}

void TiltEqDispPanel::drawPosCircle()
{
    if (dispArea.isEmpty())
        return;

    const float c = record.center.value, t = record.tilt.value;
    // The y axis is turned over so that a higher tilt sits higher. In a pad 200 by 100 the marker
    // is 15 wide, and with both values 0.5 its top left corner is at (92.5, 42.5).
    posCircleArea = { dispArea.getWidth() * c - markerSize / 2.0f, dispArea.getHeight() * (1.0f - t) - markerSize / 2.0f,
                      markerSize, markerSize };

    juce::Path disc;
    // Only the drawn disc is moved inside the pad. At tilt 1 in a pad 100 high the hover zone
    // starts at -7.5 while the disc is drawn from 0.
    disc.addEllipse (posCircleArea.constrainedWithin (dispArea));
    const bool filled = isMouseButtonDown() || isMouseOverCircle;
    posCircleShape.setPath (filled ? disc : outlined (disc));
}

void TiltEqDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool over = posCircleArea.contains ((float) e.x, (float) e.y);
    // Redraws only when the pointer enters or leaves the marker, not on each move.
    if (over == isMouseOverCircle)
        return;
    isMouseOverCircle = over;
    drawPosCircle();
}

void TiltEqDispPanel::mouseExit (const juce::MouseEvent&)
{
    isMouseOverCircle = false;
    drawPosCircle();
}

void TiltEqDispPanel::mouseDown (const juce::MouseEvent& e)
{
    mousePos = { (float) e.x, (float) e.y };
    // Several mouse events before the update runs become one knob write, with the latest position.
    triggerAsyncUpdate();
}

void TiltEqDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    mousePos = { (float) e.x, (float) e.y };
    triggerAsyncUpdate();
}

void TiltEqDispPanel::mouseUp (const juce::MouseEvent&)
{
    // The fill depends on the mouse button, so releasing it needs a redraw; the disc stays filled
    // if the marker is still hovered.
    drawPosCircle();
}

void TiltEqDispPanel::handleAsyncUpdate()
{
    // Keeps the divisions below from dividing by zero before the pad has a size.
    if (dispArea.getWidth() <= 0.0f || dispArea.getHeight() <= 0.0f)
        return;

    auto* panel = findParentComponentOfClass<FX_TiltEqPnl>();
    if (panel == nullptr)
        return;

    // A drag may leave the pad, so both shares are clamped. In a pad 200 by 100, the point (50,
    // 25) gives Center 0.25 and Tilt 0.75.
    const double x = juce::jlimit (0.0, 1.0, (double) (mousePos.x / dispArea.getWidth()));
    const double y = 1.0 - juce::jlimit (0.0, 1.0, (double) (mousePos.y / dispArea.getHeight()));
    // The notification is what lets the knob's listeners take the change as they would a turn of
    // the knob.
    panel->knobs[tiltCenterKnob].valueSlider.setValue (x, juce::sendNotification);
    panel->knobs[tiltTiltKnob].valueSlider.setValue (y, juce::sendNotification);
}

//==============================================================================
juce::String FX_TiltEqPnl::centerText (double v)
{
    // Equal steps of v multiply the frequency by equal factors, so the middle, 0.5, is about 600.5
    // Hz and not the arithmetic mean.
    return FxValueText::fineHz (std::exp (3.4028626609812167 + 5.989807601087531 * v));
}

juce::String FX_TiltEqPnl::tiltText (double v)
{
    if (v == 0.5)
        return "0dB";
    // Both sides of the centre count upwards: 0.25 and 0.75 each give 60 tenths, so 6 dB. Values
    // just beside 0.5 are cut to 0 but take this branch, with its space before the unit.
    return FxValueText::number (std::floor (v > 0.5 ? 240.0 * v - 120.0 : 120.0 - 240.0 * v) * 0.1) + " dB";
}

juce::String FX_TiltEqPnl::qText (double v)
{
    // For example, 0.3 gives 0.536, cut to 0.53.
    return FxValueText::number (FxValueText::floorStep (0.38 + 0.52 * v, 100.0, 0.01));
}

juce::String FX_TiltEqPnl::hpText (double v)
{
    return edgeText (v, 0.0, FxValueText::ln20, 3.9121230004284793);
}

juce::String FX_TiltEqPnl::lpText (double v)
{
    // The two numbers are the natural logarithm of the low end and the width of the range:
    // e^6.2148 is 500.1 and e^(6.2148 + 3.7375) is 21000.
    return edgeText (v, 1.0, 6.214808078424858, 3.737469638280701);
}

// tiltDisp is a member, so it is built after the base. The base constructor cannot reach it
// through getDisplay(), and work that needs the display belongs in the body.
FX_TiltEqPnl::FX_TiltEqPnl (int id, FxDataHandler& fxDataToUse)
    : FX_EqPanelBase (id, fxDataToUse, { 0.43f, 0.41f, 0.43f }, { 'f', tiltHpDefault, hpText }, { 'g', tiltLpDefault, lpText },
                      tiltDefaults()),
      tiltDisp (*this, fxDataToUse)
{
    setUnitIdentity (".fxtilt", "TILT EQ", 0.85f, 1.1f);
    addAndMakeVisible (tiltDisp);

    const auto& rows = tiltKnobRows();
    for (size_t k = 0; k < knobLabels.size(); ++k)
    {
        make.label (knobLabels[k], rows[k].caption, make.textColour(), tiltCaptionSize);
        poweredControls.push_back (&knobLabels[k]);
    }
    makeEdgeCaptions();
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
        poweredControls.push_back (&knobs[k]);
    }
    makeEdgeBoxes();
}

void FX_TiltEqPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // The knobs bind to unitTree, so the tree is adopted before anything else.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    for (size_t k = 0; k < knobs.size(); ++k)
        tiltKnobRows()[k].bind (knobs[k], unitTree, head, attacher);
    bindEdgeBoxes (attacher);
    finishBinding (attacher);
}

void FX_TiltEqPnl::layOutControls (juce::Rectangle<int> area)
{
    const int w1 = area.getWidth(), hk = area.getHeight();
    const int cw = share (0.31f, w1), cg = share (0.033f, w1);
    const int hk2 = juce::jmin (hk, share (0.99f, hk));
    // Centres the three columns: with columns 65 wide and gaps of 6 in an area of 210, 3 pixels
    // remain, and half of that is cut to 1.
    const int x0 = area.getX() + (int) ((float) (w1 - 2 * cg - 3 * cw) * 0.5f);
    const int lh = juce::jmin (hk2, share (0.28f, hk2));
    // The caption is trimmed but the knob still starts at lh, which leaves a small gap between
    // them.
    const int captionHeight = lh - juce::jmin (lh, juce::jlimit (1, 8, share (0.1f, lh)));

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const int x = x0 + (int) k * (cw + cg);
        knobLabels[k].setBounds (x, area.getY(), cw, captionHeight);
        knobs[k].setBounds (x, area.getY() + lh, cw, hk2 - lh);
    }
}
