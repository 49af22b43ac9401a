/*
 * Shows a scope display built on the queue given to the constructor, above a source selector and a
 * zoom box. prepareParams binds the controls and hooks ZoomListener to the box's value, which
 * carries later zoom changes on to the display. Switching the power off hides the display and
 * disables the controls.
 */
#include "gui/fx/FX_ScopePanl.h"

#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
// Used for both the reset row and the slider's binding, so the two defaults agree.
constexpr float zoomDefault = 1.0f;

const std::vector<FxUnitDefaults::Control>& scopeDefaultRows()
{
    static const std::vector<FxUnitDefaults::Control> rows { { 'c', 0.0, false }, { 'd', (double) zoomDefault, false } };
    return rows;
}
} // namespace

FX_ScopePanl::FX_ScopePanl (int id, FxDataHandler& fxDataToUse, AudioFifo& scopeQueue)
    : FX_UnitPanelBase (id, fxDataToUse), display (scopeQueue)
{
    const auto& c = make.colours().colour;
    presetExtension = ".fxscope";
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, "SCOPE", sideWidgetBgColor, c[QoVorbel4_ColorTheme::unitTitleText], 0.85f);
    widthFactor = 1.2f;
    updateSideWidgetBgColor();

    addAndMakeVisible (background);
    addAndMakeVisible (display);
    addAndMakeVisible (sourceButton);

    make.label (zoomLabel, "Zoom", make.textColour(), 0.7f);
    zoomLabel.setColour (juce::Label::backgroundColourId, c[QoVorbel4_ColorTheme::knobBg]);
    zoomLabel.getProperties().set (QoLafProps::bgcolor, juce::String::toHexString ((int) c[QoVorbel4_ColorTheme::knobBg].getARGB()));

    make.slider (zoomBox, "Zoom", "Sets the zoom factor");
    zoomBox.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    zoomBox.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
}

FX_ScopePanl::~FX_ScopePanl()
{
    // The box's value holds a plain pointer to the listener, so it is unhooked before the members
    // are destroyed.
    zoomBox.getValueObject().removeListener (&zoomListener);
}

juce::String FX_ScopePanl::zoomText (double zoom)
{
    // Cuts rather than rounds: a zoom of 1.239 reads 1.23.
    return "x" + FxValueText::number (std::trunc (zoom * 100.0) / 100.0);
}

void FX_ScopePanl::ZoomListener::valueChanged (juce::Value& value)
{
    panel.display.setVerticalZoom ((float) (double) value.getValue());
}

void FX_ScopePanl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    sourceButton.prepareParams (unitTree, attacher, head + "c0");

    attacher.attachToSlider (unitTree, head + "d0", zoomDefault, { 0.0, 4.0 }, zoomBox);
    zoomBox.textFromValueFunction = zoomText;
    zoomBox.updateText();
    zoomBox.getValueObject().addListener (&zoomListener);
    // The listener hears only of changes made after it was added, so the zoom the box already
    // holds is passed on by hand.
    display.setVerticalZoom ((float) zoomBox.getValue());

    // The scope is never gated by a control-sequencer track.
    ctrlSeqTarget.setVisible (false);
    refreshPowerSoon();
}

void FX_ScopePanl::initialize()
{
    FxUnitDefaults::write (unitTree, head, scopeDefaultRows());
}

void FX_ScopePanl::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto* control : std::initializer_list<juce::Component*> { &sourceButton, &zoomLabel, &zoomBox })
        control->setEnabled (on);
    // The display is hidden rather than disabled, which leaves the bare background in its place.
    display.setVisible (on);
}

void FX_ScopePanl::resized()
{
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto area = contentBounds;
    const auto share = [] (float factor, int n) { return (int) (factor * (float) n); };
    const int m = juce::jlimit (1, 12, share (0.03f, area.getHeight()));
    const int x0 = area.getX() + m, y0 = area.getY() + m;
    const int iw = juce::jmax (0, area.getWidth() - 2 * m), ih = juce::jmax (0, area.getHeight() - 2 * m);

    // The screen above a strip of the source selector and, at the right, the zoom.
    const int bh = juce::jmin (ih, share (0.195f, ih)), th = ih - bh;
    const int p = share (0.1f, bh) < 2 ? 1 : share (0.1f, bh);
    const int x1 = x0 + p, rw = juce::jmax (0, iw - 2 * p);
    const int g = juce::jmin (bh, share (0.24f, bh)), ry = y0 + th + g, rh = bh - g;
    const int sw = juce::jmin (rw, share (0.27f, rw));
    sourceButton.setBounds (x1, ry, sw, rh);

    // The zoom group is placed from the right edge. With rw at 98 the selector takes 26 and the
    // group 50 of the remaining 72: a caption of 18, a gap of 4 and a box of 28.
    const int r = rw - sw, bw = juce::jmin (r, share (0.7f, r)), bx = x1 + rw - bw;
    const int lw = juce::jmin (bw, share (0.45f, bw));
    zoomLabel.setBounds (bx, ry, lw - juce::jmin (lw, share (0.2f, lw)), rh);
    zoomBox.setBounds (bx + lw, ry, bw - lw, rh);

    background.setBounds (x0, y0, iw, th);
    display.setBounds (background.getBounds());
}
