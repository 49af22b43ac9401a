/*
 * Turns one Section description into the controls that stand right of the shared delay controls.
 * The constructor builds them, and the base panel's hooks then bind them, write their defaults,
 * place them and pass on the unit's power. The same two fields of the description decide about the
 * optional toggles at each stage, so building, binding and defaults stay in step. Unit power and
 * the section toggle both end in followSectionPower, which works out the enabled state afresh.
 */
#include "gui/fx/FX_DelaySectionPanelBase.h"

#include "gui/fx/FxKnobGrid.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
using DelayTheme = QoVorbel4_ColorTheme;

std::vector<FxUnitDefaults::Control> sectionDefaultRows (const FX_DelaySectionPanelBase::Section& section)
{
    std::vector<FxUnitDefaults::Control> rows;
    for (const auto& knob : section.knobs)
        rows.push_back ({ knob.letter, knob.initial, true });
    return rows;
}
} // namespace

// The member section is declared before knobDefaults and so is filled first; the rows are read
// from that member because sectionToShow has been moved from by then.
FX_DelaySectionPanelBase::FX_DelaySectionPanelBase (int id, FxDataHandler& fxDataToUse, Section sectionToShow)
    : FX_DelayPanelBase (id, fxDataToUse, Layout::withSection), section (std::move (sectionToShow)),
      knobDefaults (sectionDefaultRows (section))
{
    const auto& c = theme->colour;
    setUnitIdentity (section.presetExtension, section.title, section.titleSize, 1.95f);

    addAndMakeVisible (headerPath);
    headerPath.setFill (c[DelayTheme::controlBg]);
    headerPath.setInterceptsMouseClicks (false, false);

    make.label (sectionLabel, section.caption, juce::Colour (0xffb0b0b0), section.captionSize);
    if (section.powerTooltip == nullptr)
        sectionLabel.setJustificationType (juce::Justification::centred);
    for (size_t k = 0; k < sectionKnobs.size(); ++k)
    {
        const auto& row = section.knobs[k];
        make.label (sectionLabels[k], row.caption, make.textColour(), row.captionSize);
        makeKnob (sectionKnobs[k], row.caption, row.tooltip);
    }
    // The test comes before the cast, since -1 would turn into a huge index.
    if (section.idleKnob >= 0)
        sectionKnobs[(size_t) section.idleKnob].setEnabled (false);

    if (section.powerTooltip != nullptr)
    {
        addAndMakeVisible (sectionPowerButton);
        sectionPowerButton.setLookAndFeel (&svgButtonLook.get());
        sectionPowerButton.setButtonText ("power");
        sectionPowerButton.setClickingTogglesState (true);
        sectionPowerButton.getProperties().set (QoLafProps::svgname, "power");
        sectionPowerButton.getProperties().set (QoLafProps::scale, 0.78);
        sectionPowerButton.setColour (juce::TextButton::buttonColourId, c[DelayTheme::controlBg]);
        sectionPowerButton.setColour (juce::TextButton::buttonOnColourId, c[DelayTheme::controlBg]);
        sectionPowerButton.setColour (juce::TextButton::textColourOffId, c[DelayTheme::controlBg].brighter (0.2f));
        sectionPowerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
        sectionPowerButton.setTooltip (section.powerTooltip);
        sectionPowerButton.getToggleStateValue().addListener (&sectionFollower);
    }

    if (section.abToggle)
    {
        addAndMakeVisible (abButton);
        abButton.setLookAndFeel (&abButtonLook.get());
        abButton.setButtonText ("AB");
        abButton.setClickingTogglesState (true);
        abButton.setColour (juce::TextButton::buttonColourId, c[DelayTheme::controlBg]);
        abButton.setColour (juce::TextButton::buttonOnColourId, c[DelayTheme::controlBg]);
        abButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        abButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        abButton.setTooltip ("A: Pitch shift will be applied to the output signal, B: Pitch shift will be applied to the "
                             "feedback signal");
    }
}

