/*
 * Edits one shaper unit whose state lives in a ValueTree: settings as properties named prmHead
 * plus a suffix, the curve as properties of an "editorvt" child. prepareParams binds the controls
 * and makes sure that child exists, which the preset methods rely on. A loaded shape goes to three
 * places in turn: the tree, the point list in modDataHandler, and whichever view is showing, the
 * small display or the editor window. The Open toggle decides which view that is, and
 * advButtonClicked brings the window into line with it.
 */
#include "gui/mod/Mod_ShaperPanel.h"

#include "gui/mod/ModEditorWindows.h"
#include "gui/mod/ModPanelStyle.h"
#include "gui/mod/Mod_MainPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/rack/QoUnitPresetFiles.h"

namespace
{
using T = QoVorbel4_ColorTheme;

/** The values initialize writes, in order. */
const std::pair<const char*, double> shaperDefaults[] {
    { "a0", 1.0 }, { "z0", 0.0 }, { "0", 0.0 }, { "c0", 0.0 }, { "w0", 0.0 }, { "h0", 0.0 }, { "i0", 0.0 },
    { "j0", 7.0 }, { "j1", 0.0 }, { "j2", 0.0 }, { "j3", 0.0 }, { "j4", 0.0 },
    { "k0", 0.5 }, { "k1", 0.0 }, { "k2", 0.0 }, { "k3", 0.0 }, { "k4", 0.0 },
    { "f0", 0.0 }, { "f1", 0.0 }, { "f2", 0.0 }, { "f3", 0.0 }, { "f4", 0.0 },
    { "g0", 1.0 }, { "g1", 0.0 }, { "g2", 0.0 }, { "g3", 0.0 }, { "g4", 0.0 },
};

const juce::Identifier editorTreeType { "editorvt" };
} // namespace

// shaperIndex is declared before display and positionStrip, so it is ready when their initialisers
// read it. The index is clamped to 0..3: id 30 gives index 2 and the title SHAPER3.
Mod_ShaperPanel::Mod_ShaperPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      shaperIndex (juce::jlimit (0, 3, id - firstModId)),
      display (shaperIndex, data),
      positionStrip (data, shaperIndex)
{
    const auto& c = theme->colour;
    const auto shaperColour = c[T::shaperColour];

    initUnitFrame ({ "SHAPER" + juce::String (id - firstModId + 1), shaperColour.darker (1.1f), unitWidthFactor, ".mshpr", true });
    titleLabel.getProperties().set ("fontsize", 0.7f);

    // Added ahead of the display and the strips, so it is painted behind them.
    addAndMakeVisible (background);
    background.setFill (c[T::controlBg]);
    for (auto* child : std::initializer_list<juce::Component*> { &ctrlPanel, &display, &positionStrip })
        addAndMakeVisible (child);

    ModPanelStyle::setUpOpenButton (*this, openButton, *lfoButtonLaf, "Opens the shape editor window");
    ModPanelStyle::setUpBiButton (*this, biButton, *lfoButtonLaf);
    ModPanelStyle::setUpDiceButton (*this, diceButton, *diceLaf, shaperColour.darker (0.2f), shaperColour.brighter (0.8f));
    diceButton.onClick = [this] { diceClicked(); };
}

Mod_ShaperPanel::~Mod_ShaperPanel()
{
    // lfoButtonLaf and diceLaf are declared after the buttons and are destroyed first, so the
    // buttons have to release them here.
    openButton.getToggleStateValue().removeListener (this);
    biButton.getToggleStateValue().removeListener (this);
    for (auto* button : std::initializer_list<juce::Button*> { &openButton, &biButton, &diceButton })
        button->setLookAndFeel (nullptr);
}

