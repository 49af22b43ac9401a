// Gallery pages of the text look-and-feels: labels, combo boxes, popup menus, tabs and scroll
// bars, and the waveform icons with their buttons.

#include "GallerySheet.h"

#include "gui/laf/LfoWavePath.h"
#include "gui/laf/QoCLAF_ComboBoxes.h"
#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_PopupMenus.h"
#include "gui/laf/QoCLAF_Scrollbar.h"
#include "gui/laf/QoCLAF_TabbedComp.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/QoCLAF_WaveformButtons.h"

namespace
{
// Fills the pages with two kinds of cell: real JUCE widgets wearing a look-and-feel, and drawings
// that call the look-and-feel's methods directly for states a widget cannot hold by itself. The
// helper templates take the look as a type parameter, so one piece of code colours and sets up the
// widgets for several looks. Options such as font size or outline travel as named properties on
// the widget, where its look can find them. Drawings are stored and run when the sheet is
// rendered, so they capture by value and fetch their look when they run.
const juce::Colour ink (0xffdddddd);

/** A component that keeps its shared look-and-feel alive while the sheet shows it. */
template <typename ComponentType, typename Laf>
struct Shown : ComponentType
{
    // The member laf is built after the component base and before this body runs, so the look
    // exists when it is set. The this-> is needed because the base class depends on a template
    // parameter.
    template <typename... Args>
    explicit Shown (Args&&... args) : ComponentType (std::forward<Args> (args)...)
    {
        this->setLookAndFeel (&laf.get());
    }
    // Members are destroyed before the base class, so the component must let go of the look here.
    // Otherwise it would still point to it after laf, perhaps its last holder, had released it.
    ~Shown() override { this->setLookAndFeel (nullptr); }

    // All holders of the same Laf type share one instance, made by the first and deleted with the
    // last. A colour set on it therefore shows for the other holders too.
    juce::SharedResourcePointer<Laf> laf;
};

/** A label inside a parent, so that it can be shown disabled through the parent. */
template <typename Laf>
struct LabelInParent : juce::Component
{
    LabelInParent() { addAndMakeVisible (label); }
    Shown<juce::Label, Laf> label;
};

// Puts a label of the given size into a parent of the same size. The defaults go in first and
// setUp runs after them, so it can replace any of them, the size included; the parent keeps w by
// h.
template <typename Laf>
std::unique_ptr<juce::Component> labelCell (const juce::String& text, int w, int h, bool enabled,
                                            std::function<void (juce::Label&)> setUp = {})
{
    auto cell = std::make_unique<LabelInParent<Laf>>();
    auto& label = cell->label;
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, ink);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff3a4a5a));
    label.setJustificationType (juce::Justification::centred);
    label.setSize (w, h);
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (setUp)
        setUp (label);
    cell->setSize (w, h);
    // Only the parent is switched. The label keeps its own enabled flag but reports itself as
    // disabled, because JUCE asks the parents as well.
    cell->setEnabled (enabled);
    return cell;
}

// Adds two cells that differ only in the enabled flag. Each gets its own label, and setUp runs
// once for each of them.
template <typename Laf>
void addLabelStates (GallerySheet& sheet, const char* name, const juce::String& text, int w, int h,
                     std::function<void (juce::Label&)> setUp = {})
{
    sheet.addComponent (juce::String (name) + " enabled", labelCell<Laf> (text, w, h, true, setUp));
    sheet.addComponent (juce::String (name) + " disabled", labelCell<Laf> (text, w, h, false, setUp));
}

} // namespace

