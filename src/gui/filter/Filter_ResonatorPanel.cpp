/*
 * Builds, binds and lays out the editor of the resonator bank. The constructor styles the controls
 * first and then attaches them to the parameters and the filter's tree, with one table of rows
 * driving the four knobs. A change of the input filter's switch, a change of the page's enablement
 * and a delayed first call lead to the same rule, applyInputFilterEnabling(). Recalling a state
 * reads values from the tree it is given and pushes them into the controls, while resized()
 * divides the area into fractions of its current size.
 */
#include "gui/filter/Filter_ResonatorPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"

using FilterPanelStyle::part;

namespace
{
// Ties a knob's look to its parameter. The bare head goes to setAttachments(), while
// loadStateFromVt() appends "0" to get the property name, so "A6_w" is read as "A6_w0".
struct ResonatorKnobRow
{
    FilterPanelStyle::KnobRow look;
    const char* head;
    float recallDefault;
};

// Indexed with the Knob enum, so the rows must stay in the order freq, decay, color, gain. A row
// left out would still compile and leave a null head.
const std::array<ResonatorKnobRow, Filter_ResonatorPanel::numKnobs> knobRows { {
    { { "Freq", 1.4, "Sets the cutoff frequency" }, "A6_w", 1.0f },
    { { "Decay", 1.25, "Sets the decay time of resonators" }, "A6_x", 0.5f },
    { { "Color", 1.25, "Controls the sound color (brighter/darker)" }, "A6_y", 0.8f },
    { { "Gain", 1.25, "Sets the gain level" }, "A6_z", 0.5f },
} };
} // namespace

Filter_ResonatorPanel::Filter_ResonatorPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                              QoParamAttacher& attacher)
    : filterTree (tree)
{
    const auto& c = theme->colour;
    // JUCE paints children in the order they were added, so the plate and its border must come
    // before the units to lie behind them.
    addAndMakeVisible (bgPath);
    addAndMakeVisible (borderPath);
    bgPath.setFill (c[7]);
    borderPath.setFill (juce::Colours::black);
    for (auto& u : unitPanels)
        addAndMakeVisible (u);
    addAndMakeVisible (filterTypeButton);
    addAndMakeVisible (seqPanel);

    FilterPanelStyle::setUpCaption (*this, inputFilterLabel, *labelLaf, "Input Filter", juce::Colour (0xff999999),
                                    (double) 0.75f, "Medium");
    inputFilterLabel.setColour (juce::Label::backgroundColourId, c[7]);

    FilterPanelStyle::setUpPowerButton (*this, inputFilterPowerButton, *powerLaf, "Input filter On/Off",
                                        juce::Colours::white, c[5], juce::Colour (0xff202020), juce::Colours::white);
    inputFilterPowerButton.setButtonText ("Power");

    for (size_t i = 0; i < knobs.size(); ++i)
        FilterPanelStyle::setUpKnob (*this, knobs[i], *theme, *knobLaf, knobRows[i].look);
    knobs[gain].setCenter (0.0, 0.01);

    for (int u = 0; u < Resonator_UnitPanel::numUnits; ++u)
        unitPanels[(size_t) u].setAttachment (apvts, filterTree, attacher, u);
    seqPanel.setAttachment (apvts);
    setAttachment (apvts, attacher);
}

Filter_ResonatorPanel::~Filter_ResonatorPanel()
{
    // The members are still alive in the destructor's body, so the listener is taken off and the
    // shared look-and-feels are released before either side is destroyed.
    inputFilterPowerButton.getToggleStateValue().removeListener (this);
    inputFilterPowerButton.setLookAndFeel (nullptr);
    inputFilterLabel.setLookAndFeel (nullptr);
    for (auto& k : knobs)
        k.valueSlider.setLookAndFeel (nullptr);
}

void Filter_ResonatorPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    attacher.attachToButton (filterTree, "A6_v0", false, inputFilterPowerButton, true);
    inputFilterPowerButton.getToggleStateValue().addListener (this);
    // No interval: a stored 1.7 stays as it is and shows "HP", where a slider stepping by 1
    // would round it to 2 and write that back.
    filterTypeButton.bindToTree (filterTree, attacher, "A6_v1", 0.0f, 2.0, 0.0);
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setAttachments (apvts, filterTree, attacher, knobRows[i].head);
    // The first run of the enabling rule waits 500 ms, unless a power or enablement change
    // triggers it sooner. enableCall is the last member declared and so the first destroyed,
    // before the controls its lambda touches.
    enableCall.start (enableDelayMs, [this] { applyInputFilterEnabling(); });
}

