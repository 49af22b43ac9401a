/*
 * Shows four number-box knobs in a two by two grid beside a vertical title. A constant table
 * drives them: the constructor takes captions and tooltips from it, setAttachment the property
 * heads, defaults and value texts, and loadStateFromVt the same heads and defaults. Table, labels
 * and knobs share one index, that of the Knob enum.
 */
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/FilterValueTexts.h"

using FilterPanelStyle::part;

namespace
{
struct EnvKnobRow
{
    const char* caption;
    const char* tooltip;
    // The property name without its final digit: recall appends "0", so "A2_s" is read as "A2_s0".
    const char* head;
    float defaultValue; // bound and recalled alike
    bool bipolar;
    juce::String (*text) (double);
};

// Fixes the second argument, so that the function fits the one-argument pointer in the table.
juce::String wholePercentText (double v) { return FilterValueTexts::wholePercent (v, false); }

// The rows must stay in the order of the Knob enum, since they are matched to the knobs by index
// alone.
const std::array<EnvKnobRow, Filter_ResoEnvCtrlPanel::numKnobs> envKnobRows { {
    { "Attack", "Sets the attack time", "A2_s", 0.0f, false, wholePercentText },
    { "Release", "Sets the release time", "A2_t", 0.3f, false, wholePercentText },
    { "InGain", "Sets the input gain", "A2_u", 0.5f, true, FilterValueTexts::signedDecibels },
    { "Amt", "Sets the env follower amount", "A2_v", 0.5f, true, FilterValueTexts::signedPercent },
} };
} // namespace

Filter_ResoEnvCtrlPanel::Filter_ResoEnvCtrlPanel()
{
    const auto& c = theme->colour;
    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff606060));
    FilterPanelStyle::setUpCaption (*this, title, *labelLaf, "Env Follower", c[3], (double) 1.3f, "Medium");
    // Comes after setUpCaption, which is handed the plain label look, so that the vertical one is
    // the look that stays.
    title.setLookAndFeel (&verticalLaf.get());

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FilterPanelStyle::setUpCaption (*this, labels[i], *labelLaf, envKnobRows[i].caption, c[3], (double) 0.9f, "Regular");
        labels[i].setJustificationType (juce::Justification::centredLeft);
        FilterPanelStyle::setUpNumberBoxKnob (*this, knobs[i], *theme, *numboxLaf, envKnobRows[i].caption, envKnobRows[i].tooltip);
    }
}

// The knobs are declared before the look-and-feel pointers and are destroyed after them, so they
// must drop their look here.
Filter_ResoEnvCtrlPanel::~Filter_ResoEnvCtrlPanel()
{
    title.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
}

void Filter_ResoEnvCtrlPanel::setAttachment (juce::ValueTree tree, QoParamAttacher& attacher)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& value = knobs[i].valueSlider;
        knobs[i].prepareParams (tree, attacher, envKnobRows[i].head, envKnobRows[i].defaultValue, { 0.0, 1.0, 0.0, 1.0 }, {});
        if (envKnobRows[i].bipolar)
            value.getProperties().set ("biflag", 1.0);
        value.textFromValueFunction = envKnobRows[i].text;
        // Assigning a text function does not refresh a slider by itself; without this call the old
        // text would stay until the value next changed.
        value.updateText();
    }
}

void Filter_ResoEnvCtrlPanel::loadStateFromVt (const juce::ValueTree& child)
{
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].initKnobUnit (FilterStateRecall::read (child, juce::String (envKnobRows[i].head) + "0", envKnobRows[i].defaultValue));
}

void Filter_ResoEnvCtrlPanel::resized()
{
    const int W = juce::jmax (getWidth() - 2, 0);
    const int H = juce::jmax (getHeight() - 2, 0);

    const auto [cx, C] = FilterPanelStyle::layOutTitleColumn (title, separator, W, H);
    const int tm = juce::jmin (H, juce::jlimit (1, 14, part (H, 0.03f)));
    const int Hc = H - tm, cy = 1 + tm;

    const int rowH = part (Hc, 0.495f);
    const int colW = part (C, 0.48f);
    // The second row and column are placed from the far edge, so rounding ends up in the gap: with
    // Hc = 100 and rowH = 49 the lower row starts at cy + 51, leaving 2 pixels between the rows.
    const std::array<int, 2> rowY { cy, cy + Hc - juce::jmin (rowH, Hc - rowH) };
    const std::array<int, 2> rowHs { rowH, juce::jmin (rowH, Hc - rowH) };
    const std::array<int, 2> colX { cx, cx + C - juce::jmin (colW, C - colW) };
    const std::array<int, 2> colWs { colW, juce::jmin (colW, C - colW) };
    const int kx = juce::jlimit (1, 12, part (colW, 0.07f));
    const int ky = juce::jlimit (1, 8, part (rowH, 0.03f));

    // Cells: InGain and Amt on top, Attack and Release below.
    const std::array<std::pair<int, int>, numKnobs> cell { { { 1, 0 }, { 1, 1 }, { 0, 0 }, { 0, 1 } } };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto [r, col] = cell[i];
        // The caption takes about a quarter of its row, and the knob gets the rest below it, less
        // one pixel and the ky margins.
        const int lh = part (rowHs[(size_t) r], 0.24f);
        const int li = part (colWs[(size_t) col], 0.1f);
        labels[i].setBounds (colX[(size_t) col] + li, rowY[(size_t) r], juce::jmax (colWs[(size_t) col] - li, 0), lh);
        const int top = rowY[(size_t) r] + lh + 1;
        knobs[i].setBounds (colX[(size_t) col] + kx, top + ky, juce::jmax (colWs[(size_t) col] - 2 * kx, 0),
                            juce::jmax (rowHs[(size_t) r] - lh - 1 - 2 * ky, 0));
    }
}