//==============================================================================
void Mod_ShaperPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacherToUse)
{
    // Kept because advButtonClicked needs it later to bind a newly made editor window.
    attacher = &attacherToUse;
    adoptUnitTree (modTree, attacherToUse);

    attacherToUse.attachToButton (unitTree, prmHead + "a0", true, powerButton, true);
    attacherToUse.attachToButton (unitTree, prmHead + "c0", false, biButton, true);
    biButton.getToggleStateValue().addListener (this);

    ctrlPanel.prepareParams (unitTree, attacherToUse, prmHead);

    attacherToUse.attachToButton (unitTree, prmHead + "w0", false, openButton, true);
    openButton.getToggleStateValue().addListener (this);
    attacherToUse.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);

    // getXmlStateForSaveingPreset and loadUnitStateFromVt look this child up by type and skip the
    // shape when it is absent. It is added without an undo manager, so binding a unit leaves no
    // undo step.
    auto editorTree = unitTree.getChildWithName (editorTreeType);
    if (! editorTree.isValid())
    {
        editorTree = juce::ValueTree (editorTreeType);
        unitTree.appendChild (editorTree, nullptr);
    }
    // These stems must match the ones loadUnitStateFromVt reads, where a point number counted from
    // 1 follows, as in prmHead + "s_x1".
    display.xKey = prmHead + "s_x";
    display.yKey = prmHead + "s_y";
    display.curveKey = prmHead + "s_c";
    display.editorVt = editorTree;
    display.loadStateFromTree();

    setTrkCtrlSeqPrm (attacherToUse);

    // A saved open window reopens once the editor around the unit stands.
    startUpCall.start (startUpDelayMs, [this]
    {
        onoffButtonStateChange();
        advButtonClicked();
    });

    syncValueTreeNotifyListeners (unitTree, modTree);
    display.updateBgPath();
}

void Mod_ShaperPanel::initialize()
{
    // Has to come before the defaults: they write 0 to w0, the property Open is bound to, and
    // closeAdvPanel does nothing once Open is off.
    closeAdvPanel();

    for (const auto& [suffix, value] : shaperDefaults)
        unitTree.setProperty (prmHead + suffix, value, undoManager);

    display.initEditorVt();
    display.loadStateFromTree();

    // The default shape goes through the preset path, which also hands it to the engine.
    const auto editorTree = unitTree.getChildWithName (editorTreeType);
    if (! editorTree.isValid())
        return;
    // A separate copy is needed because loadUnitStateFromVt empties the editor tree before it
    // reads its source; passing the live tree would lose the shape.
    juce::ValueTree preset ("tree"), shape (editorTreeType);
    for (int i = 0; i < editorTree.getNumProperties(); ++i)
    {
        const auto name = editorTree.getPropertyName (i);
        shape.setProperty (ShapeEditPanel::presetKey (name.toString()), editorTree.getProperty (name), nullptr);
    }
    preset.appendChild (shape, nullptr);
    loadUnitStateFromVt (preset);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> Mod_ShaperPanel::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    auto xml = QoUnitPresetFiles::unitTreeToPreset (unitTree, presetName);
    const auto editorTree = unitTree.getChildWithName (editorTreeType);
    if (editorTree.isValid())
    {
        auto* shape = xml->createNewChildElement (editorTreeType.toString());
        for (int i = 0; i < editorTree.getNumProperties(); ++i)
        {
            const auto name = editorTree.getPropertyName (i);
            // Keys are stored in their preset form, and loading puts the receiving unit's own
            // prmHead + "s_" in front, so a shape can move between shapers.
            shape->setAttribute (ShapeEditPanel::presetKey (name.toString()), editorTree.getProperty (name).toString());
        }
    }
    return xml;
}

