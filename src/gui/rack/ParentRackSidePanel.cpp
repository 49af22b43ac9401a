/*
 * Runs the strip beside a rack: a power button bound to a tree property, an upright name label and
 * a menu button. Power clicks and one delayed call after binding both go through syncRackPower(),
 * which notifies the enclosing rack. The menu is shown asynchronously and its result comes back
 * through rackMenuResult(), which acts on the rack's units. The rack is looked up on each use, so
 * outside a rack these actions do nothing.
 */
#include "gui/rack/ParentRackSidePanel.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/rack/QoRackUnitPanelBase.h"

ParentRackSidePanel::ParentRackSidePanel()
{
    const auto panelBg = theme->colour[QoVorbel4_ColorTheme::sidePanelBg];

    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff808080));

    addAndMakeVisible (rackLabel);
    rackLabel.setLookAndFeel (labelLaf);
    rackLabel.setText ("MOD", juce::dontSendNotification);
    rackLabel.setJustificationType (juce::Justification::centred);
    rackLabel.setEditable (false);
    rackLabel.setColour (juce::Label::backgroundColourId, panelBg);
    rackLabel.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
    rackLabel.getProperties().set ("bgcolor", juce::String::toHexString ((int) panelBg.getARGB()));
    rackLabel.getProperties().set ("fontsize", 0.95);
    rackLabel.getProperties().set ("fontface", "SemiBold");

    setUpIconButton (powerButton, "power", "Modulation rack on/off");
    powerButton.getToggleStateValue().addListener (this);
    powerButton.setClickingTogglesState (true);

    setUpIconButton (menuButton, "menu", "Opens the modulation rack menu");
    // Replaces the 0.85 that setUpIconButton() has just set, so it must come after that call.
    menuButton.getProperties().set ("scale", 0.88);
    menuButton.onClick = [this] { openRackMenu(); };
}

// The look-and-feel members are declared after the buttons and the label and are therefore
// released before them, so each component lets go of its look here first. The listener is removed
// while the button's value still exists.
ParentRackSidePanel::~ParentRackSidePanel()
{
    powerButton.getToggleStateValue().removeListener (this);
    rackLabel.setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    menuButton.setLookAndFeel (nullptr);
}

void ParentRackSidePanel::setUpIconButton (juce::TextButton& b, const juce::String& icon, const juce::String& tooltip)
{
    addAndMakeVisible (b);
    b.getProperties().set ("svgname", icon);
    b.getProperties().set ("scale", 0.85);
    b.setLookAndFeel (buttonLaf);
    b.setTooltip (tooltip);
    b.setColour (juce::TextButton::buttonOnColourId, theme->colour[QoVorbel4_ColorTheme::knobBg]);
    b.setColour (juce::TextButton::buttonColourId, theme->colour[QoVorbel4_ColorTheme::sidePanelBg]);
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
}

void ParentRackSidePanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher, juce::String powerProperty)
{
    attacher.attachToButton (rackTree, juce::Identifier (powerProperty), true, powerButton, true);
    // No state is passed along with the click; the rack is only told that its power state has
    // changed.
    powerButton.onClick = [this] { syncRackPower(); };

    // Without this call the stored power state would reach the rack only at the first click.
    firstSync.start (firstSyncDelayMs, [this] { syncRackPower(); });
}

void ParentRackSidePanel::syncRackPower()
{
    if (auto* rack = findParentComponentOfClass<QoRackContext>())
        rack->rackPwrStateChanged();
}

juce::PopupMenu ParentRackSidePanel::getRackMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLaf);
    menu.addItem (minimizeAllId, "Minimize All");
    menu.addItem (unminimizeAllId, "Unminimize All");
    menu.addSeparator();
    menu.addItem (deleteAllId, "Delete All");
    return menu;
}

