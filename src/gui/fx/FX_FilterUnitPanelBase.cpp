/*
 * Carries the parts shared by filter panels: a response display, a mode selector and a row of
 * three knobs described by a table. The constructor builds them and lists them in poweredControls;
 * binding walks the same table, so table, knobs and captions share one index. Power changes enable
 * the whole list first and then let the derived panel's own rules narrow it. Layout stacks
 * display, middle row and knob row, each sized from what the one above leaves.
 */
#include "gui/fx/FX_FilterUnitPanelBase.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

FX_FilterUnitPanelBase::FX_FilterUnitPanelBase (int id, FxDataHandler& fxDataToUse, int displayType,
                                                const juce::String& extension, const juce::String& title,
                                                std::unique_ptr<FilterModeButton> selector, const KnobRows& rows,
                                                std::vector<FxUnitDefaults::Control> defaultRows)
    : FX_UnitPanelBase (id, fxDataToUse), display (displayType, fxDataToUse), modeButton (std::move (selector)), knobRows (rows),
      defaults (std::move (defaultRows))
{
    presetExtension = extension;
    // The id indexes the key heads directly, so it must be a valid unit id. The tree made here
    // holds no properties until a panel adopts the real one.
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, title, sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], 0.85f);
    widthFactor = 1.0f;
    updateSideWidgetBgColor();

    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (make.boxColour());
    backgroundShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (display);
    // The selector is dereferenced here, so a panel must pass one that is not null; modeButton
    // owns it from then on.
    addAndMakeVisible (*modeButton);

    for (size_t k = 0; k < captions.size(); ++k)
    {
        make.label (captions[k], rows[k].caption, make.textColour(), 0.9f);
        poweredControls.push_back (&captions[k]);
    }
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
        poweredControls.push_back (&knobs[k]);
    }
    poweredControls.push_back (modeButton.get());
}

FX_FilterUnitPanelBase::~FX_FilterUnitPanelBase() = default;

juce::String FX_FilterUnitPanelBase::cutoffText (double v)
{
    // The ends multiply evenly along the range, so 0.5 is their geometric mean, about 664.1 Hz.
    // fma rounds once; since the text is cut rather than rounded, a different last bit could
    // change the digit shown at a step.
    return FxValueText::cutHz (std::exp (std::fma (7.0006140321003025, v, 2.998229153752578)));
}

void FX_FilterUnitPanelBase::bindKnobs (QoParamAttacher& attacher)
{
    for (size_t k = 0; k < knobs.size(); ++k)
        knobRows[k].bind (knobs[k], unitTree, head, attacher);
}

void FX_FilterUnitPanelBase::finishBinding (QoParamAttacher& attacher)
{
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    // Runs the panel's rules at once, so they need not wait for the delayed power refresh.
    applyOwnRules();
    refreshPowerSoon();
}

void FX_FilterUnitPanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_FilterUnitPanelBase::onoffButtonStateChange()
{
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);
    display.setVisible (on);
    ctrlSeqTarget.setEnabled (on);
    // Must come last: the loop above enables every listed control, including those a mode rule has
    // to disable again.
    applyOwnRules();
}

juce::Slider* FX_FilterUnitPanelBase::getKnobAfterCutoff (int offset)
{
    // Offset 0 is the first knob of the row; a negative offset or one past the last knob gives
    // nullptr.
    return offset >= 0 && offset < (int) knobs.size() ? &knobs[(size_t) offset].valueSlider : nullptr;
}

juce::Rectangle<int> FX_FilterUnitPanelBase::selectorBounds (juce::Rectangle<int> box)
{
    // The inset is taken from the height on all four sides: a box of 200 by 40 gives b = 5 and a
    // selector of 190 by 30.
    const int b = juce::jlimit (1, 8, share (0.13f, box.getHeight()));
    return { box.getX() + b, box.getY() + b, juce::jmax (box.getWidth() - 2 * b, 0), juce::jmax (box.getHeight() - 2 * b, 0) };
}

void FX_FilterUnitPanelBase::resized()
{
    resizedGlobalItems();
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_FilterUnitPanelBase::layOutContent (juce::Rectangle<int> content)
{
    const int m = juce::jlimit (1, 12, share (0.03f, content.getHeight()));
    const int iw = juce::jmax (content.getWidth() - 2 * m, 0), ih = juce::jmax (content.getHeight() - 2 * m, 0);
    const int x0 = content.getX() + m, y0 = content.getY() + m;

    // The display's box, with a gap below.
    const int s1 = juce::jmin (ih, share (0.415f, ih));
    // With ih = 210, s1 is 87, the gap 4 and bh 83; the middle row below then gets sh = 35 of the
    // remaining 123.
    const int bh = s1 - juce::jmin (s1, juce::jlimit (1, 8, share (0.05f, s1)));
    juce::Path boxes;
    boxes.addRoundedRectangle (juce::Rectangle<int> (x0, y0, iw, bh).toFloat(), 2.0f);
    display.setBounds (x0 + 1, y0 + 1, juce::jmax (iw, 2) - 2, juce::jmax (bh, 2) - 2);

    // The middle row, its height a share of the display box.
    const int y1 = y0 + s1, rest = ih - s1;
    const int sh = juce::jmin (rest, share (0.43f, bh));
    // The panel adds its boxes to the same path, so the path may be handed to backgroundShape only
    // after this call.
    layOutMiddleRow ({ x0, y1, iw, sh }, bh, boxes);
    backgroundShape.setPath (boxes);

    // The knob row: three columns centred, captions over knobs.
    const int y2 = y1 + sh + juce::jmin (rest - sh, share (0.25f, sh));
    // Subtracts the same gap that y2 adds above; the two must change together. Continuing the
    // example, the gap is 8, available is 80 and rh is 79.
    const int available = rest - sh - juce::jmin (rest - sh, share (0.25f, sh));
    const int rh = juce::jmin (available, share (0.99f, available));
    const int kw = share (0.31f, iw), kg = share (0.033f, iw);
    const int x = x0 + (int) ((double) (iw - 2 * kg - 3 * kw) * 0.5);
    const int c = juce::jmin (rh, share (0.28f, rh));
    // The gap comes out of the caption's height, not the knob's: rh = 79 gives c = 22, captions 20
    // high and knobs 57 high.
    const int cg = juce::jmin (c, juce::jlimit (1, 8, share (0.1f, c)));
    for (size_t j = 0; j < knobs.size(); ++j)
    {
        const int xj = x + (int) j * (kw + kg);
        captions[j].setBounds (xj, y2, kw, c - cg);
        knobs[j].setBounds (xj, y2 + c, kw, rh - c);
    }
}