void Mod_ShaperPanel::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    // A unit preset holds the shape in a child; without such a child the tree itself is taken as
    // the shape.
    const auto child = preset.getChildWithName (editorTreeType);
    const auto source = child.isValid() ? child : preset;
    auto target = unitTree.getChildWithName (editorTreeType);
    if (! source.isValid() || ! target.isValid())
        return;

    // Cleared first so that points of a longer old shape do not survive behind a shorter new one.
    // None of these writes can be undone, as they pass no undo manager.
    target.removeAllProperties (nullptr);
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto key = source.getPropertyName (i);
        target.setProperty (prmHead + "s_" + key.toString(), source.getProperty (key), nullptr);
    }

    // A point takes three properties, x, y and curve, so the count is a third of the total, capped
    // at maxPoints: 9 properties make 3 points. With fewer than three properties no points are
    // handed over.
    if (target.getNumProperties() >= 3)
    {
        const auto count = juce::jmin (target.getNumProperties() / 3, ShaperData::maxPoints);
        // Values are read through their text, so numbers and strings both work. A missing x falls
        // back to an even spacing, for example 1/3 for the second of three points; a missing y or
        // curve becomes 0.
        const auto read = [&target, this] (const char* stem, int n, double fallback)
        {
            const auto* v = target.getPropertyPointer (prmHead + stem + juce::String (n));
            return (float) (v != nullptr ? v->toString().getDoubleValue() : fallback);
        };
        ShaperData::PointList points;
        for (int n = 1; n <= count; ++n)
            points.push_back ({ read ("s_x", n, (double) (n - 1) / count), read ("s_y", n, 0.0), read ("s_c", n, 0.0) });
        modDataHandler.shapers[(size_t) shaperIndex].handOverPoints (points);
    }

    // While the editor window is in use it alone is refreshed; the hidden display catches up in
    // advButtonClicked when Open goes off.
    auto* window = ModEditorWindows::unitWindow<Shaper_AdvancedPanel> (*this, Plugin_MainPanel::shaperWindow, modId);
    if (window != nullptr && openButton.getToggleState())
        window->getShapeEditor().loadStateFromVt();
    else
        display.loadStateFromTree();
}

//==============================================================================
void Mod_ShaperPanel::onoffButtonStateChange()
{
    // powerButton itself stays out of the list, so a unit that is off can be switched on again.
    const auto on = powerButton.getToggleState();
    for (auto* child : std::initializer_list<juce::Component*> { &display, &openButton, &biButton, &ctrlPanel, &positionStrip,
                                                                 &ddItem, &ctrlSeqTarget })
        child->setEnabled (on);
}

void Mod_ShaperPanel::valueChanged (juce::Value& value)
{
    // The listener serves two buttons, and the Value passed in need not be the button's own
    // object, so the underlying source is compared.
    if (value.refersToSameSourceAs (openButton.getToggleStateValue()))
    {
        advButtonClicked();
        return;
    }

    // Bi: undo and presets switch it too, not only clicks.
    display.updateBgPath();
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
}

void Mod_ShaperPanel::diceClicked()
{
    // A non-zero popupClick restores the default shape, with the same two calls initialize uses;
    // zero draws a random one.
    if (diceButton.popupClick != 0)
    {
        display.initEditorVt();
        display.loadStateFromTree();
    }
    else
    {
        display.randomize();
    }
}

juce::Component* Mod_ShaperPanel::ownWindow() const
{
    return ModEditorWindows::unitWindow<Shaper_AdvancedPanel> (*this, Plugin_MainPanel::shaperWindow, modId);
}

void Mod_ShaperPanel::closeAdvPanel()
{
    // Leaves the Open toggle as it is and removes just the window.
    if (openButton.getToggleState())
        ModEditorWindows::closeUnitWindow<Shaper_AdvancedPanel> (*this, Plugin_MainPanel::shaperWindow, modId);
}

// Reads the toggle and never sets it, so it serves clicks, undo and the start-up call alike.
void Mod_ShaperPanel::advButtonClicked()
{
    const auto open = openButton.getToggleState();
    for (auto* child : std::initializer_list<juce::Component*> { &display, &positionStrip, &diceButton })
        child->setVisible (! open);
    // The tree may have changed while the display was hidden, so it is read again before being
    // shown.
    if (! open)
        display.loadStateFromTree();

    // Without a main panel above this one there is nowhere to put a window; the views have already
    // been switched by then.
    auto* main = findParentComponentOfClass<Plugin_MainPanel>();
    if (main == nullptr)
        return;

    if (! open)
    {
        ModEditorWindows::closeUnitWindow<Shaper_AdvancedPanel> (*this, Plugin_MainPanel::shaperWindow, modId);
        return;
    }

    // ownWindow tells makeRoom whether the window there already belongs to this unit. attacher is
    // null until prepareParams has run, and a window could not be bound without it.
    if (! ModEditorWindows::makeRoom (*main, Plugin_MainPanel::shaperWindow, ownWindow() != nullptr) || attacher == nullptr)
        return;

    auto window = std::make_unique<Shaper_AdvancedPanel> (modId, modDataHandler);
    // Bound before it is handed over, since the main panel owns the window afterwards.
    window->prepareParams (unitTree, *attacher);
    main->openEditorWindow (Plugin_MainPanel::shaperWindow, std::move (window));
}