void fillTextLabelLooks (GallerySheet& sheet)
{
    // The outline is asked for through a property on the label, so labels without it can share the
    // same look instance.
    auto outlined = [] (juce::Label& l) { l.getProperties().set ("outline", 1); };
    addLabelStates<QoCLAF_Label> (sheet, "Label", "Cutoff", 120, 24);
    addLabelStates<QoCLAF_LabelNoBg> (sheet, "LabelNoBg", "Resonance", 120, 24);
    addLabelStates<QoCLAF_Label2> (sheet, "Label2 outline", "Track 1", 120, 24, outlined);
    addLabelStates<QoCLAF_MacroLabel> (sheet, "MacroLabel", "Macro 1", 120, 24);
    addLabelStates<QoCLAF_TooltipLabel> (sheet, "TooltipLabel", "Turns the unit on or off", 140, 20);
    addLabelStates<QoCLAF_MenuLabel> (sheet, "MenuLabel", "Preset", 120, 24);
    sheet.addComponent ("Label SemiBold 0.85", labelCell<QoCLAF_Label> ("TILT EQ", 120, 24, true, [] (juce::Label& l)
    {
        l.getProperties().set ("fontface", "SemiBold");
        l.getProperties().set ("fontsize", 0.85);
    }));

    // Vertical labels get a narrow, tall cell, 24 by 76, in place of the wide one used for the
    // other text looks.
    addLabelStates<QoCLAF_VerticalLabel> (sheet, "VerticalLabel", "TILT EQ", 24, 76);
    // A long text in half the usual width, 12 instead of 24, forces the look to deal with too
    // little room.
    sheet.addComponent ("VerticalLabel squeezed", labelCell<QoCLAF_VerticalLabel> ("Modulated reverb with tremolo", 12, 76, true));
    addLabelStates<QoCLAF_VerticalLabelNoBg> (sheet, "VerticalLabelNoBg", "Env Follower", 24, 76);
    // "Down" and "down" differ only in case, so the two cells show how the look treats a text in
    // another case.
    for (auto text : { "Down", "Up", "Duck", "down" })
        sheet.addComponent (juce::String ("SvgLabel \"") + text + "\"", labelCell<QoCLAF_SvgLabel> (text, 60, 24, true));
    sheet.addComponent ("SvgLabel disabled", labelCell<QoCLAF_SvgLabel> ("Duck", 60, 24, false));
    // The text is empty here, and the colour set by the lambda replaces ink, since setUp runs
    // after the defaults.
    addLabelStates<QoCLAF_InfoSvgLabel> (sheet, "InfoSvgLabel", "", 24, 24, [] (juce::Label& l)
                                         { l.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf)); });
}

//==============================================================================
namespace
{
// Builds a combo box with the whole item list and one item chosen. selected is an index from 0,
// while item ids start at 1 because JUCE keeps id 0 for no selection: index 2 in the directions
// list is "><1", with id 3.
template <typename Laf>
std::unique_ptr<juce::Component> comboCell (juce::StringArray items, int selected, int w, int h, bool enabled,
                                            std::function<void (juce::ComboBox&)> setUp = {})
{
    auto box = std::make_unique<Shown<juce::ComboBox, Laf>>();
    box->addItemList (items, 1);
    box->setSelectedItemIndex (selected, juce::dontSendNotification);
    box->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2b2e33));
    box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff909090));
    box->setColour (juce::ComboBox::textColourId, juce::Colour (0xffe0e0e0));
    box->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffe0e0e0));
    if (setUp)
        setUp (*box);
    // The size is set after setUp because ComboBox lets its look place the text when it is
    // resized, and by then the properties must be there.
    box->setSize (w, h);
    box->setEnabled (enabled);
    return box;
}

} // namespace

