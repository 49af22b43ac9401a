// Gallery pages of the GUI base and the modulatable knobs: the colour theme, the drag handles,
// the track box, the snapshot window and buttons, the modulation slots, the knob layouts and the
// momentary button, each in its states. Knobs and buttons draw through whatever look-and-feel
// they have been given (the base one until their own are installed).

#include "GalleryFamilies.h"

#include "gui/base/CtrlSeqTarget.h"
#include "gui/base/DdComp.h"
#include "gui/base/SnapButtonBase.h"
#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/widgets/MomentaryButton.h"
#include "gui/widgets/QoModulatableKnob.h"

namespace
{
// Also the fill behind each widget that goes through onPanel, so the widgets' own drawing is
// compared against one shade.
const juce::Colour cellBackground (0xff303132);

/** A component shown on a dark panel of the given size, so its own drawing stands out; with
    outlined set, the bounds of the component's children are traced over it, so a layout shows
    even where the look-and-feel draws little. */
template <typename Widget>
std::unique_ptr<juce::Component> onPanel (std::unique_ptr<Widget> widget, int width, int height, bool outlined = false)
{
    // The panel owns the widget through content while the component tree only points to it.
    // Everything paintOverChildren needs is held here, because onPanel has returned by the time
    // the sheet draws.
    struct Panel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (cellBackground); }

        void paintOverChildren (juce::Graphics& g) override
        {
            if (! outlined)
                return;

            // Only the content's direct children are traced, not their own children. Those the
            // layout gave no room are skipped, so a missing outline means empty bounds.
            for (auto* child : content->getChildren())
                if (! child->getBounds().isEmpty())
                {
                    // Modulation slots are outlined in blue and other children in orange, which
                    // tells the two apart when they overlap or touch.
                    g.setColour (dynamic_cast<FxModKnob*> (child) != nullptr ? juce::Colours::skyblue : juce::Colours::orange);
                    // Child bounds are relative to the content, but this paints in panel
                    // coordinates, so the content's offset of 4, 4 is added: a child at 0, 0 is
                    // outlined at 4, 4.
                    g.drawRect (child->getBounds().translated (content->getX(), content->getY()), 1);
                }
        }

        std::unique_ptr<juce::Component> content;
        bool outlined = false;
    };

    auto panel = std::make_unique<Panel>();
    // Leaves a margin of 4 pixels on each side: a 24 by 24 widget gets a 32 by 32 panel.
    panel->setSize (width + 8, height + 8);
    widget->setBounds (4, 4, width, height);
    panel->addAndMakeVisible (*widget);
    // Ownership moves last, since widget is null after this line and the lines above still use it.
    // addAndMakeVisible with a reference takes no ownership, so without this the widget would be
    // deleted on return.
    panel->content = std::move (widget);
    panel->outlined = outlined;
    return panel;
}

// Declared before the attacher, which keeps to this order on exit as well: the attacher is given a
// pointer to the undo manager and is destroyed first.
juce::UndoManager galleryUndo;
QoParamAttacher galleryAttacher (64, &galleryUndo);

/** A plain mouse event on the component, for showing hover states. */
juce::MouseEvent pointerOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    // The position and modifier keys are left at their defaults, and the component is both the
    // event's target and its originator. The same time serves as event time and mouse-down time,
    // with one click and no drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component,
                             now, {}, now, 1, false);
}

/** A tree holding one property, for widgets that show what they are bound to. */
juce::ValueTree treeWith (const juce::Identifier& id, const juce::var& value)
{
    // A ValueTree is a handle to shared data, so the copy returned here and later copies refer to
    // the same node. A caller can add further properties to it, as fillModKnobs does with the
    // depth.
    juce::ValueTree tree ("unit");
    tree.setProperty (id, value, nullptr);
    return tree;
}
} // namespace

//==============================================================================
void fillTheme (GallerySheet& sheet)
{
    const QoVorbel4_ColorTheme theme;

    for (int i = 0; i < QoVorbel4_ColorTheme::numColours; ++i)
    {
        const auto colour = theme.colour[(size_t) i];
        // The caption gives the index and the hex digits without alpha, so a translucent colour
        // can't be told from its caption. The lambda copies the colour because theme is gone once
        // this function returns.
        sheet.addDrawing (juce::String (i) + "  " + colour.toDisplayString (false), [colour] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            g.setColour (colour);
            g.fillRect (area.reduced (6, 4));
        });
    }
}

