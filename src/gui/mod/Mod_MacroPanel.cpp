/*
 * Builds and lays out a rack unit of up to four macros. The shown count minus one is held by
 * unitCountSlider, which prepareParams attaches to the unit tree; getWidthFactor, layOutContent
 * and the plus and minus buttons read it through macroCountIndex. A button click changes the
 * slider and then asks Mod_MainPanel for a new layout, which fetches the new width factor and sets
 * this panel's bounds. The listener on the slider's value leads to the same layout when the count
 * changes by another route.
 */
#include "gui/mod/Mod_MacroPanel.h"

#include "gui/mod/Mod_CenterContent.h"
#include "gui/mod/Mod_MainPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;

/** The unit's width factor by shown macros minus one: each further macro adds 100/199. */
constexpr std::array<float, 4> widthFactors { 0.7135678f, 1.2211055f, 1.723618f, 2.2261307f };

/** Width and gap of each unit, as fractions of the available width, for 2, 3 and 4 macros. */
struct SpreadRow
{
    float unitWidth, gap;
};
// Indexed by the count index minus one, as a single macro needs no row. The fractions add up to
// slightly under 1, for two macros 2 x 0.475 + 0.04 = 0.99, and layOutContent centres the rest.
constexpr std::array<SpreadRow, 3> spreads { { { 0.475f, 0.04f }, { 0.31f, 0.03f }, { 0.23f, 0.025f } } };

int macroPart (float fraction, int length)
{
    return (int) (fraction * (float) length);
}

/** A closed outline through the points, in the 24 x 24 box of the plus and minus icons. */
juce::Path outline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    // The first point is read unconditionally, so the list must not be empty.
    p.startNewSubPath (*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        p.lineTo (*it);
    p.closeSubPath();
    return p;
}

juce::Path plusShape()
{
    return outline ({ { 19, 13 }, { 13, 13 }, { 13, 19 }, { 11, 19 }, { 11, 13 }, { 5, 13 },
                      { 5, 11 }, { 11, 11 }, { 11, 5 }, { 13, 5 }, { 13, 11 }, { 19, 11 } });
}

juce::Path minusShape()
{
    return outline ({ { 19, 13 }, { 5, 13 }, { 5, 11 }, { 19, 11 } });
}
} // namespace

Mod_MacroPanel::Mod_MacroPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data), panelIndex (id - 40)
{
    hasPresetMenu = false;
    presetExtension = ".mmacr";

    prmHead = unitHead (modId);
    // Panel 0 takes heads 40 to 43 and panel 1 takes 44 to 47; the clamp keeps an unexpected id
    // inside the array.
    for (int k = 0; k < 4; ++k)
        macroHeads[(size_t) k] = paramHeads->modPrmHeads[(size_t) juce::jlimit (0, ParamHeadHandler::numModHeads - 1,
                                                                                 40 + 4 * panelIndex + k)];
    unitTree = juce::ValueTree (prmHead);

    sideWidgetBgColor = theme->colour[T::macroColour].darker (1.0f);
    ddItemHidden = true;
    ddItem.setVisible (false);
    powerButton.setVisible (false);

    for (auto& unit : macroUnits)
        addAndMakeVisible (unit);

    initLabel (titleLabel, panelIndex == 0 ? "MCR1-4" : "MCR5-8", sideWidgetBgColor,
               theme->colour[T::unitTitleText], 0.85f);

    addButton = makeCountButton (plusShape(), "Add a macro unit", false);
    deleteButton = makeCountButton (minusShape(), "Delete a macro unit", true);

    updateSideWidgetBgColor();
}

Mod_MacroPanel::~Mod_MacroPanel()
{
    // Does nothing if prepareParams never ran and so never added the listener.
    unitCountSlider.getValueObject().removeListener (this);
}

std::unique_ptr<juce::ShapeButton> Mod_MacroPanel::makeCountButton (const juce::Path& shape, const juce::String& tooltip,
                                                                    bool remove)
{
    const auto& c = theme->colour;
    auto button = std::make_unique<juce::ShapeButton> ("", c[T::controlBg], c[T::controlBg], c[T::controlBg]);
    addAndMakeVisible (*button);
    button->setColours (juce::Colour (0xff999999), juce::Colour (0xffd0d0d0), c[T::knobBg]);
    // Scales the shape to the button with its proportions kept, so only the relative coordinates
    // of the icon points matter.
    button->setShape (shape, true, true, false);
    button->setTooltip (tooltip);
    button->onClick = [this, remove] { addOrDeleteMacro (remove); };
    return button;
}

void Mod_MacroPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);

    for (int k = 0; k < 4; ++k)
    {
        const auto macroIndex = 4 * panelIndex + k;
        macroUnits[(size_t) k].prepareParams (unitTree, attacher, macroHeads[(size_t) k],
                                              "MACRO" + juce::String (macroIndex + 1), macroIndex);
    }

    // The range 0 to 3 in whole steps is the count index, not the count; the default 0 shows one
    // macro.
    attacher.attachToSlider (unitTree, prmHead + "y0", 0.0f, { 0.0, 3.0, 1.0 }, unitCountSlider);
    unitCountSlider.getValueObject().addListener (this);
    attacher.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);

    // Suffixes without the unit head; they are the same eight keys that initialize sets to 0 for
    // each macro.
    for (const char* suffix : { "e1", "e2", "e3", "e4", "f1", "f2", "f3", "f4" })
        excludedPresetKeys.push_back (suffix);

    setTrkCtrlSeqPrm (attacher);

    onoffCall.start (onoffDelayMs, [this] { onoffButtonStateChange(); });
}