// isEnabled() is also false while a parent is disabled, so a switch that is on under a disabled
// page still gives off. Decay, Color and Gain do not depend on the input filter's switch and are
// left alone.
void Filter_ResonatorPanel::applyInputFilterEnabling()
{
    const auto on = inputFilterPowerButton.getToggleState() && isEnabled();
    filterTypeButton.setEnabled (on);
    knobs[freq].setEnabled (on);
}

void Filter_ResonatorPanel::valueChanged (juce::Value& v)
{
    // Compares the source behind the Value and not its content, which another true or false could
    // match. The rule then reads the button itself, as JUCE may deliver this callback some time
    // after the change.
    if (v.refersToSameSourceAs (inputFilterPowerButton.getToggleStateValue()))
        applyInputFilterEnabling();
}

void Filter_ResonatorPanel::enablementChanged()
{
    // JUCE also calls this when a parent's enablement changes. The units have their power rule run
    // again without a click; the sequencer strip needs no call, since JUCE passes the change on to
    // child components and it handles its own.
    applyInputFilterEnabling();
    for (auto& u : unitPanels)
        u.powerButtonClicked();
}

void Filter_ResonatorPanel::pageShown()
{
    for (auto& k : knobs)
        FilterPanelStyle::hookSlots (k);
    for (auto& u : unitPanels)
        u.checkModListenerState();
}

// Reads from child, not from filterTree. The enabling rule is not called here: a changed switch
// reaches it through valueChanged().
void Filter_ResonatorPanel::loadStateFromVt (juce::ValueTree child)
{
    using namespace FilterStateRecall;
    for (auto& u : unitPanels)
        u.loadStateFromVt (child);
    setToggle (inputFilterPowerButton, read (child, "A6_v0", 0.0f));
    setChoice (filterTypeButton, read (child, "A6_v1", 0.0f));
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].initKnobUnit (read (child, juce::String (knobRows[i].head) + "0", knobRows[i].recallDefault));
}