void fillComboBoxLooks (GallerySheet& sheet)
{
    // Sizes for the direction menu only. The "FlatMenu defaults" cell leaves both properties out,
    // so it shows what the look does without them.
    auto direction = [] (juce::ComboBox& b)
    {
        b.getProperties().set ("fontsize", 0.62);
        b.getProperties().set ("arrowsize", 0.25);
    };
    const juce::StringArray directions { ">", "<", "><1", "><2", "?" };
    sheet.addComponent ("FlatMenu direction", comboCell<QoCLAF_FlatMenu> (directions, 2, 100, 20, true, direction));
    sheet.addComponent ("FlatMenu disabled", comboCell<QoCLAF_FlatMenu> (directions, 0, 100, 20, false, direction));
    sheet.addComponent ("FlatMenu defaults", comboCell<QoCLAF_FlatMenu> ({ "Forward" }, 0, 100, 20, true));
    sheet.addComponent ("FlatMenu corner 6", comboCell<QoCLAF_FlatMenu> ({ "Random" }, 0, 100, 20, true, [] (juce::ComboBox& b)
                                                                       { b.getProperties().set ("corner", 6); }));

    // The last entry repeats the first with a capital letter, to show how the look treats a name
    // in another case.
    const juce::StringArray shapes { "flat", "down", "downc", "downc2", "up", "upc", "upc2", "Flat" };
    // Each cell holds all eight names and selects the one at i. The background is passed as a hex
    // string with alpha first, not as a Colour.
    for (int i = 0; i < shapes.size(); ++i)
        sheet.addComponent ("StepShapeMenu " + shapes[i], comboCell<QoCLAF_StepShapeMenu> (shapes, i, 101, 21, true, [] (juce::ComboBox& b)
                                                                                             { b.getProperties().set ("bgcolor", "ff1e2127"); }));
    // Index 5 is "upc". No bgcolor is set here, so this cell also shows the look without that
    // property.
    sheet.addComponent ("StepShapeMenu disabled", comboCell<QoCLAF_StepShapeMenu> (shapes, 5, 101, 21, false));

    for (auto text : { "8", "16" })
        sheet.addComponent (juce::String ("GateSeqSizeMenu ") + text, comboCell<QoCLAF_GateSeqSizeMenu> ({ text }, 0, 40, 30, true, [] (juce::ComboBox& b)
                                                                                                         { b.getProperties().set ("bgcolor", "ff303438"); }));
    sheet.addComponent ("GateSeqSizeMenu disabled", comboCell<QoCLAF_GateSeqSizeMenu> ({ "32" }, 0, 40, 30, false));
}

//==============================================================================
namespace
{
struct MenuItem
{
    // The defaults describe a plain active row, so a menu row needs only the arguments up to the
    // last one that differs. The order matters: { "GATE SEQ1", false, false } is no separator and
    // not active, while { "", true } is a separator.
    MenuItem (juce::String itemText, bool isSeparator = false, bool isActive = true, bool isHighlighted = false,
              bool isTicked = false, bool hasSubMenu = false, juce::String shortcutText = {})
        : text (std::move (itemText)), separator (isSeparator), active (isActive), highlighted (isHighlighted),
          ticked (isTicked), subMenu (hasSubMenu), shortcut (std::move (shortcutText))
    {
    }

    juce::String text;
    bool separator, active, highlighted, ticked, subMenu;
    juce::String shortcut;
};

// Adds a drawing that paints a whole menu window, background first and then its rows from top to
// bottom. The items and setUp are captured by value because the caller's temporaries are gone by
// the time the drawing runs.
template <typename Laf>
void addMenu (GallerySheet& sheet, const juce::String& caption, std::vector<MenuItem> items, std::function<void (Laf&)> setUp = {})
{
    sheet.addDrawing (caption, [items, setUp] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        // If nobody else holds this look, it is created here and deleted at the end of the
        // drawing. The colours must therefore be set on every run, not once when the cell is
        // added.
        juce::SharedResourcePointer<Laf> laf;
        if (setUp)
            setUp (*laf);
        const int w = 140, itemHeight = 22;
        // The 4 pixels are a margin of 2 above and 2 below the rows. Two items with a separator
        // between them give 4 + 22 + 8 + 22 = 56.
        int h = 4;
        for (const auto& item : items)
            h += item.separator ? 8 : itemHeight;

        // After this shift the menu's top left corner is at 0, 0, so the rows below can use menu
        // coordinates.
        g.setOrigin (area.getCentre() - juce::Point<int> (w / 2, h / 2));
        laf->drawPopupMenuBackgroundWithOptions (g, w, h, juce::PopupMenu::Options());
        int y = 2;
        for (const auto& item : items)
        {
            // Must use the same heights as the sum above, or the rows would no longer fill the
            // background. In the 56-pixel menu the rows start at 2, 24 and 32 and end at 54.
            const int itemH = item.separator ? 8 : itemHeight;
            // The two null pointers pass no icon and no text colour of the item's own.
            laf->drawPopupMenuItem (g, { 2, y, w - 4, itemH }, item.separator, item.active, item.highlighted, item.ticked,
                                    item.subMenu, item.text, item.shortcut, nullptr, nullptr);
            y += itemH;
        }
    });
}

} // namespace

