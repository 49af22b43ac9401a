/*
 * Shows the main filter in the effect rack, with its state split in two: power and type are
 * attached to the processor's host parameters, while minimise and the track box live in the unit's
 * own tree. Saving a preset asks the processor for the filter's state, and loading passes it to
 * the filter section. Binding, saving and loading all look upwards through the parent components,
 * so the panel must already be in the editor when they run.
 */
#include "gui/fx/FX_MainFilterPanel.h"

#include "gui/editor/Plugin_MainPanel.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr float mainFilterWidthFactor = 0.6f;
constexpr int mainFilterSideColour = 36;
}

FX_MainFilterPanel::FX_MainFilterPanel (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse)
{
    presetExtension = ".fxmfilter";
    head = paramHeads->modPrmHeads[0];
    // A stand-alone tree, used unless prepareParams finds one of the same name in the rack.
    unitTree = juce::ValueTree (head);
    widthFactor = mainFilterWidthFactor;
    sideWidgetBgColor = theme->colour[mainFilterSideColour];

    addAndMakeVisible (typeSelector);
    initLabel (titleLabel, "M-FILTER", sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], 0.85f);
    notDeletable = true;
    updateSideWidgetBgColor();
}

FX_MainFilterPanel::~FX_MainFilterPanel()
{
    // The attachment refers to powerButton, a base member, so it must be gone before the base is
    // destroyed.
    powerAttachment.reset();
}

juce::Rectangle<int> FX_MainFilterPanel::selectorBounds (juce::Rectangle<int> content)
{
    const int m = juce::jlimit (1, 12, (int) ((float) content.getHeight() * 0.03f));
    const int W = juce::jmax (content.getWidth() - 2 * m, 0);
    const int H = juce::jmax (content.getHeight() - 2 * m, 0);
    // The inner padding comes from the width alone and applies to both directions: content 106 by
    // 206 gives m 6 and p 8, so the selector is 78 by 178.
    const int p = (int) ((float) W * 0.09f);
    return { content.getX() + m + p, content.getY() + m + p, juce::jmax (W - 2 * p, 0), juce::jmax (H - 2 * p, 0) };
}

void FX_MainFilterPanel::resized()
{
    resizedGlobalItems();
    typeSelector.setVisible (! minimizeButton.getToggleState());

    if (! minimizeButton.getToggleState())
        typeSelector.setBounds (selectorBounds (contentBounds));
}

void FX_MainFilterPanel::initialize()
{
    unitTree.setProperty (head + "z0", 0.0, nullptr);
}

std::unique_ptr<juce::XmlElement> FX_MainFilterPanel::getXmlStateForSaveingPreset (const juce::String& name)
{
    juce::ValueTree preset ("Preset");
    // Without an editor the preset holds nothing but its name.
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->getEditorProcessor().getMainFilterStatesForSavingPreset (preset);

    auto xml = preset.createXml();
    xml->setAttribute ("presetname", name);
    return xml;
}

void FX_MainFilterPanel::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    if (auto* mainPanel = findParentComponentOfClass<Plugin_MainPanel>())
        if (auto* filterSection = mainPanel->getFilterSection())
            filterSection->loadMainFilterStateFromVt (preset);
}

void FX_MainFilterPanel::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    typeSelector.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_MainFilterPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // A tree already in the rack is shared, not copied, so its stored values stay in use.
    const auto existing = rackTree.getChildWithName (head);
    if (existing.isValid())
        unitTree = existing;

    // If no editor is found, power and type stay unattached while the bindings below still go
    // ahead.
    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        auto& apvts = editor->getEditorProcessor().apvts;
        // Assigning alone would build the new attachment while the old one is still tied to the
        // button; the reset ends the old one first.
        powerAttachment.reset();
        powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A0_a0", powerButton);
        typeSelector.setAttachment (apvts, "A0_e0");
    }

    ctrlSeqTarget.prepareParams (unitTree, attacher, "A0_0");
    attacher.attachToButton (unitTree, head + "z0", false, minimizeButton, true);

    // A new tree joins the rack after the bindings, so listeners on the rack hear one added child
    // and no property change made before it.
    if (! existing.isValid())
        rackTree.appendChild (unitTree, nullptr);

    refreshPowerSoon();
}