//==============================================================================
void Mod_ShaperPanel::resized()
{
    resizedGlobalItems();
    // A minimized unit shows none of the items below, so their bounds are left alone.
    if (minimizeButton.getToggleState())
        return;

    const auto trunc = [] (float f, int n) { return (int) (f * (float) n); };
    const auto [X, Y, W, H] = std::tuple (contentBounds.getX(), contentBounds.getY(), contentBounds.getWidth(), contentBounds.getHeight());

    const auto m = juce::jlimit (1, 12, trunc (0.035f, H));
    const auto top = juce::jmin (Y + m, Y + H - 1);
    const juce::Rectangle<int> R (X + m, top, juce::jmax (W - 2 * m, 0), (Y + H - 1) - top);

    // The upper part takes 49% of the height and the button column 16% of the width. With
    // contentBounds 300 by 210, m is 7, R is 286 by 202, T is 98 and C is 45.
    const auto T = juce::jmin (R.getHeight(), trunc (0.49f, R.getHeight()));
    const auto C = juce::jmin (R.getWidth(), trunc (0.16f, R.getWidth()));
    const auto g = juce::jmin (juce::jlimit (1, 8, trunc (0.13f, C)), C);
    const auto x = R.getRight() - C + g, b = C - g;
    const auto h = trunc (0.28f, T), s = trunc (0.08f, T);
    // Centres three rows and two gaps in T. For T 98 the rows are 27 and the gaps 7, 95 in all, so
    // the column starts 1 pixel down.
    const auto y0 = R.getY() + trunc (0.5f, T - 2 * s - 3 * h);
    openButton.setBounds (x, y0, b, h);
    diceButton.setBounds (x, y0 + h + s, b, h);
    const auto dx = trunc (0.12f, b), dy = trunc (0.15f, h);
    biButton.setBounds (x + dx, y0 + 2 * (h + s) + dy, juce::jmax (b - 2 * dx, 0), juce::jmax (h - dy, 0));

    juce::Path plate;
    plate.addRoundedRectangle ((float) R.getX(), (float) R.getY(), (float) (R.getWidth() - C), (float) T, 2.0f);
    background.setPath (plate);

    const juce::Rectangle<int> D (R.getX() + 1, R.getY() + 1, juce::jmax (R.getWidth() - C, 2) - 2, juce::jmax (T, 2) - 2);
    // Reserves at least 6 pixels for the position strip. For D 96 high, p is 6 and d is 90; the
    // strip sits 1 pixel below the display and is 5 high.
    const auto p = juce::jmin (D.getHeight(), juce::jmax (trunc (0.015f, D.getHeight()), 5) + 1);
    const auto d = D.getHeight() - p;
    const auto i = trunc (0.07f, d);
    display.setBounds (D.getX(), D.getY(), D.getWidth(), d);
    positionStrip.setBounds (D.getX() + i, D.getY() + d + juce::jmin (p, 1), juce::jmax (D.getWidth() - 2 * i, 0),
                             juce::jmax (p - juce::jmin (p, 1), 0));

    // The rate strip takes all the height that is left: 202 - 98 - 3 = 101 in the same example.
    const auto q = juce::jmin (R.getHeight() - T, trunc (0.04f, T));
    ctrlPanel.setBounds (R.getX(), R.getY() + T + q, R.getWidth(), R.getHeight() - T - q);
}