void ParentRackSidePanel::openRackMenu()
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor != nullptr)
    {
        auto& ed = editor->getEditorComponent();
        // The item sizes are fractions of the editor's size, so an editor without an area gets no
        // menu. At 1000 x 650 the menu is at least 60 wide with items 21 high.
        if (ed.getWidth() >= 1 && ed.getHeight() >= 1)
        {
            const auto options = juce::PopupMenu::Options()
                                     .withMinimumWidth ((int) (0.06 * ed.getWidth()))
                                     .withStandardItemHeight ((int) (0.033 * ed.getHeight()))
                                     .withMaximumNumColumns (16)
                                     .withParentComponent (&ed)
                                     .withTargetComponent (&menuButton);
            // The panel may be deleted while the menu is open; the safe pointer then turns the
            // late result into a no-op.
            getRackMenu().showMenuAsync (options, [safe = juce::Component::SafePointer<ParentRackSidePanel> (this)] (int id)
            {
                if (safe != nullptr)
                    safe->rackMenuResult (id);
            });
        }
    }
    // showMenuAsync() returns at once, so this puts the button back to its normal look while the
    // menu is still open. It also runs when no menu could be shown.
    menuButton.setState (juce::Button::buttonNormal);
}

// An id of 0, from a dismissed menu, matches neither branch and changes nothing.
void ParentRackSidePanel::rackMenuResult (int id)
{
    auto* rack = findParentComponentOfClass<QoRackContext>();
    if (rack == nullptr)
        return;

    if (id == minimizeAllId || id == unminimizeAllId)
    {
        // Without notification: the units' own minimise handling must not run; the binding still
        // writes each unit's minimised property with undo.
        for (auto* unit : rack->getUnitPanels())
            unit->minimizeButton.setToggleState (id == minimizeAllId, juce::dontSendNotification);
        // Called once after the loop, when every unit already has its new state, instead of once
        // per unit.
        rack->unitsMinimisedChanged();
    }
    else if (id == deleteAllId)
    {
        rack->deleteAll();
    }
}

void ParentRackSidePanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->colour[QoVorbel4_ColorTheme::sidePanelBg]);
}

void ParentRackSidePanel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Worked example for a strip of 40 x 400: pad is 2, the inner area 36 x 396, and the separator
    // stands at x = 37, the last inner pixel column.
    const float pad = juce::jlimit (1.0f, 10.0f, 0.05f * W);
    const float innerW = juce::jmax (W - 2.0f * pad, 0.0f);
    const float innerH = juce::jmax (H - 2.0f * pad, 0.0f);

    juce::Path line, outline;
    line.addRectangle (pad + innerW - 1.0f, pad, 1.0f, innerH);
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, line);
    separator.setPath (outline);

    const int x = juce::roundToInt (pad) + 1;
    const int h2 = juce::jmax (juce::roundToInt (innerH), 2) - 2;
    // The extra space above and below the controls is 3 percent of the height, between 1 and 12
    // pixels; in the example it is 11.
    const int t = juce::jmax (juce::jmin ((int) (0.03 * h2), 12), 1);
    const int h3 = juce::jmax (h2 - 2 * t, 0);
    const int y = x + t;

    // Keeps the controls clear of the separator: in the example s is 5.4, so the buttons are 29
    // wide.
    const float s = juce::jlimit (1.0f, 8.0f, 0.15f * innerW);
    const int bw = juce::jmax (juce::roundToInt (innerW - juce::jmin (innerW, s)), 2) - 2;
    // Height is given out in order of importance: the power button first, square if it fits, then
    // the menu button, then the label. In the example both buttons are 29 high, at y = 14 and 357,
    // and the label fills 44 to 356.
    const int bh = juce::jmin (h3, bw);
    const int mh = juce::jmin (h3 - bh, bh);

    powerButton.setBounds (x, y, bw, bh);
    menuButton.setBounds (x, y + h3 - mh, bw, mh);
    rackLabel.setBounds (x, y + bh + 1, bw, juce::jmax (h3 - bh - mh, 2) - 2);
}
