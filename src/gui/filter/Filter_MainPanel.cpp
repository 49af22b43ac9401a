/*
 * Holds one page per filter type in a tab component without a visible bar, with power, type
 * selector and mix in a header and the pan and level column at the right. The type number is the
 * common index of the pages, tab names and state child names. The type selector's index decides
 * which page is in front, the power button enables or disables all pages together, and a recalled
 * state is handed to the pages child by child. The layout also computes the background's frame
 * paths, which must be put back into its composite afterwards.
 */
#include "gui/filter/Filter_MainPanel.h"

#include "gui/filter/FilterPanelStyle.h"
#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/Filter_FormantPanel.h"
#include "gui/filter/Filter_ResonatorPanel.h"
#include "gui/filter/Filter_XoverPanel.h"

const std::array<const char*, Filter_MainPanel::numTypes> Filter_MainPanel::tabNames { "SVF", "Reso", "Dual", "Xover",
                                                                                      "Formant", "Resonator" };
// Each name must stay at its type's index, since loading looks up the child by it and passes that
// child to the page of the same index.
const std::array<const char*, Filter_MainPanel::numTypes> Filter_MainPanel::stateChildNames { "svf", "bp3", "dual",
                                                                                             "xover", "formant", "reso" };

// Any type other than 3 or 4 gives the resonator page, so this is meant for types 3 to 5; the
// constructor asks for no others, as 0 to 2 are members.
std::unique_ptr<Filter_TypePage> Filter_MainPanel::makeTypePage (int type, juce::AudioProcessorValueTreeState& apvts,
                                                                 juce::ValueTree tree, QoParamAttacher& attacher,
                                                                 FilterEngineData&)
{
    if (type == 3)
        return std::make_unique<Filter_XoverPanel> (apvts, tree, attacher);
    if (type == 4)
        return std::make_unique<Filter_FormantPanel> (apvts, tree, attacher);
    return std::make_unique<Filter_ResonatorPanel> (apvts, tree, attacher);
}

Filter_MainPanel::Filter_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree,
                                    QoParamAttacher& attacher, FilterEngineData& data, const PageFactory& makeOtherPage)
    : bgPanel (theme->colour[1]),
      svfPanel (apvts, tree, attacher, data),
      resoPanel (apvts, tree, attacher, data),
      dualPanel (apvts, tree, attacher, data),
      panLevPanel (tree)
{
    // These three pages are members; the loop fills only the empty slots through the factory,
    // which must return a page for each, because later calls use every pointer unchecked.
    // otherPages owns the made ones, pages merely points.
    pages[0] = &svfPanel;
    pages[1] = &resoPanel;
    pages[2] = &dualPanel;
    for (int type = 0; type < numTypes; ++type)
    {
        if (pages[(size_t) type] != nullptr)
            continue;
        otherPages[(size_t) type] = makeOtherPage (type, apvts, tree, attacher, data);
        pages[(size_t) type] = otherPages[(size_t) type].get();
    }

    const auto& c = theme->colour;
    addAndMakeVisible (bgPanel);
    addAndMakeVisible (typeButton);
    typeButton.setAttachment (apvts, "A0_e0");
    addAndMakeVisible (panLevPanel);
    panLevPanel.setAttachments (apvts, attacher);

    FilterPanelStyle::setUpPowerButton (*this, powerButton, *svgButtonLaf, "Toggle the filter fx on/off", c[1], c[5],
                                        c[5].darker (2.0f), c[3].brighter (0.5f));
    powerButton.getProperties().set ("scale", (double) 0.85f);
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A0_a0", powerButton);
    // Assigned after the attachment has taken the parameter's value, so that first update does not
    // reach this handler; the delayed call below applies it.
    powerButton.onClick = [this] { onoffButtonStateChange(); };

    setUpMix (apvts, tree, attacher);

    tabs.setOutline (0);
    // The final false leaves ownership of the pages with this panel, so the tabs never delete
    // them.
    for (int type = 0; type < numTypes; ++type)
        tabs.addTab (tabNames[(size_t) type], juce::Colour(), pages[(size_t) type], false);
    addAndMakeVisible (tabs);

    startCall.start (startDelayMs, [this] {
        filterModeChanged();
        onoffButtonStateChange();
    });
    // The background is opaque and covers the whole section, so it must stay behind every other
    // child.
    bgPanel.toBack();
}

// Undoes the links between members before any of them is destroyed: the attachment lets go of the
// button, the widgets drop their look-and-feels, which JUCE requires to outlive their use, and the
// tabs release pages they do not own.
Filter_MainPanel::~Filter_MainPanel()
{
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    mixLabel.setLookAndFeel (nullptr);
    mixKnob.valueSlider.setLookAndFeel (nullptr);
    tabs.clearTabs();
}