FX_DelaySectionPanelBase::~FX_DelaySectionPanelBase()
{
    // The follower is declared after the button and so is destroyed before it; it has to leave the
    // listener list first. Without a power toggle it was never added, and the call does nothing.
    sectionPowerButton.getToggleStateValue().removeListener (&sectionFollower);
}

void FX_DelaySectionPanelBase::bindSection (QoParamAttacher& attacher)
{
    if (section.powerTooltip != nullptr)
        attacher.attachToButton (unitTree, head + "t0", true, sectionPowerButton, true);
    if (section.abToggle)
        attacher.attachToButton (unitTree, head + "y0", false, abButton, true);

    for (size_t k = 0; k < sectionKnobs.size(); ++k)
    {
        const auto& row = section.knobs[k];
        auto& value = sectionKnobs[k].valueSlider;
        // The binding gets fallback, while initial reaches the tree only through
        // writeSectionDefaults; the two may differ.
        sectionKnobs[k].prepareParams (unitTree, attacher, head + juce::String::charToString (row.letter), row.fallback,
                                       { row.minimum, row.maximum, row.interval }, {});
        value.textFromValueFunction = row.text;
        if (row.bipolar)
            value.getProperties().set (QoLafProps::biflag, 1.0);
    }
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, knobDefaults);
}

void FX_DelaySectionPanelBase::writeSectionDefaults()
{
    if (section.powerTooltip != nullptr)
        unitTree.setProperty (head + "t0", true, nullptr);
    if (section.abToggle)
        unitTree.setProperty (head + "y0", false, nullptr);
    FxUnitDefaults::writeControls (unitTree, head, knobDefaults);
}

bool FX_DelaySectionPanelBase::sectionIsLive() const
{
    // A section without a toggle counts as on. Its button stays off, so testing the button alone
    // would keep the knobs disabled.
    return isOn() && (section.powerTooltip == nullptr || sectionPowerButton.getToggleState());
}

void FX_DelaySectionPanelBase::sectionPowerChanged (bool on)
{
    sectionLabel.setEnabled (on);
    // The toggle follows the unit alone: if it were tied to sectionIsLive, a section switched off
    // could not be switched on again.
    sectionPowerButton.setEnabled (on);
    followSectionPower();
}

void FX_DelaySectionPanelBase::followSectionPower()
{
    const bool live = sectionIsLive();
    for (size_t k = 0; k < sectionKnobs.size(); ++k)
    {
        sectionLabels[k].setEnabled (live);
        // The idle knob stays disabled even in a live section, though its caption follows the
        // others. With idleKnob at -1 no index matches.
        sectionKnobs[k].setEnabled (live && (int) k != section.idleKnob);
    }
    abButton.setEnabled (live);
}

void FX_DelaySectionPanelBase::layOutSection (juce::Rectangle<int> area)
{
    const int sx = area.getX(), y = area.getY(), sw = area.getWidth(), h = area.getHeight();
    // For h = 240 the strip top is 57, the gap under the bar 7 and the bar hb 50. The inner jmin
    // holds the gap to at most top, so hb cannot go negative in a very low area.
    const int top = juce::jmin (h, share (0.24f, h));
    const int hb = top - juce::jmin (top, juce::jlimit (1, 8, share (0.14f, top)));
    headerPath.setPath (roundedBox ({ sx, y, sw, hb }));
    layOutHeader ({ sx, y, sw, hb });

    // For sw = 205 the columns are 92 wide and 10 apart; half of the 11 pixels left over, cut to
    // 5, centres the pair.
    const int colW = share (0.45f, sw), colGap = share (0.05f, sw);
    const int kx = sx + (int) ((double) (sw - colGap - 2 * colW) * 0.5);
    FxKnobGrid::layOut (sectionLabels.data(), sectionKnobs.data(), 2, kx, colW, colGap, y + top, h - top);
}