//==============================================================================
void fillGuiBase (GallerySheet& sheet)
{
    for (const bool enabled : { true, false })
    {
        auto item = std::make_unique<DdItem> ("LFO1", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
        item->setEnabled (enabled);
        sheet.addComponent (enabled ? "DdItem" : "DdItem disabled", onPanel (std::move (item), 24, 24));

        auto track = std::make_unique<DdItem2> ("tsq7", 6);
        track->setEnabled (enabled);
        sheet.addComponent (enabled ? "DdItem2 track 7" : "DdItem2 disabled", onPanel (std::move (track), 30, 30));
    }

    {
        DdItem item ("LFO1", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
        item.setSize (24, 24);
        // The picture is taken now and captured by value, since item only lives to the end of this
        // block. An Image shares its pixels by reference count, so the copy is cheap.
        const auto image = item.getDragImage();
        sheet.addDrawing ("DdItem drag picture", [image] (juce::Graphics& g, juce::Rectangle<int> area)
                          { g.drawImageAt (image, area.getCentreX() - image.getWidth() / 2, area.getCentreY() - image.getHeight() / 2); });

        DdItem2 track ("tsq7", 6);
        track.setSize (30, 30);
        const auto trackImage = track.getDragImage();
        // The fixed 15 is half of the 30 by 30 size set above, where the drawing before this one
        // measures its image.
        sheet.addDrawing ("DdItem2 drag picture", [trackImage] (juce::Graphics& g, juce::Rectangle<int> area)
                          { g.drawImageAt (trackImage, area.getCentreX() - 15, area.getCentreY() - 15); });
    }

    // One row per state. Track 0 stands for no track and the rows go up to 16; blinkTicks is how
    // many times the blink timer's callback is run by hand.
    struct Box { const char* caption; int track; bool enabled; int blinkTicks; bool hovered; };
    for (const auto& row : { Box { "CtrlSeqTarget none", 0, true, 0, false }, Box { "CtrlSeqTarget track 5", 5, true, 0, false },
                             Box { "CtrlSeqTarget track 16", 16, true, 0, false }, Box { "CtrlSeqTarget hovered", 16, true, 0, true },
                             Box { "CtrlSeqTarget blink lit", 3, true, 1, false }, Box { "CtrlSeqTarget disabled", 5, false, 0, false } })
    {
        auto box = std::make_unique<CtrlSeqTarget>();
        box->prepareParams (treeWith ("F_B0_0", (double) row.track), galleryAttacher, "F_B0_0");
        box->setSize (36, 24);
        // The value handed over is one less than the track: no track gives -1, track 5 gives 4 and
        // track 16 gives 15. Calling valueChanged directly avoids waiting for the message loop,
        // through which a Value notifies its listeners.
        juce::Value hover (row.track - 1);
        box->valueChanged (hover);
        for (int tick = 0; tick < row.blinkTicks; ++tick)
            box->timerCallback (CtrlSeqTarget::blinkTimer);
        // Stopped after the ticks made by hand, so the phase they reached is the one in the
        // picture. With blinkTicks 0 the loop above does nothing and the box stays unlit.
        box->stopTimer (CtrlSeqTarget::blinkTimer);
        if (row.hovered)
            box->mouseEnter (pointerOn (*box));
        box->setEnabled (row.enabled);
        sheet.addComponent (row.caption, onPanel (std::move (box), 36, 24));
    }

    {
        // At the size an editor 1160 wide gives it, shrunk into the cell.
        SnapButtonBase owner (0);
        // The window is given a reference to owner, so owner is declared first and destroyed last.
        SnapButtonBase::QoConfirmWndw window (197, 92, 0, 2, owner, "Copy Snapshot from A into C ?",
                                              juce::Colour (0xff202020), juce::Colour (0xffdddddd));
        const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        sheet.addDrawing ("snapshot copy window (scaled)", [image] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            g.drawImage (image, area.toFloat().reduced (2.0f), juce::RectanglePlacement::centred);
        });
    }

    {
        // A snapshot button with another one dragged over it.
        auto target = std::make_unique<SnapButtonBase> (2);
        target->setButtonText ("C");
        juce::Component dragged;
        // The dragged component carries index 1 and the target was built with 2, so this isn't a
        // button dragged onto itself.
        dragged.getProperties().set (SnapButtonBase::snapIndexProperty, 1);
        // Calls the drop target's callback directly with the description and source component a
        // real drag would supply, so no drag container or mouse is needed.
        target->itemDragEnter ({ juce::var (SnapButtonBase::dragDescription), &dragged, {} });
        sheet.addComponent ("SnapButtonBase drop over", onPanel (std::move (target), 28, 22));
    }

    for (const bool on : { false, true })
    {
        auto button = std::make_unique<SnapButtonBase> (on ? 2 : 0);
        button->setButtonText (on ? "C" : "A");
        button->setClickingTogglesState (true);
        // Sets the state without a notification, so no click or state listener runs while the page
        // is built.
        button->setToggleState (on, juce::dontSendNotification);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));
        sheet.addComponent (on ? "SnapButtonBase on" : "SnapButtonBase off", onPanel (std::move (button), 28, 22));
    }
}

