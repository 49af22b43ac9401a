// The button look-and-feels, each in its states, with the colours and properties that their
// widgets set.

#include "GalleryFamilies.h"

#include "gui/laf/buttons/QoCLAF_AbButton.h"
#include "gui/laf/buttons/QoCLAF_ArrowButton.h"
#include "gui/laf/buttons/QoCLAF_BackButton.h"
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"
#include "gui/laf/buttons/QoCLAF_CtrlPanelButton.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/laf/buttons/QoCLAF_FiltRouteButton.h"
#include "gui/laf/buttons/QoCLAF_FilterModeButton.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/laf/buttons/QoCLAF_MacroButton.h"
#include "gui/laf/buttons/QoCLAF_ModSelButton.h"
#include "gui/laf/buttons/QoCLAF_PauseButton.h"
#include "gui/laf/buttons/QoCLAF_PrePostButton.h"
#include "gui/laf/buttons/QoCLAF_PresetButton.h"
#include "gui/laf/buttons/QoCLAF_RotDirButton.h"
#include "gui/laf/buttons/QoCLAF_ShapeButton.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"

namespace
{
// Draws button look-and-feels in chosen states as cells of a gallery sheet. A fill function pairs
// a Setup, built by coloured and props, with a list of ButtonState values; addStates passes them
// one state at a time to addButton, which makes a real TextButton and hands the sheet a drawing.
// The drawings run later, so they own what they paint with: copies of the state and shared
// pointers to the button and look-and-feel. addBar does the same for a joined row or column in a
// single cell. Setups capture by value, so one can serve several calls.
struct ButtonState
{
    // Follows the caption in the cell's label, so caption "dir" in state toggled reads "dir on".
    // Only the pointer is copied with the state, so it has to be a literal or something that lives
    // as long.
    const char* name;
    bool toggled = false, held = false, highlighted = false, enabled = true;
};

// The braces fill the fields by position: toggled, held, highlighted, enabled. held sets
// highlighted as well, since a mouse that presses a button is also over it. Reordering the fields
// of ButtonState would silently change these states.
const ButtonState normal { "off" }, toggled { "on", true }, hover { "hover", false, false, true },
    held { "held", false, true, true }, disabled { "disabled", false, false, false, false },
    disabledOn { "disabled on", true, false, false, false };
// Copies the states above, so it has to stay below them: namespace-scope objects of one source
// file are initialised in the order of their definitions. It is also the default list of
// addStates.
const std::vector<ButtonState> allStates { normal, toggled, hover, held, disabled, disabledOn };

using Setup = std::function<void (juce::TextButton&)>;

// Four colours as 0xAARRGGBB, given by position in the calls: background off and on, then text off
// and on.
struct Colours4
{
    juce::uint32 off, on, textOff, textOn;
};

// Builds a setup that sets the four button colours and then runs more, usually a props setup.
// Since more runs last, it could still replace a colour.
Setup coloured (Colours4 c, Setup more = {})
{
    // Both values are captured by copy, because callers pass temporaries that are gone by the time
    // the setup runs.
    return [c, more] (juce::TextButton& b)
    {
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (c.off));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (c.on));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (c.textOff));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (c.textOn));
        // Without a second argument more is empty, and calling an empty std::function throws.
        if (more)
            more (b);
    };
}

// Builds a setup that writes named properties on the button, through which a look-and-feel can get
// values that have no colour ID.
Setup props (std::initializer_list<std::pair<const char*, juce::var>> values)
{
    // An initializer_list does not own its elements, and they die with the calling expression, so
    // they are copied into a vector that the closure can keep. The keys stay plain pointers and
    // must be literals.
    std::vector<std::pair<const char*, juce::var>> list (values);
    return [list] (juce::TextButton& b)
    {
        for (const auto& [key, value] : list)
            b.getProperties().set (key, value);
    };
}