void Mod_MacroPanel::initialize()
{
    auto set = [this] (const juce::String& name, const juce::var& value) { unitTree.setProperty (name, value, undoManager); };

    set (prmHead + "z0", 0.0);
    set (prmHead + "0", 0.0);
    set (prmHead + "y0", 0.0);

    for (int k = 0; k < 4; ++k)
    {
        const auto& head = macroHeads[(size_t) k];
        set (head + "c0", 1.0);
        set (head + "d0", 0.0);
        set (head + "g0", "Macro");
        set (head + "i0", 0.0);
        set (head + "h0", 0.0);
        set (head + "e0", 0.5);
        for (int n = 1; n <= 4; ++n)
            set (head + "e" + juce::String (n), 0.0);
        set (head + "f0", 0.0);
        for (int n = 1; n <= 4; ++n)
            set (head + "f" + juce::String (n), 0.0);

        // The host parameters follow through the controls' attachments.
        auto& unit = macroUnits[(size_t) k];
        unit.macroButton.setToggleState (false, juce::sendNotification);
        unit.macroKnob.valueSlider.setValue (0.5, juce::sendNotification);
    }
}

float Mod_MacroPanel::getWidthFactor() const
{
    // An index outside 0 to 3 falls back to the width of one macro instead of reading past the
    // table.
    const auto n = macroCountIndex();
    return n >= 0 && n < (int) widthFactors.size() ? widthFactors[(size_t) n] : widthFactors[0];
}

void Mod_MacroPanel::valueChanged (juce::Value&)
{
    relayoutRack();
}

void Mod_MacroPanel::relayoutRack()
{
    // Calls resized directly because the frame's own size has not changed, so setting its bounds
    // again would not trigger it. Outside a rack there is no such parent and nothing happens.
    if (auto* frame = findParentComponentOfClass<Mod_MainPanel>())
        frame->resized();
}

// At either limit the count stays as it is, but the layout and the scroll still run.
void Mod_MacroPanel::addOrDeleteMacro (bool remove)
{
    const auto n = macroCountIndex();
    if (remove && n >= 1)
        unitCountSlider.setValue (n - 1, juce::sendNotificationAsync);
    else if (! remove && n <= 2)
        unitCountSlider.setValue (n + 1, juce::sendNotificationAsync);

    // The slider holds its new value at once and only its notification is deferred, so this layout
    // already uses the new count.
    relayoutRack();

    // Mod_MainPanel::resized moves the view back to the stored scroll fraction, and the slider's
    // value listener queues one more layout. The short delay lets that layout come first, as it
    // could otherwise undo the scroll.
    scrollCall.start (scrollDelayMs, [this]
    {
        if (auto* content = findParentComponentOfClass<Mod_CenterContent>())
            content->scrollToUnit (modId);
    });
}

void Mod_MacroPanel::resized()
{
    resizedGlobalItems();

    const auto minimised = minimizeButton.getToggleState();
    addButton->setVisible (! minimised);
    deleteButton->setVisible (! minimised);
    // Runs after the buttons are shown, because layOutContent hides the plus button at four macros
    // and the minus button at one.
    if (! minimised)
        layOutContent (contentBounds);
}

void Mod_MacroPanel::layOutContent (juce::Rectangle<int> area)
{
    const auto X = area.getX(), Y = area.getY(), W = area.getWidth(), H = area.getHeight();
    const auto n = macroCountIndex();

    const auto m = juce::jlimit (1, 12, macroPart (0.03f, H));
    const auto iw = juce::jmax (W - 2 * m, 0);
    // Keeping the top at or above the bottom edge means the height ih cannot become negative in a
    // very low area.
    const auto top = juce::jmin (Y + H - 1, Y + m);
    const auto ih = (Y + H - 1) - top;
    const auto bw = juce::jmin (iw, macroPart (0.09f, ih));
    // The gap is at least 1 pixel unless the buttons leave no room, so the width left for the
    // macros never falls below 0. With W = 418 and H = 310: m = 9, iw = 400, ih = 300, bw = 27, g
    // = 5, leaving a = 368.
    const auto g = juce::jmin (iw - bw, juce::jlimit (1, 8, macroPart (0.2f, bw)));

    const auto bx = X + m + iw - bw;
    const auto hl = macroPart (0.5f, ih), hu = ih - hl;
    const auto pu = macroPart (0.35f, hu), pl = macroPart (0.35f, hl);
    // Each button sits in its half of the height with 35 % cut off above and below: a half of 150
    // gives an inset of 52 and a height of 46.
    addButton->setBounds (bx, top + pu, juce::jmax (bw, 0), juce::jmax (hu - 2 * pu, 0));
    addButton->setVisible (n < 3);
    deleteButton->setBounds (bx, top + hu + pl, juce::jmax (bw, 0), juce::jmax (hl - 2 * pl, 0));
    deleteButton->setVisible (n > 0);

    for (int k = 0; k < 4; ++k)
        macroUnits[(size_t) k].setVisible (k <= n);

    const auto a = iw - bw - g;
    if (n == 0)
    {
        macroUnits[0].setBounds (X + m, top, a, ih);
    }
    else if (n >= 1 && n <= 3)
    {
        const auto& spread = spreads[(size_t) n - 1];
        const auto uw = macroPart (spread.unitWidth, a), gu = macroPart (spread.gap, a);
        // Centres the row on what truncation and the fractions leave over. For two macros in a =
        // 368: uw = 174, gu = 14, the rest is 6, so the row starts 3 pixels in.
        const auto x0 = X + m + (int) ((float) (a - (n + 1) * uw - n * gu) * 0.5f);
        for (int k = 0; k <= n; ++k)
            macroUnits[(size_t) k].setBounds (x0 + k * (uw + gu), top, uw, ih);
    }
}