void fillMenuLooks (GallerySheet& sheet)
{
    // These colours go onto the shared look instance, so each unit menu passes this function again
    // instead of relying on an earlier cell.
    auto unitColours = [] (QoCLAF_PopupMenu& laf)
    {
        laf.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
        laf.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
        laf.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
        laf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));
    };
    // Each cell a short menu window, so that the items show at their own size.
    addMenu<QoCLAF_PopupMenu> (sheet, "unit menu: sub-menu, separator", { { "Presets", false, true, false, false, true }, { "", true }, { "Remove" } },
                               unitColours);
    addMenu<QoCLAF_PopupMenu> (sheet, "unit menu: ticked, highlighted", { { "Init", false, true, false, true }, { "Copy", false, true, true, false, false, "Ctrl+C" } },
                               unitColours);
    addMenu<QoCLAF_PopupMenu> (sheet, "unit menu: inactive", { { "Paste", false, false, false, false, false, "Ctrl+V" }, { "Init", false, false, false, true } },
                               unitColours);
    // The three assign menus each highlight a different row: the second, the third and again the
    // second.
    addMenu<QoCLAF_ModAssignMenu> (sheet, "assign menu", { { "Clear" }, { "LFO1", false, true, true }, { "2DLFO X1" } });
    addMenu<QoCLAF_ModAssignMenu> (sheet, "assign menu", { { "RND2" }, { "ENVF1" }, { "XY PAD Y1", false, true, true } });
    addMenu<QoCLAF_ModAssignMenu> (sheet, "assign menu", { { "STEP SEQ1" }, { "SHAPER1", false, true, true }, { "MACRO3" } });
    addMenu<QoCLAF_ModAssignMenu> (sheet, "assign menu: inactive, sub-menu", { { "GATE SEQ1", false, false }, { "MATH1", false, true, false, false, true } });

    sheet.addDrawing ("PopupMenu2 window", [] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        juce::SharedResourcePointer<QoCLAF_PopupMenu2> laf;
        g.setOrigin (area.getCentre() - juce::Point<int> (60, 30));
        laf->drawPopupMenuBackgroundWithOptions (g, 120, 60, juce::PopupMenu::Options());
    });
}