// A cell that paints one button through the look-and-feel, background then text as a TextButton
// paints itself, with the hover flag given directly. The button is not attached to the
// look-and-feel, so its unset colours come from the default one, as in the editor.
template <typename Laf>
void addButton (GallerySheet& sheet, const juce::String& caption, const juce::String& text, juce::Point<int> size,
                const Setup& setup, const ButtonState& state, int edges = 0)
{
    // Holders of this pointer share one Laf object, which lives until the last of them is gone.
    // The copy in the drawing keeps it alive after this function returns.
    const juce::SharedResourcePointer<Laf> laf;
    // A component cannot be copied, so the drawing holds the button through a shared pointer.
    auto button = std::make_shared<juce::TextButton> (text);
    button->setSize (size.x, size.y);
    button->setConnectedEdges (edges);
    if (setup)
        setup (*button);
    // No notification is sent: only the look of the toggle is wanted, not a click.
    button->setToggleState (state.toggled, juce::dontSendNotification);
    // The press is stored in the button too, so isDown() agrees with the flags passed while
    // drawing. Hover alone leaves the button normal, so there isOver() gives false and only the
    // flag tells of it.
    button->setState (state.held ? juce::Button::buttonDown : juce::Button::buttonNormal);
    button->setEnabled (state.enabled);

    sheet.addDrawing (caption + " " + state.name, [laf, button, state] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        // Moves the origin so that the button sits in the middle of the cell: with the centre at
        // (100, 60), a 70 x 24 button starts at (65, 48). From here on the coordinates are the
        // button's own.
        g.setOrigin (area.getCentre() - juce::Point<int> (button->getWidth(), button->getHeight()) / 2);
        // Has to follow setOrigin, as the bounds are local. It cuts off paint outside the button,
        // as a component's own clipping would.
        g.reduceClipRegion (button->getLocalBounds());
        // The empty braces pass a transparent colour where TextButton would pass its button
        // colour. What shows therefore comes from the colours that the look-and-feel finds on the
        // button itself.
        laf->drawButtonBackground (g, *button, {}, state.highlighted || state.held, state.held);
        laf->drawButtonText (g, *button, state.highlighted || state.held, state.held);
    });
}

// Adds one cell per state, in list order, with the same text, size, setup and connected edges. A
// second call with the same caption should bring other states, or two cells get the same label.
template <typename Laf>
void addStates (GallerySheet& sheet, const juce::String& caption, const juce::String& text, juce::Point<int> size, const Setup& setup,
                const std::vector<ButtonState>& states = allStates, int edges = 0)
{
    for (const auto& state : states)
        addButton<Laf> (sheet, caption, text, size, setup, state, edges);
}

// A joined bar of buttons, the middle one toggled, drawn in one cell.
template <typename Laf>
void addBar (GallerySheet& sheet, const juce::String& caption, juce::StringArray texts, juce::Point<int> size, const Setup& setup, bool column)
{
    const juce::SharedResourcePointer<Laf> laf;
    std::vector<std::shared_ptr<juce::TextButton>> buttons;
    for (int i = 0; i < texts.size(); ++i)
    {
        auto b = std::make_shared<juce::TextButton> (texts[i]);
        b->setSize (size.x, size.y);
        // Called without a test for an empty setup, unlike in addButton, so a bar needs a real
        // one.
        setup (*b);
        const bool first = i == 0, last = i == texts.size() - 1;
        // The outer ends stay free and inner sides are joined. In a row of three, the first button
        // is connected on its right, the middle one on both sides and the last on its left; a
        // single button would have no connected edge.
        b->setConnectedEdges (column ? ((first ? 0 : juce::Button::ConnectedOnTop) | (last ? 0 : juce::Button::ConnectedOnBottom))
                                     : ((first ? 0 : juce::Button::ConnectedOnLeft) | (last ? 0 : juce::Button::ConnectedOnRight)));
        // Integer division picks the toggled button: index 1 of three, index 3 of six.
        b->setToggleState (i == texts.size() / 2, juce::dontSendNotification);
        buttons.push_back (b);
    }

    sheet.addDrawing (caption, [laf, buttons, size, column] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        const auto count = (int) buttons.size();
        // The bar grows along one axis only: three 40 x 22 buttons make 120 x 22 as a row, three
        // 60 x 20 make 60 x 60 as a column. The whole is centred, not the single buttons.
        const juce::Point<int> whole (column ? size.x : size.x * count, column ? size.y * count : size.y);
        const auto origin = area.getCentre() - whole / 2;
        for (int i = 0; i < count; ++i)
        {
            // Origin and clip region add up within a Graphics. Without restoring them after each
            // button, the next offset would count from the previous button and its clip would be
            // cut down to that button's area.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (origin + (column ? juce::Point<int> (0, i * size.y) : juce::Point<int> (i * size.x, 0)));
            g.reduceClipRegion (buttons[(size_t) i]->getLocalBounds());
            laf->drawButtonBackground (g, *buttons[(size_t) i], {}, false, false);
            laf->drawButtonText (g, *buttons[(size_t) i], false, false);
        }
    });
}