void Filter_MainPanel::setUpMix (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher)
{
    using C = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    addAndMakeVisible (mixLabel);
    mixLabel.setLookAndFeel (&labelLaf.get());
    mixLabel.setText ("Mix", juce::dontSendNotification);
    mixLabel.setJustificationType (juce::Justification::centredLeft);
    mixLabel.setEditable (false, false, false);
    mixLabel.setColour (juce::Label::backgroundColourId, c[C::fxUnitBody]);
    mixLabel.setColour (juce::Label::textColourId, juce::Colour (0xffa0a0a0));
    mixLabel.getProperties().set ("bgcolor", FilterPanelStyle::colourText (c[C::fxUnitBody]));
    mixLabel.getProperties().set ("fontsize", (double) 0.75f);
    mixLabel.getProperties().set ("fontface", "Medium");

    addAndMakeVisible (mixKnob);
    auto& value = mixKnob.valueSlider;
    value.setName ("Mix");
    mixKnob.setBgColor (c[C::knobBg]);
    value.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    // The cast picks the 0 to 255 overload of withAlpha: 0x1a is 26, about 10 % opacity.
    value.setColour (juce::Slider::thumbColourId, c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    FilterPanelStyle::setSlotOutline (mixKnob, c[C::modSlotOutline]);
    mixKnob.isNumberBox = true;
    mixKnob.slotsBeside = 1;
    mixKnob.slotSizeFactor = 0.9f;
    // Lays the knob out again, now that the number box and slot fields above have changed.
    mixKnob.resized();
    value.setLookAndFeel (&numboxLaf.get());
    value.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    value.setColour (juce::Slider::textBoxBackgroundColourId, c[C::knobBg]);
    value.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff777777));
    value.getProperties().set ("fontface", "Medium");
    value.getProperties().set ("fontsize", (double) 0.75f);
    value.getProperties().set ("outline", 1);
    // Sets only how velocity dragging behaves; holding ctrl, alt or command during a drag swaps to
    // the other drag mode.
    value.setVelocityModeParameters (1.0, 1, theme->number[C::velocityOffsetNumber], true,
                                     juce::ModifierKeys::ctrlAltCommandModifiers);
    value.setTooltip ("Adjusts the mix balance");
    mixKnob.setAttachments (apvts, tree, attacher, "A0_f");
    // Set after setAttachments, since a JUCE slider attachment installs a text function of its
    // own. A value of 0.256 reads "26 %"; updateText then refreshes the text already shown.
    value.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; };
    value.updateText();
}

// The tab index is clamped but pageShown needs a real type: an index of 7 brings up the last tab,
// 5, without notifying its page, and -1 brings up tab 0 likewise.
void Filter_MainPanel::filterModeChanged()
{
    const auto t = typeButton.currentIndex;
    tabs.setCurrentTabIndex (juce::jlimit (0, numTypes - 1, t), true);
    if (t >= 0 && t < numTypes)
        pages[(size_t) t]->pageShown();
}

// Covers hidden pages too, so a page brought up while the filter is off is already disabled. The
// power button itself stays enabled, or the filter could not be switched on again.
void Filter_MainPanel::onoffButtonStateChange()
{
    const auto on = powerButton.getToggleState();
    for (auto* page : pages)
        page->setEnabled (on);
    for (juce::Component* c : { (juce::Component*) &typeButton, (juce::Component*) &mixKnob,
                                (juce::Component*) &mixLabel, (juce::Component*) &panLevPanel })
        c->setEnabled (on);
}

// An invalid tree changes nothing. Otherwise the type is set first, then every page whose child
// exists is loaded, whether visible or not; a page without a child keeps its present state.
void Filter_MainPanel::loadMainFilterStateFromVt (juce::ValueTree state)
{
    if (! state.isValid())
        return;

    FilterStateRecall::setChoice (typeButton, FilterStateRecall::read (state, "A0_e0", 0.0f));
    for (int type = 0; type < numTypes; ++type)
    {
        const auto child = state.getChildWithName (stateChildNames[(size_t) type]);
        if (child.isValid())
            pages[(size_t) type]->loadStateFromVt (child);
    }
}

