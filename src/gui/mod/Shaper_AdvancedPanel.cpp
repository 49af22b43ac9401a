/*
 * Builds the enlarged shaper editor, connects its parts to the unit's property tree and places
 * them. The constructor sets looks and fixed texts; prepareParams() then gives the shape editor
 * its keys and tree and binds Close and the add-point mode to their properties. The shape editor,
 * position bar and property keys derive from the same clamped modId, so they refer to one unit.
 * Closing is left to the enclosing Plugin_MainPanel.
 */
#include "gui/mod/Shaper_AdvancedPanel.h"

#include "gui/editor/Plugin_MainPanel.h"

// An id outside 28 to 31 is clamped first, so modId - 28 is a unit index from 0 to 3. head is read
// through a temporary shared pointer because it is declared before paramHeads, which is not yet
// constructed here.
Shaper_AdvancedPanel::Shaper_AdvancedPanel (int id, ModDataHandler& data)
    : modId (juce::jlimit (28, 31, id)),
      head (juce::SharedResourcePointer<ParamHeadHandler>()->modPrmHeads[(size_t) modId]),
      background (theme->colour[QoVorbel4_ColorTheme::controlBg]),
      shapeEditor (data),
      positionBar (data, modId - 28)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    for (auto* child : std::initializer_list<juce::Component*> { &background, &positionBar, &modeOption, &helpLine, &closeButton,
                                                                  &shapeEditor, &presetBar })
        addAndMakeVisible (child);
    background.toBack();

    helpLine.setLookAndFeel (labelLaf);
    helpLine.setText ("to add/delete a control point. You can't delete the first one.", juce::dontSendNotification);
    helpLine.setJustificationType (juce::Justification::centredLeft);
    helpLine.setEditable (false, false);
    helpLine.setColour (juce::Label::backgroundColourId, c[T::controlBg]);
    helpLine.setColour (juce::Label::textColourId, c[T::valueBoxText]);
    helpLine.getProperties().set ("bgcolor", c[T::controlBg].toString());
    helpLine.getProperties().set ("fontsize", 0.8);
    helpLine.getProperties().set ("fontface", "Regular");

    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (closeLaf);
    closeButton.setClickingTogglesState (true);
    closeButton.setTooltip ("Closes the editor");
    closeButton.getProperties().set ("outlinecolor", "505050");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    closeButton.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));

    presetBar.presetExtension = ".mshpr";
}

Shaper_AdvancedPanel::~Shaper_AdvancedPanel()
{
    // The looks are shared objects that the components do not own, so both are detached before the
    // members are torn down.
    helpLine.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void Shaper_AdvancedPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher)
{
    shapeEditor.shaperIndex = modId - 28;
    shapeEditor.unitHead = head;
    shapeEditor.keyX = head + "s_x";
    shapeEditor.keyY = head + "s_y";
    shapeEditor.keyC = head + "s_c";
    auto editorTree = unitTree.getChildWithName ("editorvt");
    // getChildWithName() yields an invalid tree when the child is absent. A new one is added only
    // under a valid unit tree; otherwise the invalid tree is passed on.
    if (! editorTree.isValid() && unitTree.isValid())
    {
        editorTree = juce::ValueTree ("editorvt");
        unitTree.appendChild (editorTree, nullptr);
    }
    shapeEditor.editorTree = editorTree;
    shapeEditor.loadStateFromVt();

    attacher.attachToButton (unitTree, head + "w0", false, closeButton, true);
    // closeWindow() deletes this panel and with it the button being clicked, so nothing may touch
    // a member after the call.
    closeButton.onClick = [this] { closeWindow(); };
    attacher.attachToSlider (unitTree, head + "v0", 0.0f, juce::NormalisableRange<double> (0.0, 2.0, 1.0, 1.0),
                             modeOption.getValueSlider());
    // Reads the slider, so it must follow the binding above; listening for later changes starts
    // here too.
    modeOption.showBoundValue();
}

void Shaper_AdvancedPanel::closeWindow()
{
    if (auto* main = findParentComponentOfClass<Plugin_MainPanel>())
        main->closeEditorWindow (Plugin_MainPanel::shaperWindow);
}

void Shaper_AdvancedPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto t = [] (float x) { return juce::jmax ((int) x, 0); };
    background.setBounds (0, 0, W, H);

    const auto m = juce::jlimit (1, 18, t ((float) H * 0.04f));
    auto area = juce::Rectangle<int> (m, 1, juce::jmax (W - 2 * m, 0), juce::jmax (H - 2, 0));
    area.removeFromTop (m);

    auto column = area.removeFromRight (t ((float) area.getWidth() * 0.13f));
    column.removeFromLeft (m / 2);
    auto closeBlock = column.removeFromBottom (t ((float) column.getWidth() * 0.28f));
    closeBlock.removeFromTop (m);
    const auto hb = closeBlock.getHeight();
    const auto cw = juce::jmin (column.getWidth(), hb);
    // Placed from the panel's bottom right corner instead of inside closeBlock, whose height
    // merely sets the size: with hb 22 in a wider column the button is 22 by 22 and 8 pixels from
    // both edges.
    closeButton.setBounds (W - cw - t ((float) hb * 0.4f), H - hb - t ((float) hb * 0.4f), cw, hb);

    column.removeFromTop (t ((float) column.getHeight() * 0.05f));
    column.removeFromBottom (t ((float) hb * 0.18f));
    presetBar.setBounds (column);

    auto strip = area.removeFromBottom (t ((float) area.getHeight() * 0.06f));
    modeOption.setBounds (strip.removeFromLeft (t ((float) area.getWidth() * 0.2f)));
    strip.removeFromLeft (t ((float) strip.getHeight() * 0.4f));
    helpLine.setBounds (strip);

    area.removeFromBottom (juce::jlimit (1, 12, t ((float) H * 0.02f)));
    // Requests at least 6 pixels: one becomes the gap under the editor and 5 stay for the bar, as
    // long as the area has room.
    auto posStrip = area.removeFromBottom (juce::jmax (t ((float) area.getHeight() * 0.015f), 5) + 1);
    shapeEditor.setBounds (area);

    const auto inset = juce::jmax (t ((float) area.getHeight() * 0.031f), 2);
    posStrip.removeFromTop (1);
    positionBar.setBounds (posStrip.reduced (inset, 0));
}