// The editor theme's greys, as the widgets pick them.
constexpr Colours4 panelGreys { 0xff1f1f1f, 0xffd0d0d0, 0xffa0a0a0, 0xff4e4e4e };
} // namespace

void fillTextButtons (GallerySheet& sheet)
{
    const auto dir = coloured (panelGreys, props ({ { "outlinecolor", "ff8a8a8a" }, { "fontsize", 0.75 }, { "cornerfactor", 4.0 } }));
    addStates<QoCLAF_DirButton> (sheet, "dir", "Mode", { 70, 24 }, dir);
    addStates<QoCLAF_DirButtonNoBg> (sheet, "dir no-bg", "LP 12", { 70, 24 }, dir);
    const auto type = coloured ({ 0xff3c3c3c, 0xffdadada, 0xffbdbdbd, 0xff121212 },
                                props ({ { "fontsize", 0.72 }, { "cornerfactor", 2.0 }, { "outlinecolor", "ffff0000" } }));
    addStates<QoCLAF_FiltTypeButton> (sheet, "filter type", "SVF", { 70, 24 }, type);
    // The numbers in this caption and the next are the connected-edge flags of the buttons in
    // order. Left is 1, right 2, top 4 and bottom 8, so a row of three has 2, 1 + 2 = 3 and 1, and
    // a column has 8, 4 + 8 = 12 and 4.
    addBar<QoCLAF_DirButton> (sheet, "dir row 2,3,1", { "1/4", "1/4T", "1/4D" }, { 40, 22 }, dir, false);
    addBar<QoCLAF_DirButtonNoBg> (sheet, "dir column 8,12,4", { "Low", "Band", "High" }, { 60, 20 }, dir, true);
    // Six buttons of 23 px make a bar 138 px wide, and index 6 / 2 = 3 toggles "XO".
    addBar<QoCLAF_FiltTypeButton> (sheet, "type row", { "SVF", "3BP", "DUAL", "XO", "FMT", "RES" }, { 23, 22 }, type, false);
    // The text is wider than the 70 px button, so these cells show how the look-and-feel copes
    // with too little room.
    addStates<QoCLAF_DirButton> (sheet, "dir squeezed", "A caption far too long", { 70, 24 }, dir, { normal, toggled });
}

void fillModeButtons (GallerySheet& sheet)
{
    for (auto caption : { "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" })
        addStates<QoCLAF_FilterModeButton> (sheet, juce::String ("mode ") + caption, caption, { 40, 26 }, coloured (panelGreys),
                                            { normal, toggled, hover });
    // Only one caption gets the disabled states, which the loop leaves out; its labels stay
    // distinct from the loop's "mode LP" cells.
    addStates<QoCLAF_FilterModeButton> (sheet, "mode LP", "LP", { 40, 26 }, coloured (panelGreys), { disabled, disabledOn });
    addStates<QoCLAF_FilterModeButton> (sheet, "mode lp (unknown)", "lp", { 40, 26 }, coloured (panelGreys), { toggled });

    const auto shape = coloured ({ 0xff1f1f1f, 0xffd7d7d7, 0xff999999, 0xff101010 }, props ({ { "outlinecolor", "ff444444" } }));
    for (auto caption : { "0", "1", "2", "3", "4", "5", "6", "-3", "9" })
        addStates<QoCLAF_ShapeButton> (sheet, juce::String ("shape ") + caption, caption, { 40, 24 }, shape, { normal, toggled });
    addStates<QoCLAF_ShapeButton> (sheet, "shape 4", "4", { 40, 24 }, shape, { hover, disabled });

    const auto rot = coloured ({ 0xff1f1f1f, 0xffe0e0e0, 0xff555555, 0xff101010 });
    // The two directions are drawn in separate cells, but with the edges they have side by side:
    // this one is joined on its right, the next on its left.
    addStates<QoCLAF_RotDirButton> (sheet, "rot 1", "1", { 30, 24 }, rot, allStates, juce::Button::ConnectedOnRight);
    addStates<QoCLAF_RotDirButton> (sheet, "rot 2", "2", { 30, 24 }, rot, { normal, toggled, hover }, juce::Button::ConnectedOnLeft);
}