//==============================================================================
void fillTabAndScrollbarLooks (GallerySheet& sheet)
{
    struct BarState { const char* caption; int thumbSize; bool over, down; };
    for (const auto& state : { BarState { "Scrollbar idle", 60, false, false }, BarState { "Scrollbar hovered", 60, true, false },
                               BarState { "Scrollbar dragged", 60, false, true }, BarState { "Scrollbar no thumb", 0, false, false } })
        sheet.addDrawing (state.caption, [state] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            juce::SharedResourcePointer<QoCLAF_Scrollbar> laf;
            // This bar is never shown. It only carries the colours, while position, thumb and
            // mouse state are passed to the look as arguments.
            juce::ScrollBar bar (false);
            bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
            bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff313334));
            g.setOrigin (area.getCentre() - juce::Point<int> (65, 5));
            // A component is clipped to its bounds, but a direct call is not, so the clip keeps
            // the look inside the bar's 130 by 10 area.
            g.reduceClipRegion (0, 0, 130, 10);
            // The thumb starts at 30 and is 60 long, so it covers 30 to 90 of the 130 pixels. A
            // size of 0 gives the cell without a thumb.
            laf->drawScrollbar (g, bar, 0, 0, 130, 10, false, 30, state.thumbSize, state.over, state.down);
        });

    // Single tabs as drawTabButton paints them in the states a bar cannot hold still, and the
    // text alone as drawTabButtonText paints it.
    struct TabState { const char* caption; int tab; bool over, down, textOnly; };
    // tab 1 is the front tab, as the drawing selects index 1, and tab 0 lies behind it. The
    // pressed state sets over as well as down, as with a real mouse.
    for (const auto& state : { TabState { "front tab hovered", 1, true, false, false }, TabState { "back tab hovered", 0, true, false, false },
                               TabState { "back tab pressed", 0, true, true, false }, TabState { "tab text, front", 1, false, false, true },
                               TabState { "tab text, back", 0, false, false, true } })
        sheet.addDrawing (state.caption, [state] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            Shown<juce::TabbedButtonBar, QoCLAF_TabbedComp> bar (juce::TabbedButtonBar::TabsAtTop);
            for (auto name : { "Shape", "Curve" })
            {
                // An index of -1 appends the tab, so the new button is the one at getNumTabs() -
                // 1.
                bar.addTab (name, juce::Colour (0xff4a6a8a), -1);
                bar.getTabButton (bar.getNumTabs() - 1)->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff606060));
            }
            // The bar must have its size before the button's bounds are read below, since the
            // layout gives the button its own size.
            bar.setSize (120, 22);
            bar.setCurrentTabIndex (1, false);
            auto& button = *bar.getTabButton (state.tab);
            g.setOrigin (area.getCentre() - button.getLocalBounds().getCentre());
            if (state.textOnly)
                bar.laf->drawTabButtonText (button, g, state.over, state.down);
            else
                bar.laf->drawTabButton (button, g, state.over, state.down);
        });

    using Orientation = juce::TabbedButtonBar::Orientation;
    struct TabBar { const char* caption; Orientation orientation; bool enabled; };
    for (const auto& row : { TabBar { "Tabs at top", juce::TabbedButtonBar::TabsAtTop, true },
                             TabBar { "Tabs at bottom", juce::TabbedButtonBar::TabsAtBottom, true },
                             TabBar { "Tabs at right", juce::TabbedButtonBar::TabsAtRight, true },
                             TabBar { "Tabs disabled", juce::TabbedButtonBar::TabsAtTop, false } })
    {
        auto bar = std::make_unique<Shown<juce::TabbedButtonBar, QoCLAF_TabbedComp>> (row.orientation);
        bar->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff606060));
        // Tabs at the right stand upright, so that bar is 18 by 80 and has room for two tabs
        // instead of three.
        const bool vertical = row.orientation == juce::TabbedButtonBar::TabsAtRight;
        for (auto name : vertical ? juce::StringArray { "Curve", "Grid" } : juce::StringArray { "Shape", "Curve", "Grid" })
        {
            bar->addTab (name, juce::Colour (0xff4a6a8a), -1);
            bar->getTabButton (bar->getNumTabs() - 1)->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff606060));
        }
        // Selects "Curve" in the bars with three tabs, but "Grid" in the upright one, whose list
        // starts with "Curve".
        bar->setCurrentTabIndex (1, false);
        bar->setSize (vertical ? 18 : 140, vertical ? 80 : 22);
        bar->setEnabled (row.enabled);
        sheet.addComponent (row.caption, std::move (bar));
    }
}

//==============================================================================
namespace
{
// A waveform button coloured as its users colour it.
template <typename Laf>
std::unique_ptr<juce::Component> waveformButton (const juce::String& caption, bool on, bool enabled, int connected = 0, int h = 20)
{
    auto b = std::make_unique<Shown<juce::TextButton, Laf>>();
    b->setButtonText (caption);
    b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3e7cb1));
    b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202328));
    b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    b->getProperties().set ("outlinecolor", "ff606870");
    b->setToggleState (on, juce::dontSendNotification);
    b->setEnabled (enabled);
    // The number is a set of JUCE edge flags: 1 for left and 2 for right, so 3 joins the button on
    // both sides.
    b->setConnectedEdges (connected);
    b->setSize (40, h);
    return b;
}

// Every caption off, the second one on, and the first one disabled.
template <typename Laf>
void addWaveformButtons (GallerySheet& sheet, const juce::String& name, const juce::StringArray& captions)
{
    // For two captions, "Down" and "Up", this gives "Down" off and "Up on", and the line after the
    // loop adds "Down" disabled.
    for (int i = 0; i < captions.size(); ++i)
        sheet.addComponent (name + " " + captions[i] + (i == 1 ? " on" : ""), waveformButton<Laf> (captions[i], i == 1, true));
    sheet.addComponent (name + " disabled", waveformButton<Laf> (captions[0], false, false));
}
} // namespace