//==============================================================================
void fillModKnobs (GallerySheet& sheet)
{
    // As the captions show, source 0 is an empty slot, 1 is LFO1, 17 is XY X1 and 42 is MACRO2.
    // The depth is signed.
    struct Slot { const char* caption; int source; double depth; bool enabled; };
    for (const auto& row : { Slot { "FxModKnob no source", 0, 0.0, true }, Slot { "FxModKnob LFO1 +0.6", 1, 0.6, true },
                             Slot { "FxModKnob XY X1 -0.4", 17, -0.4, true }, Slot { "FxModKnob MACRO2 1.0", 42, 1.0, true },
                             Slot { "FxModKnob disabled", 1, 0.6, false } })
    {
        auto slot = std::make_unique<FxModKnob>();
        auto tree = treeWith ("s", (double) row.source);
        // Source and depth are both in the tree before setAttachment is told their property names.
        tree.setProperty ("d", row.depth, nullptr);
        slot->setAttachment (tree, galleryAttacher, "s", "d");
        // Keeps the link timer from calling back between here and the picture.
        slot->stopTimer (FxModKnob::linkTimer);
        slot->setEnabled (row.enabled);
        sheet.addComponent (row.caption, onPanel (std::move (slot), 40, 40));
    }

    for (const bool dropping : { false, true })
    {
        auto slot = std::make_unique<FxModKnob>();
        auto tree = treeWith ("s", 1.0);
        tree.setProperty ("d", 0.6, nullptr);
        slot->setAttachment (tree, galleryAttacher, "s", "d");
        slot->stopTimer (FxModKnob::linkTimer);
        // The slot goes into its panel first, so it already has its 40 by 40 bounds when the state
        // below is set. The move leaves slot null, which is why it is fetched again as the panel's
        // only child.
        auto panel = onPanel (std::move (slot), 40, 40);
        auto& shown = *dynamic_cast<FxModKnob*> (panel->getChildComponent (0));

        if (dropping)
        {
            juce::Component handle;
            shown.itemDragEnter ({ juce::var ("LFO2"), &handle, {} });
        }
        else
        {
            shown.timerCallback (FxModKnob::blinkTimer); // the blink's lit phase
            shown.stopTimer (FxModKnob::blinkTimer);
        }

        sheet.addComponent (dropping ? "FxModKnob drop frame" : "FxModKnob blink lit", std::move (panel));
    }

    // One row per arrangement: the box size, number box or knob, slots beside or below, how many
    // slots there are and their size factor.
    struct Layout { const char* caption; int width, height; bool numberBox; int beside, slots; float factor; };
    for (const auto& row : { Layout { "knob, slots below", 60, 80, false, 0, 2, 0.25f },
                             Layout { "knob, slots beside", 80, 60, false, 1, 2, 0.25f },
                             Layout { "knob, one slot", 60, 80, false, 0, 1, 0.25f },
                             Layout { "number box, one slot", 100, 20, true, 0, 1, 0.25f },
                             Layout { "number box, slots below", 100, 50, true, 0, 2, 0.25f },
                             Layout { "number box, slots beside", 120, 20, true, 1, 2, 1.0f } })
    {
        auto knob = std::make_unique<QoModulatableKnob>();
        // The layout fields are set before onPanel gives the knob its bounds, because that size
        // change is what calls resized().
        knob->isNumberBox = row.numberBox;
        knob->slotsBeside = row.beside;
        knob->numSlots = row.slots;
        knob->slotSizeFactor = row.factor;
        knob->setBgColor (QoVorbel4_ColorTheme().colour[QoVorbel4_ColorTheme::knobBg]);
        knob->valueSlider.setValue (0.6, juce::dontSendNotification);
        knob->setModValProp (0, 0.5);
        // The right-hand side must be a juce::String, as two plain character pointers can't be
        // added.
        sheet.addComponent (row.caption + juce::String (" (outlined)"), onPanel (std::move (knob), row.width, row.height, true));
    }

    for (const bool sideBySide : { false, true })
    {
        auto pair = std::make_unique<PairOfModKnobs>();
        // Set before onPanel sizes the pair, as for the knobs above. The two cases swap width and
        // height: 50 by 22 side by side, 22 by 50 stacked.
        pair->sideBySide = sideBySide;
        sheet.addComponent (sideBySide ? "PairOfModKnobs side by side" : "PairOfModKnobs stacked",
                            onPanel (std::move (pair), sideBySide ? 50 : 22, sideBySide ? 22 : 50, true));
    }

    for (const bool on : { false, true })
    {
        auto button = std::make_unique<MomentaryButton>();
        button->setButtonText ("TRIG");
        button->setToggleState (on, juce::dontSendNotification);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));
        sheet.addComponent (on ? "MomentaryButton on" : "MomentaryButton off", onPanel (std::move (button), 50, 22));
    }
}
