/*
 * Assembles the grid editor from its sub-panels, connects them to their data and lays them out in
 * proportion to the window. The constructor creates and colours the controls; prepareParams then
 * supplies the tree, the host parameters and the attacher. Changes of the sync button come back
 * through valueChanged, which swaps the visible rate box. Close is bound to a tree property and
 * also asks the main panel to remove the window.
 */
#include "gui/ctrlseq/TrigSeqAdvPanel.h"

#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/editor/Plugin_MainPanel.h"

namespace
{
/** n × k in single precision, truncated: how every proportion of the layout is taken. */
int part (int n, float k)
{
    return (int) ((float) n * k);
}
} // namespace

TrigSeqAdvPanel::TrigSeqAdvPanel (GateCtrlSeqData& data)
    : background (theme->colour[QoVorbel4_ColorTheme::controlBg]),
      stepLed (data)
{
    using T = QoVorbel4_ColorTheme;
    const auto windowColour = theme->colour[T::controlBg];

    for (int t = 0; t < numTracks; ++t)
    {
        // The item's name counts from 1 while its track number stays zero-based: track 0 is tsq1.
        auto item = std::make_unique<DdItem2> ("tsq" + juce::String (t + 1), t);
        item->numberScale = 0.85f;
        item->numberColour = windowColour;
        dragItems[(size_t) t] = std::move (item);
    }

    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (closeLaf);
    closeButton.setClickingTogglesState (true);
    closeButton.setTooltip ("Closes the sequencer edio panel");
    closeButton.getProperties().set ("outlinecolor", "505050");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    closeButton.setColour (juce::TextButton::buttonColourId, windowColour);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));

    for (auto* caption : { &clock.shuffleLabel, &clock.sizeLabel })
        caption->setColour (juce::Label::backgroundColourId, windowColour);
    clock.clockType.applySelectorColours (windowColour);
    clock.setSyncColours (*theme, windowColour);
    for (auto* slider : { &clock.freeRate, &clock.syncRate, &clock.shuffle, &clock.size })
        TrigSeqClockControls::setWindowBoxColours (*slider, *theme);
    // Listening to the toggle value and not to clicks also catches changes made by the parameter
    // attachment, such as host automation.
    clock.syncButton.getToggleStateValue().addListener (this);

    // Later children lie in front of earlier ones, so the background goes in first.
    addAndMakeVisible (background);
    addAndMakeVisible (gridPanel);
    addAndMakeVisible (rndRstPanel);
    addAndMakeVisible (labelPanel);
    addAndMakeVisible (stepLed);
    addAndMakeVisible (probPanel);
    addAndMakeVisible (patternSelector);
    for (auto& item : dragItems)
        addAndMakeVisible (*item);
    addAndMakeVisible (closeButton);
    clock.addTo (*this);
    background.toBack();
}

TrigSeqAdvPanel::~TrigSeqAdvPanel()
{
    // Undone while the members still exist, so the button's value keeps no pointer to a panel
    // being destroyed.
    clock.syncButton.getToggleStateValue().removeListener (this);
    closeButton.setLookAndFeel (nullptr);
}

void TrigSeqAdvPanel::prepareParams (juce::ValueTree trigseq, juce::AudioProcessorValueTreeState& apvts,
                                     QoParamAttacher& attacher)
{
    tree = trigseq;
    attacher.attachToButton (tree, TrigSeqTexts::windowOpenId, false, closeButton, true);
    // JUCE changes the toggle state before it calls onClick, so the button is already in its new
    // state when the window is removed.
    closeButton.onClick = [this] { closeWindow(); };

    patternSelector.setAttachment (apvts, "S_i0");
    gridPanel.setTree (tree);

    for (int t = 0; t < numTracks; ++t)
    {
        auto& label = labelPanel.getLabel (t);
        const auto name = TrigSeqTexts::defaultTrackName (t);
        attacher.attachToLabel (tree, TrigSeqTexts::trackNameId (t), name, label);
        // The label's text refers to the property now, so this stores the name too.
        if (label.getText().isEmpty())
            label.setText (name, juce::dontSendNotification);
    }

    probPanel.prepareParams (attacher, "A6_", tree);
    // attach also chooses the rate box shown at the start; valueChanged handles the later
    // switches.
    clock.attach (apvts);

    // Whatever opened the window is one undo step, and a later Close another.
    if (attacher.undoManager != nullptr)
        attacher.undoManager->beginNewTransaction();
}

void TrigSeqAdvPanel::valueChanged (juce::Value& value)
{
    // The Value passed in need not be the object the listener was added to, so the shared source
    // is compared and not the address.
    if (value.refersToSameSourceAs (clock.syncButton.getToggleStateValue()))
        clock.showRateForSync();
}

void TrigSeqAdvPanel::closeWindow()
{
    // The identity test keeps a panel that is not the registered sequencer window from closing
    // whichever one is.
    if (auto* main = findParentComponentOfClass<Plugin_MainPanel>())
        if (main->getEditorWindow (Plugin_MainPanel::trigSeqWindow) == this)
            main->closeEditorWindow (Plugin_MainPanel::trigSeqWindow);
}