void fillWaveformLooks (GallerySheet& sheet)
{
    // The maker drawings copy this pointer, which keeps the paths alive until those cells are
    // gone. The icon drawings copy the path itself instead.
    const juce::SharedResourcePointer<LfoWavePath> store;
    auto addIcon = [&sheet] (const juce::String& caption, const juce::Path& icon)
    {
        sheet.addDrawing (caption, [icon] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            // A captured value is const here, and transforming it in place would move the icon
            // again on a second drawing, so a copy is transformed.
            auto path = icon;
            // Scaling comes first, then the move: the point 100, 100 becomes 50, 50 and so lands
            // on the lower right corner of the frame drawn below.
            path.applyTransform (juce::AffineTransform::scale (0.5f).translated (area.getCentre().toFloat() - juce::Point<float> (25.0f, 28.0f)));
            g.setColour (juce::Colour (0xff505860));
            g.drawRect (juce::Rectangle<float> (50.0f, 50.0f).withPosition (area.getCentre().toFloat() - juce::Point<float> (25.0f, 28.0f)), 0.5f);
            g.setColour (ink);
            g.strokePath (path, juce::PathStrokeType (1.2f));
        });
    };
    // This limit and those of the next two loops are fixed numbers, so they must be changed by
    // hand if the icon sets change in size.
    for (int i = 0; i < 8; ++i)
        addIcon ("waveIcons " + juce::String (i), store->waveIcons[i]);
    for (int i = 0; i < 13; ++i)
        addIcon ("shapeIcons " + juce::String (i), store->shapeIcons[i]);
    for (int i = 0; i < 12; ++i)
        addIcon ("shapeIcons2 " + juce::String (i), store->shapeIcons2[i]);

    // Takes the keys to run from 0 without gaps, as each one is looked up by number with at().
    for (int key = 0; key < (int) store->sliderPathMakers.size(); ++key)
        sheet.addDrawing ("maker " + juce::String (key) + " at 0.3 / 1", [key, store] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            juce::Rectangle<float> box (0.0f, 0.0f, 50.0f, 40.0f);
            juce::Path low, high;
            store->sliderPathMakers.at (key) (low, 0.3f, box);
            store->sliderPathMakers.at (key) (high, 1.0f, box);
            const auto move = juce::AffineTransform::translation (area.getCentre().toFloat() - juce::Point<float> (25.0f, 20.0f));
            g.setColour (juce::Colour (0xff505860));
            g.drawRect (box.transformedBy (move), 0.5f);
            g.setColour (juce::Colour (0xff6a8aaa));
            // The curve for 1 is drawn first, so the brighter one for 0.3 stays visible where they
            // cross. Both are built at the origin and moved only while being stroked.
            g.strokePath (high, juce::PathStrokeType (1.0f), move);
            g.setColour (ink);
            g.strokePath (low, juce::PathStrokeType (1.0f), move);
        });

    addWaveformButtons<QoCLAF_WaveformButton> (sheet, "WaveformButton", { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd", "other" });
    // On and disabled together is a state that addWaveformButtons does not produce.
    sheet.addComponent ("WaveformButton disabled on", waveformButton<QoCLAF_WaveformButton> ("Tri", true, false));
    sheet.addComponent ("WaveformButton joined 3", waveformButton<QoCLAF_WaveformButton> ("Sin", false, true, 3));
    sheet.addComponent ("WaveformButton 10 high", waveformButton<QoCLAF_WaveformButton> ("UpC1", false, true, 0, 10));
    addWaveformButtons<QoCLAF_WaveformButton2> (sheet, "WaveformButton2", { "Sin", "Tri", "ExpLog", "Down" });
    addWaveformButtons<QoCLAF_BbpWaveformButton> (sheet, "BbpWaveformButton", { "Down", "Up" });
}