// Works inwards from the frame to the header and then the body, taking sizes as truncated
// fractions of the space left and capping each by that space, so a tiny section gives empty
// rectangles, not negative ones. The examples below follow a section of 1002 by 402.
void Filter_MainPanel::resized()
{
    const auto trunc = [] (float x) { return (int) x; };
    const int W = getWidth(), H = getHeight();
    bgPanel.setBounds (getLocalBounds());

    const auto w0 = (float) (juce::jmax (W, 2) - 2);
    const auto h0 = (float) (juce::jmax (H, 2) - 2);
    // Here h0 is 400, so m is 2.8 and F starts at (3.8, 4.3) with size 994.4 by 393.4.
    const auto m = juce::jlimit (1.0f, 8.0f, 0.007f * h0);
    const juce::Rectangle<float> F (1.0f + m, 1.0f + m + 0.5f, juce::jmax (0.0f, w0 - 2.0f * m),
                                    juce::jmax (0.0f, juce::jmax (0.0f, h0 - 2.0f * m) - 1.0f));

    const auto& c = theme->colour;
    auto& paths = bgPanel.framePaths;
    juce::Path frame;
    frame.addRoundedRectangle (F, 2.0f);
    paths[Filter_MainBgPanel::frame].setPath (frame);
    paths[Filter_MainBgPanel::frame].setFill (c[5]);
    paths[Filter_MainBgPanel::frameOutline].setPath (FilterPanelStyle::strokeOutline (frame, 0.5f));
    paths[Filter_MainBgPanel::frameOutline].setFill (c[5].brighter (0.9f));

    auto I = juce::Rectangle<int> (juce::roundToInt (F.getX()), juce::roundToInt (F.getY()), juce::roundToInt (F.getWidth()),
                              juce::roundToInt (F.getHeight()));
    I = I.reduced (juce::jlimit (1, 10, trunc (0.016f * (float) I.getHeight())));

    // 12 % of 381 gives a header of 45, and t, the base thickness of both rules, is 2.7.
    const int hh = juce::jmin (I.getHeight(), trunc (0.12f * (float) I.getHeight()));
    const auto t = juce::jlimit (1.0f, 5.0f, 0.06f * (float) hh);
    juce::Path headerRule;
    headerRule.addRectangle ((float) I.getX(), (float) (I.getY() + hh - 1), (float) I.getWidth(), 0.75f * t);
    paths[Filter_MainBgPanel::headerRule].setPath (headerRule);
    paths[Filter_MainBgPanel::headerRule].setFill (c[5].darker (0.6f));

    const int hx = trunc (0.012f * (float) I.getWidth());
    const int hv = juce::jlimit (1, 8, trunc (0.1f * (float) hh));
    juce::Rectangle<int> R (I.getX() + hx, I.getY() + hv, juce::jmax (I.getWidth() - 2 * hx, 0), juce::jmax (hh - 2 * hv, 0));
    // Trims the bottom only, which keeps the controls clear of the header rule: 37 becomes 32.
    R.setHeight (R.getHeight() - juce::jmin (R.getHeight(), juce::jlimit (1, 12, trunc (0.14f * (float) R.getHeight()))));

    const int pw = juce::jmin (R.getWidth(), trunc (1.1f * (float) R.getHeight()));
    powerButton.setBounds (R.getX(), R.getY(), pw, R.getHeight());
    const int g = juce::jmin (R.getWidth() - pw, trunc (0.5f * (float) R.getHeight()));
    const int rest = R.getWidth() - pw - g;
    // The power button takes 35 and the gap 16 of the 960 wide row, so rest is 909 and the type
    // selector gets 454.
    const int tw = juce::jmin (rest, trunc (0.5f * (float) rest));
    typeButton.setBounds (R.getX() + pw + g, R.getY(), tw, R.getHeight());

    const int b = I.getHeight() - hh;
    const int gb = juce::jmin (b, juce::jlimit (1, 10, trunc (0.02f * (float) b)));
    const int bodyY = I.getY() + hh + gb;
    const int bh = b - gb;
    const int rc = juce::jmin (I.getWidth(), trunc (0.105f * (float) I.getWidth()));
    // The column is 103 wide and starts at 889; its rule straddles that edge, half of t on either
    // side.
    const int cx = I.getX() + I.getWidth() - rc;

    juce::Path columnRule;
    columnRule.addRectangle ((float) cx - 0.5f * t, (float) bodyY, t, (float) bh);
    paths[Filter_MainBgPanel::columnRule].setPath (columnRule);
    paths[Filter_MainBgPanel::columnRule].setFill (c[5].darker (0.6f));

    // Depth 0 hides the tab bar, which leaves the type selector to choose the page.
    if (tabs.getTabBarDepth() != 0)
        tabs.setTabBarDepth (0);
    tabs.setBounds (I.getX(), bodyY, juce::jmax (I.getWidth() - rc, 0), juce::jmax (bh, 0));
    const int lm = juce::jmin (rc, trunc (0.07f * (float) rc));
    panLevPanel.setBounds (cx + lm, bodyY, juce::jmax (rc - lm, 0), juce::jmax (bh, 0));
    // Must follow the last setPath above, so that the composite is refilled with all four new
    // paths.
    bgPanel.refillComposite();

    const int rest2 = rest - tw;
    const int mw = juce::jmin (rest2, trunc (0.41f * (float) rest2));
    // The mix group is right-aligned: 186 of the remaining 455 puts it at 795, with 35 for the
    // label and 151 for the knob, which is then inset by 15 at each side.
    const int bx = R.getX() + R.getWidth() - mw;
    const int lw = juce::jmin (mw, trunc (0.19f * (float) mw));
    mixLabel.setBounds (bx, R.getY(), lw, R.getHeight());
    const int r = mw - lw;
    const int dx = trunc (0.1f * (float) r);
    const int dy = trunc (0.06f * (float) R.getHeight());
    mixKnob.setBounds (bx + lw + dx, R.getY() + dy, juce::jmax (r - 2 * dx, 0), juce::jmax (R.getHeight() - 2 * dy, 0));
}
