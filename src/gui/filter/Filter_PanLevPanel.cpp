/*
 * Stacks two modulatable knobs, pan over level: the constructor styles them, setAttachments binds
 * them to their parameters and the tree, and resized shares the height between them.
 */
#include "gui/filter/Filter_PanLevPanel.h"

#include "gui/filter/FilterPanelStyle.h"

using FilterPanelStyle::part;

Filter_PanLevPanel::Filter_PanLevPanel (juce::ValueTree tree)
    : stateTree (tree)
{
    FilterPanelStyle::setUpKnob (*this, panKnob, *theme, *knobLaf, { "Pan", (double) 1.4f, "Controls the pan position" });
    FilterPanelStyle::setUpKnob (*this, levelKnob, *theme, *knobLaf, { "Level", (double) 1.4f, "Controls the amp level" });
    panKnob.setCenter (0.0, 0.01);
}

// The knobs are declared before knobLaf and so outlive this panel's hold on it; they must let go
// of it here.
Filter_PanLevPanel::~Filter_PanLevPanel()
{
    panKnob.valueSlider.setLookAndFeel (nullptr);
    levelKnob.valueSlider.setLookAndFeel (nullptr);
}

void Filter_PanLevPanel::setAttachments (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    panKnob.setAttachments (apvts, stateTree, attacher, "A0_c");
    levelKnob.setAttachments (apvts, stateTree, attacher, "A0_d");
}

void Filter_PanLevPanel::resized()
{
    const int W = getWidth();
    const int sm = juce::jlimit (1, 10, part (W, 0.055f));
    const int kw = juce::jmax (0, W - 2 * sm);
    const int h = juce::jmax (getHeight(), 2) - 2;
    const int kh = part (h, 0.32f);
    const int kg = part (h, 0.12f);
    // Half of the height left over goes above the knobs, which centres the pair; the 1 restores
    // the top inset taken off in h.
    const int top = part (h - kg - 2 * kh, 0.5f) + 1;
    panKnob.setBounds (sm, top, kw, kh);
    levelKnob.setBounds (sm, top + kh + kg, kw, kh);
}
