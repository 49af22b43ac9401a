/*
 * Paints a plus sign as an insert slot and opens the add menu of the enclosing rack on a click.
 * The mouse callbacks only switch the hover flag that paint() reads, while resized() prepares the
 * icon and the anchor the menu is placed against. mouseDown() needs an editor above the slot and
 * asks createMenuContent() for the panel, which marks the units the rack already holds as taken.
 */
#include "gui/rack/AddComp.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/rack/AddMenuContent.h"

namespace
{
/** A plus sign in an 8 x 8 box, one closed outline. */
juce::Path plusShape()
{
    juce::Path p;
    p.startNewSubPath (3, 0);
    for (auto [x, y] : { std::pair { 3, 3 }, { 0, 3 }, { 0, 5 }, { 3, 5 }, { 3, 8 }, { 5, 8 }, { 5, 5 }, { 8, 5 }, { 8, 3 },
                         { 5, 3 }, { 5, 0 } })
        p.lineTo ((float) x, (float) y);
    p.closeSubPath();
    return p;
}
} // namespace

AddComp::AddComp (int index) : insertIndex (index)
{
    setTooltip ("Click to insert an audio effect module here");
    setOpaque (true);
    addAndMakeVisible (anchor);
    // The anchor lies over the middle of the slot; if it took the mouse, hovering and clicking
    // there would not reach the slot.
    anchor.setInterceptsMouseClicks (false, false);
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void AddComp::componentBeingDeleted (juce::Component&)
{
    hover = false;
    repaint();
}

void AddComp::paint (juce::Graphics& g)
{
    if (hover)
    {
        g.setColour (juce::Colour (0x1affffff));
        g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0), 2.0f);
    }
    g.setColour (juce::Colour (0xff505050));
    g.fillPath (plusIcon);
}

void AddComp::resized()
{
    const int w = getWidth(), h = getHeight();
    plusIcon = plusShape();
    // The fit keeps the proportions: a 20 x 200 slot gets a 20 x 20 plus from y = 90 to 110.
    plusIcon.applyTransform (plusIcon.getTransformToScaleToFit (0.0f, 0.0f, (float) w, (float) h, true, juce::Justification::centred));

    // The anchor is about the middle third: a height of 200 gives 200 - 2 * 66 = 68, placed at y =
    // 66.
    const int h2 = juce::jmax (h - 2 * (int) (0.33 * h), 0);
    anchor.setBounds (0, h / 2 - h2 / 2, w, h2);
}

std::unique_ptr<juce::PopupMenu::CustomComponent> AddComp::createMenuContent (int W, int H)
{
    auto* rack = findParentComponentOfClass<QoRackContext>();
    if (rack == nullptr)
        return nullptr;

    const bool modulation = rack->isModulationRack();
    // One flag per unit id, starting as free. Ids outside the menu's range are skipped below,
    // since they would index past the vector.
    std::vector<bool> available ((size_t) (modulation ? ModAddMenuContent2::numIds : FxAddMenuContent2::numIds), true);
    for (int id : rack->getPresentUnitIds())
        if (id >= 0 && id < (int) available.size())
            available[(size_t) id] = false;

    if (modulation)
        return std::make_unique<ModAddMenuContent2> ((int) (0.5 * W), (int) (0.41 * H), *this, available);
    return std::make_unique<FxAddMenuContent2> ((int) (0.6 * W), (int) (0.41 * H), *this, available);
}

void AddComp::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr)
        return;

    auto& ed = editor->getEditorComponent();
    if (auto content = createMenuContent (ed.getWidth(), ed.getHeight()))
    {
        juce::PopupMenu menu;
        menu.addCustomItem (1, std::move (content), nullptr, {});
        menu.setLookAndFeel (menuLaf);
        menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&ed).withTargetComponent (&anchor));
    }

    // The menu is asynchronous, so this runs while it is still opening and the slot does not stay
    // shaded behind it.
    hover = false;
    repaint();
}
