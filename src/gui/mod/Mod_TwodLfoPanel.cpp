/*
 * Sets up, binds and lays out the editor of one 2D LFO. The constructor builds the frame and
 * controls; prepareParams then ties them to the unit's tree, which adoptUnitTree has to settle
 * first. The chosen figure is held by shapeHolder, a slider the panel does not add as a child:
 * selectShape writes it, the attacher links it to the tree, and valueChanged redraws the display.
 * The figure popup goes through a timer, so it opens after the button's click has been handled.
 */
#include "gui/mod/Mod_TwodLfoPanel.h"

#include "gui/mod/ModUnitSupport.h"
#include "gui/mod/Mod_MainPanel.h"
#include "gui/mod/TwodShapeSelPanel2.h"

namespace
{
using T = QoVorbel4_ColorTheme;
// Counts the units from 0: ModId 34 gives unitIndex 2, the title "2DLFO3" and the outputs "TDLFO5"
// and "TDLFO6".
constexpr int firstTwodLfoModId = 32;
} // namespace

Mod_TwodLfoPanel::Mod_TwodLfoPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      unitIndex (id - firstTwodLfoModId),
      display (id - firstTwodLfoModId, data),
      rateCtrl (theme->colour[T::twodLfoColour])
{
    const auto& c = theme->colour;
    initUnitFrame ({ "2DLFO" + juce::String (unitIndex + 1), c[T::twodLfoColour].darker (1.0f), 0.944724f, ".m2dlfo", true,
                     0.85f });
    for (auto* child : std::initializer_list<juce::Component*> { &display, &ddPanel, &rateCtrl, &knobPanel })
        addAndMakeVisible (child);
    // The frame's single drag item gives way to the two outputs in ddPanel.
    ddItem.setVisible (false);
    ddItemHidden = true;

    initPowerButton (shapeButton, "Show", c[T::controlBg], c[T::controlBg], c[T::twodLfoColour].brighter (0.1f),
                     c[T::twodLfoColour].darker (0.4f));
    shapeButton.applyShapeLook();
    shapeButton.onClick = [this] { startTimer (popupTimer, 10); };
    knobPanel.onShapeChange = [this] { display.updateBaseShapePath(); };
}

Mod_TwodLfoPanel::~Mod_TwodLfoPanel()
{
    // Detaches while shapeHolder still exists, as members are destroyed only after this body.
    stopTimer (popupTimer);
    shapeHolder.getValueObject().removeListener (this);
}

void Mod_TwodLfoPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    // Comes first because it may replace unitTree; controls bound earlier would stay on the
    // discarded tree.
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    rateCtrl.prepareParams (unitTree, attacher, prmHead, false, 7, 20.005f, 0.3f);
    ModUnitSupport::append (excludedPresetKeys, { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4" });
    ddPanel.items[0].identifier = "TDLFO" + juce::String (2 * unitIndex + 1);
    ddPanel.items[1].identifier = "TDLFO" + juce::String (2 * unitIndex + 2);
    knobPanel.prepareParams (unitTree, attacher, prmHead);
    ModUnitSupport::append (excludedPresetKeys, knobPanel.slotSuffixes());
    attacher.attachToSlider (unitTree, prmHead + "s0", 0.0f, { 0.0, 5.0, 1.0 }, shapeHolder);
    shapeHolder.getValueObject().addListener (this);
    setTrkCtrlSeqPrm (attacher);
    // Draws the adopted figure at once; a tree that already holds the slider's value may bring no
    // change to listen for.
    display.updateBaseShapePath();
    followPower.start (100, [this] { onoffButtonStateChange(); });
    syncValueTreeNotifyListeners (unitTree, modTree);
}

void Mod_TwodLfoPanel::initialize()
{
    // Writes to the adopted tree with the undo manager kept by adoptUnitTree, so prepareParams has
    // to run before. "a0" 1 and "z0" 0 match the defaults in bindFrameButtons. The cast keeps the
    // rounding of 0.3f (about 0.30000001), the same number rateCtrl gets as its last argument.
    ModUnitSupport::writeInitialValues (unitTree, prmHead,
                                        { { "a0", 1 }, { "z0", 0 }, { "0", 0 }, { "c0", 0 }, { "d0", 0 }, { "e0", 0 },
                                          { "f0", 0 }, { "h0", 0 }, { "i0", 0 }, { "j0", 7 }, { "j1", 0 }, { "j2", 0 },
                                          { "j3", 0 }, { "j4", 0 }, { "k0", (double) 0.3f }, { "k1", 0 }, { "k2", 0 },
                                          { "k3", 0 }, { "k4", 0 }, { "s0", 0 }, { "l0", 0 }, { "l1", 0 }, { "l2", 0 },
                                          { "m0", 1 }, { "m1", 0 }, { "m2", 0 } },
                                        undoManager);
}

void Mod_TwodLfoPanel::onoffButtonStateChange()
{
    // The power button is left out of the list, so a unit that is off can be switched on again.
    ModUnitSupport::setEnabled ({ &display, &rateCtrl, &shapeButton, &ddPanel, &knobPanel, &ddItem, &ctrlSeqTarget },
                                powerButton.getToggleState());
}

void Mod_TwodLfoPanel::valueChanged (juce::Value& v)
{
    // Compares the sources because JUCE passes the listener a temporary Value, not the slider's
    // own object.
    if (v.refersToSameSourceAs (shapeHolder.getValueObject()))
        display.updateBaseShapePath();
}

void Mod_TwodLfoPanel::timerCallback (int timerId)
{
    if (timerId != popupTimer)
        return;
    // A MultiTimer repeats until stopped; without this another popup would open every 10 ms.
    stopTimer (popupTimer);
    openShapeSelPanel();
}

void Mod_TwodLfoPanel::selectShape (int figure)
{
    // Setting the figure already held sends no notification, as Slider reports changes only.
    shapeHolder.setValue (juce::jlimit (0, TwodLfoShapeHelper::numFigures - 1, figure), juce::sendNotificationSync);
}

void Mod_TwodLfoPanel::openShapeSelPanel()
{
    auto* rack = findParentComponentOfClass<Mod_MainPanel>();
    if (rack == nullptr)
        return;

    // The menu is asynchronous and can outlive the panel; a pick made after that is dropped.
    auto content = std::make_unique<TwodShapeSelPanel2> ((int) (0.08f * (float) rack->getWidth()),
                                                         (int) (0.6f * (float) rack->getHeight()),
                                                         [safe = juce::Component::SafePointer<Mod_TwodLfoPanel> (this)] (int n)
    {
        if (safe != nullptr)
            safe->selectShape (n);
    });
    juce::PopupMenu menu;
    menu.addCustomItem (1, std::move (content), nullptr, {});
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (rack).withTargetComponent (&shapeButton));
}