void Filter_ResonatorPanel::resized()
{
    // The jmin and jmax clamps below keep a very small or empty page from producing negative
    // sizes.
    const int W = getWidth(), H = getHeight();

    // The input-filter column.
    const int L = juce::jmin (W, part (W, 0.12f));
    const int x0 = juce::jmin (L, part (L, 0.06f));
    const int L1 = L - x0;
    const int L2 = L1 - juce::jmin (L1, part (L1, 0.07f));
    const int m = part (H, 0.05f);
    // Strips are cut from the top down, each a fraction of what the previous one left: p for the
    // switch, r for the caption with its gap g, s as spacing. Of the remaining H4, t takes 52 %
    // for the type selector and Freq gets the rest.
    const int H1 = juce::jmax (H - 2 * m, 0);
    const int p = juce::jmin (H1, part (H1, 0.087f));
    const int a = part (L2, 0.12f);
    inputFilterPowerButton.setBounds (x0 + a, m + 1, juce::jmax (L2 - 2 * a, 0), juce::jmax (p, 2) - 2);
    const int H2 = H1 - p;
    const int r = juce::jmin (H2, part (H2, 0.12f));
    const int g = juce::jmin (r, part (r, 0.2f));
    const int b = part (L2, 0.05f);
    const int c = juce::jmax (r - g, 0);
    inputFilterLabel.setBounds (x0 + b + 1, m + p + g, juce::jmax (L2 - 2 * b, 2) - 2, c);
    const int H3 = H2 - r;
    const int s = juce::jmin (H3, part (c, 0.1f));
    const int H4 = H3 - s;
    const int t = juce::jmin (H4, part (H4, 0.52f));
    const int i1 = part (t, 0.13f);
    const int n = juce::jmax (t - 2 * i1, 0);
    const int i2 = part (n, 0.04f);
    const int d = part (L2, 0.1f);
    filterTypeButton.setBounds (x0 + d, m + p + r + s + i1 + i2, juce::jmax (L2 - 2 * d, 0), juce::jmax (n - 2 * i2, 0));
    const int k = part (n, 0.16f);
    knobs[freq].setBounds (x0 + a, m + p + r + s + t + k, juce::jmax (L2 - 2 * a, 0), juce::jmax (H4 - t - 2 * k, 0));

    // Decay, Color and Gain at the right.
    const int R0 = W - L;
    const int Rw = juce::jmin (R0, part (R0, 0.13f));
    const int Rw1 = Rw - juce::jmin (Rw, part (Rw, 0.02f));
    const int e1 = part (Rw1, 0.08f);
    const int Rw2 = juce::jmax (Rw1 - 2 * e1, 0);
    const int e2 = part (Rw2, 0.03f);
    const int z1 = part (H, 0.01f);
    const int Hr1 = juce::jmax (H - 2 * z1, 0);
    const int z2 = part (Hr1, 0.01f);
    const int Hr2 = juce::jmax (Hr1 - 2 * z2, 0);
    const int kh = part (Hr2, 0.31f), kg = part (Hr2, 0.025f), ki = part (kh, 0.055f);
    // Three knob cells of 31 % and two gaps of 2.5 % fill 98 % of Hr2; half of the remainder goes
    // above them to centre the stack.
    const int ky = z1 + z2 + (int) ((float) (Hr2 - 2 * kg - 3 * kh) * 0.5f);
    // Counts on decay, color and gain being consecutive in the Knob enum.
    for (int j = 0; j < 3; ++j)
        knobs[(size_t) (decay + j)].setBounds (W - Rw + e1 + e2, ky + ki + j * (kg + kh), juce::jmax (Rw2 - 2 * e2, 0),
                                               juce::jmax (kh - 2 * ki, 0));

    // The units' plate and the sequencer strip below it.
    const auto M = (float) (R0 - Rw);
    // One percent of the middle width, held within 1 to 12 pixels: M = 850 gives 8, M = 1500 gives
    // 12 and M = 50 gives 1.
    const auto mx = (float) juce::jlimit (1, 12, (int) (M * 0.01f));
    const auto my = (float) juce::jlimit (1, 10, part (H, 0.006f));
    const float ax = (float) L + mx, ay = my;
    const float aw = juce::jmax (M - 2.0f * mx, 0.0f), ah = juce::jmax ((float) H - 2.0f * my, 0.0f);
    // The strip's share comes off the bottom, and its gap to the plate comes out of that share.
    // With ah = 400, sh is 66 and sg 6.6, leaving a plate 334 high and a strip of 59 after
    // rounding.
    const float sh = juce::jmin (ah, ah * 0.165f);
    const float sg = juce::jmin (sh, sh * 0.1f);
    seqPanel.setBounds (juce::roundToInt (ax), juce::roundToInt (ay + ah - sh + sg), juce::roundToInt (aw),
                        juce::roundToInt (sh - sg));
    juce::Path plate;
    plate.addRoundedRectangle (ax, ay, aw, ah - sh, 4.0f);
    bgPath.setPath (plate);
    borderPath.setPath (FilterPanelStyle::strokeOutline (plate, 0.5f));

    const int ux = juce::jmax (part (Hr1, 0.038f), 2), uy = juce::jmax (part (Hr1, 0.02f), 2);
    const int UW = juce::jmax (juce::roundToInt (aw) - 2 * ux, 0);
    const int UH = juce::jmax (juce::roundToInt (ah - sh) - 2 * uy, 0);
    const int ug = juce::jmin (UH, part (UH, 0.03f));
    const int uw = part (UW, 0.168f), us = part (UW, 0.028f);
    // Centres the row: five units of 16.8 % and four gaps of 2.8 % take about 95 % of UW. The
    // counts 5 and 4 are written out here, so they must change together with numUnits.
    const int ux0 = ux + juce::roundToInt (ax) + (int) ((float) (UW - 4 * us - 5 * uw) * 0.5f);
    for (int u = 0; u < Resonator_UnitPanel::numUnits; ++u)
        unitPanels[(size_t) u].setBounds (ux0 + u * (uw + us), uy + juce::roundToInt (ay) + ug, uw, UH - ug);
}