void fillOptionButtons (GallerySheet& sheet)
{
    addStates<QoCLAF_BackButton> (sheet, "back", "rev", { 40, 24 },
                                  coloured ({ 0xff4e4e4e, 0xffd0d0d0, 0xffd0d0d0, 0xff4e4e4e }, props ({ { "outlinecolor", "ff8a8a8a" } })));
    addStates<QoCLAF_SyncButton> (sheet, "sync", "sync", { 24, 24 },
                                  coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xffa0a0a0, 0xff4e4e4e }, props ({ { "outlinecolor", "ff5d5d5d" }, { "corner", 3 } })));

    const auto option = coloured (panelGreys, props ({ { "outlinecolor", "ff8a8a8a" } }));
    for (auto caption : { "Bi", "Sync", "Phi", "Exp", "Sat", "SC", "Lin", "Ext", "Open", "Close", "Connect", "Trash", "Dice", "Add",
                          "xfb", "inv", "pingpong", "duck" })
        addStates<QoCLAF_LfoButton> (sheet, juce::String ("option ") + caption, caption, { 36, 22 }, option, { normal, toggled });
    // Adds states that the loop does not draw, for one caption only, which keeps the sheet short.
    addStates<QoCLAF_LfoButton> (sheet, "option Bi", "Bi", { 36, 22 }, option, { hover, disabledOn });
    addStates<QoCLAF_LfoButton> (sheet, "option ----", "----", { 36, 22 }, option, { toggled, hover });

    const auto macro = coloured ({ 0xff1f1f1f, 0xfffa8128, 0xffa0a0a0, 0xff373737 });
    addStates<QoCLAF_MacroButton> (sheet, "macro", "3", { 44, 36 }, macro);

    addStates<QoCLAF_ModSelButton> (sheet, "mod entry", "4", { 40, 24 },
                                    coloured ({ 0xff2c2214, 0xfff7b27e, 0xfffad0b0, 0xff101010 }, props ({ { "fontsize", 0.7 } })));
    addStates<QoCLAF_ModSelButton> (sheet, "fx entry", "TAPE STOP", { 80, 24 },
                                    coloured ({ 0xff122a2c, 0xff7ed6e0, 0xffb0e6ec, 0xff101010 },
                                              props ({ { "fontface", "Medium" }, { "fontsize", 0.45 } })),
                                    { normal, hover, held, disabled });
}

void fillBarButtons (GallerySheet& sheet)
{
    const auto arrow = coloured (panelGreys, props ({ { "outlinecolor", "ff8a8a8a" } }));
    addStates<QoCLAF_ArrowButton> (sheet, "arrow <", "<", { 30, 22 }, arrow, allStates, juce::Button::ConnectedOnRight | juce::Button::ConnectedOnBottom);
    addStates<QoCLAF_ArrowButton> (sheet, "arrow >", ">", { 30, 22 }, arrow, { normal, hover }, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom);

    // Both backgrounds are the same, so of these colours only the text pair tells off from on.
    // This setup has no svgname; the loop below builds its own with the same colours plus the
    // name.
    const auto transport = coloured ({ 0xff1f1f1f, 0xff1f1f1f, 0xff525252, 0xffd83473 });
    for (auto name : { "pause", "reverse", "repeat", "trig" })
        addStates<QoCLAF_PauseButton> (sheet, name, "", { 40, 24 }, coloured ({ 0xff1f1f1f, 0xff1f1f1f, 0xff525252, 0xffd83473 }, props ({ { "svgname", name } })),
                                       { normal, toggled, hover });
    addStates<QoCLAF_PauseButton> (sheet, "no svgname", "", { 40, 24 }, transport, { toggled, disabled });

    const auto preset = coloured ({ 0xff3b3c3d, 0xffcccccc, 0xffbbbbbb, 0xff303132 }, props ({ { "fontsize", 0.6 } }));
    // For buttons inside a bar. The two calls after the loop draw its ends: "Browser" is joined
    // only on its left, the version only on its right.
    const int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    for (auto caption : { "<", ">", "Menu", "Undo", "Redo", "Save" })
        addStates<QoCLAF_PresetButton> (sheet, juce::String ("bar ") + caption, caption, { 50, 22 }, preset, { normal, hover, disabled }, both);
    addStates<QoCLAF_PresetButton> (sheet, "bar Browser", "Browser", { 60, 22 }, preset, { normal, toggled, disabledOn }, juce::Button::ConnectedOnLeft);
    addStates<QoCLAF_PresetButton> (sheet, "bar version", "ver 1.1.5", { 60, 22 }, preset, { normal }, juce::Button::ConnectedOnRight);

    const auto ctrl = coloured (panelGreys, props ({ { "outlinecolor", "ff8a8a8a" }, { "svg", 1 } }));
    for (auto caption : { "Menu", "Trash", "Dice" })
        addStates<QoCLAF_CtrlPanelButton> (sheet, juce::String ("ctrl ") + caption, caption, { 24, 24 }, ctrl, { normal, toggled, hover });
    // Built afresh rather than from ctrl, so that the svg property is absent here.
    addStates<QoCLAF_CtrlPanelButton> (sheet, "ctrl text", "Save", { 40, 24 }, coloured (panelGreys, props ({ { "fontsize", 0.7 } })),
                                       { normal, disabledOn });
    addStates<QoCLAF_CtrlPanelButton> (sheet, "ctrl ----", "----", { 24, 24 }, ctrl, { toggled, hover });
}