void Mod_TwodLfoPanel::resized()
{
    if (! ModUnitSupport::layOutFrame (*this, display))
        return;

    const auto c = ModUnitSupport::contentOf (contentBounds);
    const int right = c.left + c.innerW;
    // Splits the width into gap, display and right column: innerW 500 gives g 8, rest 492, cw 191
    // and dw 301. The inner jmin keeps the gap from exceeding a very narrow panel.
    const int g = juce::jmin (c.innerW, juce::jlimit (1, 10, (int) (0.016f * (float) c.innerW)));
    const int rest = c.innerW - g;
    const int cw = juce::jmin (rest, (int) (0.39f * (float) rest));

    const int x1 = c.left + g;
    const int dw = rest - cw;
    // Square while the height allows: with dw 301, avail 400 leaves 99 below, but avail 260 makes
    // it 260 high and leaves 0.
    const int dh = juce::jmin (c.avail, dw);
    display.setBounds (x1, c.top, dw, dh);
    const int db = c.top + dh;
    const int below = c.avail - dh;

    const int ci = juce::jmin (cw, juce::jlimit (1, 8, (int) (0.07f * (float) cw)));
    // The right column gives its lowest quarter to the figure button: dh 301 gives q 75 and r 226
    // for the outputs, less a margin.
    const int q = juce::jmin (dh, (int) (0.25f * (float) dh));
    const int r = dh - q;
    ddPanel.setBounds (right - cw + ci, c.top, cw - ci, r - juce::jmin (r, (int) (0.2f * (float) q)));

    const int s = juce::jmax (q - 2 * (int) (0.08f * (float) q), 0);
    const int pw = juce::jmax (cw - ci, 2) - 2;
    const int cc = juce::jmin (pw, (int) (0.45f * (float) pw));
    const int k = 2 * (int) (0.06f * (float) s);
    const int bw = (int) (1.5f * (float) juce::jmax (cc - k, 0));
    const int bh = s - k;
    shapeButton.setBounds (x1 + dw + (int) (0.15f * (float) bw) + 1, db - juce::jmax (bh, 0), juce::jmax (bw, 2) - 2,
                           juce::jmax (bh, 2) - 2);

    const int span = juce::jmax (right - x1, 0);
    // Limited to the space below, so the height of rateCtrl cannot turn negative: dh 301 with 99
    // below gives vg 10 and height 89.
    const int vg = juce::jmin (below, juce::jlimit (1, 10, (int) (0.05f * (float) dh)));
    const int rw = juce::jmin (span, (int) (0.54f * (float) span));
    rateCtrl.setBounds (x1, db + vg, rw, below - vg);

    const int ky = juce::jmin (c.bottom, db + 1);
    const int rest2 = span - rw;
    const int kg = juce::jmin (rest2, (int) (0.1f * (float) rest2));
    knobPanel.setBounds (x1 + rw + kg, ky, rest2 - kg, c.bottom - ky);
}