// Areas are cut one after another from shrinking rectangles, so each proportion refers to what is
// left at that point and the cuts cannot be reordered freely. In a window of 1000 by 410, m is 8,
// the right column takes 142 px and u is 18. Names, drag items, probabilities and dice then take
// 81, 18, 28 and 25 px, which leaves 690 px for the grid.
void TrigSeqAdvPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    background.setBounds (0, 0, W, H);

    const auto m = juce::jlimit (1, 18, part (H, 0.02f));
    auto a = getLocalBounds().reduced (m);
    const auto m2 = juce::jlimit (1, 18, part (H, 0.04f));

    // Right column.
    auto c = a.removeFromRight (part (a.getWidth(), 0.145f));
    c.removeFromLeft (juce::jmax (1, juce::jmin (12, part (c.getWidth(), 0.1f))));

    const auto top = a.removeFromTop (juce::jmax (part (a.getHeight(), 0.04f), 5));
    auto main = a;
    const auto u = juce::jmax (0, part (main.getWidth(), 0.022f));

    const auto labelColumn = main.removeFromLeft (part (u, 4.5f));
    labelPanel.setBounds (labelColumn.withTrimmedRight (part (labelColumn.getWidth(), 0.02f)));

    // The drag column is divided in floating point and each item is rounded on its own, so
    // rounding errors do not add up over the tracks. The limit to the remaining height keeps the
    // last item inside the column.
    auto d = main.removeFromLeft (u).toFloat();
    d.removeFromLeft (juce::jmin (juce::jmax (0.08f * d.getWidth(), 1.0f), d.getWidth()));
    d.removeFromRight (juce::jmin (juce::jmax (0.08f * d.getWidth(), 1.0f), d.getWidth()));
    d = d.withTrimmedTop (1.0f).withHeight (juce::jmax (d.getHeight() - 2.0f, 0.0f));
    dragColumn = d;
    auto items = d;
    for (auto& item : dragItems)
        item->setBounds (items.removeFromTop (juce::jmin (items.getHeight(), d.getHeight() / (float) numTracks)).toNearestInt());

    auto probColumn = main.removeFromLeft ((int) (1.85f * d.getWidth()));
    probColumn.removeFromLeft (part (probColumn.getWidth(), 0.11f));
    probColumn.removeFromRight (part (probColumn.getWidth(), 0.05f));
    probPanel.setBounds (probColumn.reduced (1));

    auto diceColumn = main.removeFromLeft ((int) (1.7f * d.getWidth()));
    diceColumn.removeFromRight (part (diceColumn.getWidth(), 0.1f));
    rndRstPanel.setBounds (diceColumn.reduced (1));

    gridPanel.setBounds (main);
    // Position and width come from the grid's area, so the indicator lines up with the grid below;
    // only its height comes from the top strip.
    stepLed.setBounds (main.getX(), top.getY() + 1, main.getWidth(), juce::jmax (top.getHeight() - 3, 0));

    // Close, against the window's own bottom-right corner.
    const auto closeH = part (c.getWidth(), 0.28f);
    // Reserves the bottom of the column so that the sections above stay clear of the button, which
    // is itself placed from the window's corner.
    c.removeFromBottom (closeH);
    // With a column 130 px wide and m2 at 16, closeH is 36, b 20 and o 8, so a 20 px square sits 8
    // px from both edges. If closeH does not exceed m2, b is 0 and the button has no area.
    const auto b = closeH - juce::jmin (closeH, m2);
    const auto bw = juce::jmin (c.getWidth(), b);
    const auto o = part (b, 0.4f);
    closeButton.setBounds (W - bw - o, H - b - o, bw, b);

    const auto s = part (c.getHeight(), 0.26f);
    const auto p = juce::jmax (part (c.getWidth(), 0.04f), 1);
    const auto innerWidth = juce::jmax (c.getWidth() - 2 * p, 0);
    // c is captured by reference, so each call takes its section off the column for good. s is a
    // copy taken beforehand, which gives both sections the same height.
    const auto insetSection = [&c, s, p] (int sectionHeight)
    {
        auto section = c.removeFromTop (sectionHeight);
        section.removeFromTop (part (section.getHeight(), 0.18f));
        const auto q = part (section.getHeight(), 0.04f);
        return section.reduced (p, q);
    };

    auto speed = insetSection (s).withWidth (part (innerWidth, 0.5f));
    auto row = speed.removeFromTop (part (speed.getHeight(), 0.4f));
    const auto toggleWidth = juce::jmin (speed.getWidth(), part (row.getHeight(), 1.03f));
    clock.syncButton.setBounds (row.removeFromLeft (toggleWidth));
    row.removeFromLeft (part (toggleWidth, 0.18f));
    clock.clockType.setBounds (row);
    speed.removeFromTop (part (row.getHeight(), 0.3f));
    clock.syncRate.setBounds (speed);
    // Both rate boxes share one place; showRateForSync leaves just one of them visible.
    clock.freeRate.setBounds (speed);

    c.removeFromTop (part (c.getWidth(), 0.05f));

    const auto captioned = insetSection (s);
    const auto columnWidth = part (innerWidth, 0.46f);
    const auto placeColumn = [] (juce::Rectangle<int> column, juce::Label& caption, juce::Slider& slider)
    {
        const auto captionBox = column.removeFromTop (part (column.getHeight(), 0.35f));
        caption.setBounds (captionBox);
        column.removeFromTop (part (captionBox.getHeight(), 0.28f));
        slider.setBounds (column);
    };
    placeColumn (captioned.withWidth (columnWidth), clock.shuffleLabel, clock.shuffle);
    // Two columns of 0.46 leave a gap of about 8 % between Shuffle and Size; the limit keeps the
    // right one from reaching into the left.
    const auto rightWidth = juce::jmin (columnWidth, captioned.getWidth() - columnWidth);
    placeColumn (captioned.withLeft (captioned.getRight() - rightWidth), clock.sizeLabel, clock.size);

    c.removeFromBottom (part (c.getWidth(), 0.1f));
    patternSelector.setBounds (c.removeFromBottom (part (c.getHeight(), 0.48f)));
}