void fillIconButtons (GallerySheet& sheet)
{
    // The name serves as both cell caption and svgname, while the button text stays empty.
    for (auto name : { "power", "menu", "minimize", "<", ">", "mod", "show", "sync", "rev", "lock" })
        addStates<QoCLAF_SvgButton> (sheet, name, "", { 20, 20 }, coloured ({ 0xff191b1c, 0xffa0a0a0, 0xff505050, 0xffdddddd }, props ({ { "svgname", name } })),
                                     { normal, toggled });
    addStates<QoCLAF_SvgButton> (sheet, "power 0.85", "", { 20, 20 },
                                 coloured ({ 0xff191b1c, 0xffa0a0a0, 0xff505050, 0xffdddddd }, props ({ { "svgname", "power" }, { "scale", 0.85 } })),
                                 { hover, disabledOn });
    addStates<QoCLAF_SvgButtonNoBg> (sheet, "no-bg minimize", "", { 20, 20 },
                                     coloured ({ 0xff414141, 0xffa0a0a0, 0xff121212, 0xffc0c0c0 }, props ({ { "svgname", "minimize" }, { "scale", 0.9 } })),
                                     { normal, toggled, hover });

    const auto route = coloured ({ 0xff343434, 0xffd0d0d0, 0xffa0a0a0, 0xff4e4e4e }, props ({ { "bgcolor", "ff3e3e3e" } }));
    addStates<QoCLAF_FiltRouteButton> (sheet, "routing", "", { 60, 40 }, route, { normal, toggled, hover, disabled });

    const auto prePost = coloured ({ 0xff262626, 0xffd0d0d0, 0xffbdbdbd, 0xff4e4e4e }, props ({ { "fontsize", 0.6 }, { "outlinecolor", "ffa0a0a0" } }));
    addStates<QoCLAF_PrePostButton> (sheet, "pre/post", "", { 60, 20 }, prePost, { normal, toggled, hover, disabled });

    // Three of the four colours are the same black, so only the toggled text colour stands out.
    addStates<QoCLAF_CircleArrowButton> (sheet, "circle arrow", "Show", { 20, 20 },
                                         coloured ({ 0xff000000, 0xff000000, 0xff000000, 0xffa0a0a0 }), { normal, toggled, hover, held });
    addStates<QoCLAF_CircleArrowButton> (sheet, "cate", "Show", { 20, 20 },
                                         coloured ({ 0xff000000, 0xff000000, 0xff1f807b, 0xff3fbab4 }, props ({ { "svgname", "cate" } })),
                                         { normal, held, hover });
}

void fillPictureButtons (GallerySheet& sheet)
{
    // No list is given, so this one is drawn in the six states of allStates.
    addStates<QoCLAF_GridButton> (sheet, "grid", "", { 20, 20 }, coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xff3a3a3a, 0xff3fbab4 }));
    addStates<QoCLAF_ClearButton> (sheet, "clear", "", { 30, 24 }, coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xffa0a0a0, 0xffffffff }),
                                   { normal, hover, held, disabled });
    addStates<QoCLAF_DiceButton> (sheet, "dice", "", { 24, 24 }, coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xffa0a0a0, 0xffffffff }),
                                  { normal, toggled, hover, disabled });
    addStates<QoCLAF_LockButton> (sheet, "lock", "", { 30, 30 }, coloured ({ 0xff303030, 0xff707070, 0xff909090, 0xffffffff }),
                                  { normal, toggled, hover, disabledOn });
    addStates<QoCLAF_AbButton> (sheet, "A/B", "", { 30, 30 }, coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xffa0a0a0, 0xff202020 }),
                                { normal, toggled, held, hover, disabled });
    addStates<QoCLAF_PosOrNegButton> (sheet, "+/-", "", { 40, 20 }, coloured ({ 0xff1f1f1f, 0xffd0d0d0, 0xff2a2a2a, 0xffd0d0d0 }),
                                      { normal, toggled, held, hover, disabled });
}
