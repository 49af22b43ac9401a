/*
 * Builds the LFO editor, binds its controls to the parameter tree and keeps the waveform display
 * in step with them. Changes to a switch, the waveform or a shaping knob ask the display to
 * update, and getDrawnSettings gathers the current widget values for drawing. The "Show" toggle
 * changes getWidthFactor, and valueChanged makes the rack lay itself out again, which leads back
 * to resized with room for the extra column.
 */
#include "gui/mod/Mod_LfoPanel.h"

#include "gui/mod/ModUnitSupport.h"
#include "gui/mod/Mod_MainPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;
} // namespace

Mod_LfoPanel::Mod_LfoPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      display (*this, data, id, theme->colour[T::lfoColour]),
      rateCtrl (theme->colour[T::lfoColour])
{
    const auto& c = theme->colour;
    initUnitFrame ({ "LFO" + juce::String (id + 1), c[T::lfoColour].darker (1.1f), narrowWidth, ".mlfo", true, 0.9f });
    separator.setFill (juce::Colour (0xff121212));
    for (auto* child : std::initializer_list<juce::Component*> { &separator, &display, &waveform, &rateCtrl, &switches, &expansion })
        addAndMakeVisible (child);

    initPowerButton (showButton, "Show", c[T::selectorOnBg], c[T::selectorOffBg], c[T::selectorOffText], juce::Colour (0xff000000));
    showButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    showButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOffText]);
    showButton.setLookAndFeel (showLaf);
    showButton.setTooltip ("Shows extra parameters");
    // Listening to the toggle's Value rather than to clicks also catches changes that arrive
    // through the parameter binding. The destructor must remove this listener again.
    showButton.getToggleStateValue().addListener (this);

    switches.onToggle = [this] (int i)
    {
        // The bipolar switch changes the background path, while the other switches affect the
        // curve.
        if (i == LfoCtrlButtonPanel::bipolar)
            display.updateBgPath();
        else
            display.requestRedraw();
    };
    expansion.onShapeChange = [this] { display.requestRedraw(); };
}

Mod_LfoPanel::~Mod_LfoPanel()
{
    showButton.getToggleStateValue().removeListener (this);
    showButton.setLookAndFeel (nullptr);
}

float Mod_LfoPanel::getWidthFactor() const
{
    return showButton.getToggleState() ? wideWidth : widthFactor;
}

LfoWaveDispPanel::Settings Mod_LfoPanel::getDrawnSettings() const
{
    using S = LfoCtrlButtonPanel;
    using K = Mod_LfoExpansionPanel;
    // The cast allows the call to knob from a const method; the sliders are merely read.
    auto& ex = const_cast<Mod_LfoExpansionPanel&> (expansion);
    // Smooth is not part of the drawn settings. The waveform index is clamped, so 9 would be drawn
    // as 7 and -1 as 0.
    return { switches.isOn (S::bipolar), switches.isOn (S::invert), switches.isOn (S::square), switches.isOn (S::saturate),
             (float) ex.knob (K::phase).valueSlider.getValue(), (float) ex.knob (K::offset).valueSlider.getValue(),
             (float) ex.knob (K::level).valueSlider.getValue(), juce::jlimit (0, 7, waveform.currentIndex) };
}

void Mod_LfoPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);
    bindFrameButtons (attacher);
    attacher.attachToButton (unitTree, prmHead + "z1", false, showButton, true);
    switches.prepareParams (unitTree, attacher, prmHead);
    // 8 and 0.3 are also the "j0" and "k0" that initialize writes; keep the pairs equal.
    rateCtrl.prepareParams (unitTree, attacher, prmHead, false, 8, 20.005f, 0.3f);
    ModUnitSupport::append (excludedPresetKeys, { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4" });
    waveform.prepareParams (unitTree, attacher, prmHead + "g0");
    expansion.prepareParams (unitTree, attacher, prmHead);
    ModUnitSupport::append (excludedPresetKeys, expansion.slotSuffixes());
    setTrkCtrlSeqPrm (attacher);
    // Follows the bindings so that the display is refreshed with the controls already attached.
    display.updateBgPath();
    display.requestRedraw();
    followPower.start (100, [this] { onoffButtonStateChange(); });
    syncValueTreeNotifyListeners (unitTree, modTree);
}

void Mod_LfoPanel::initialize()
{
    ModUnitSupport::writeInitialValues (unitTree, prmHead,
                                        { { "a0", 1 }, { "z0", 0 }, { "z1", 0 }, { "0", 0 }, { "c0", 0 }, { "d0", 0 },
                                          { "e0", 0 }, { "f0", 0 }, { "h0", 0 }, { "i0", 0 }, { "j0", 8 }, { "j1", 0 },
                                          { "j2", 0 }, { "j3", 0 }, { "j4", 0 }, { "k0", (double) 0.3f }, { "k1", 0 },
                                          { "k2", 0 }, { "k3", 0 }, { "k4", 0 }, { "g0", 0 }, { "l0", 0 }, { "l1", 0 },
                                          { "l2", 0 }, { "m0", 0.5 }, { "m1", 0 }, { "m2", 0 }, { "n0", 0 }, { "n1", 0 },
                                          { "n2", 0 }, { "o0", 1 }, { "o1", 0 }, { "o2", 0 } },
                                        undoManager);
}

void Mod_LfoPanel::onoffButtonStateChange()
{
    // The power button is absent from the list, as it has to work while the unit is off.
    ModUnitSupport::setEnabled ({ &display, &showButton, &expansion, &waveform, &rateCtrl, &switches, &ctrlSeqTarget, &ddItem },
                                powerButton.getToggleState());
}

void Mod_LfoPanel::valueChanged (juce::Value&)
{
    // A panel outside a rack finds no parent of that class and ignores the toggle.
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
}

void Mod_LfoPanel::resized()
{
    if (! ModUnitSupport::layOutFrame (*this, display))
        return;

    const auto c = ModUnitSupport::contentOf (contentBounds);
    const int contentH = c.avail;
    int mainW = c.innerW;

    if (showButton.getToggleState())
    {
        // With innerW 400 the column takes 158 and e is 7. The line sits 249 from the left, the
        // knobs start at 256 and are 144 wide, ending flush at 400, and mainW drops to 242.
        const int expW = juce::jmin (c.innerW, (int) (0.3952f * (float) c.innerW));
        const int e = juce::jlimit (1, 8, (int) (0.05f * (float) expW));
        const int g = juce::jmin (expW, e);
        const int sepX = c.left + c.innerW - expW + g;
        const auto ins = juce::jlimit (1.0f, 8.0f, 0.01f * (float) contentH);
        juce::Path line;
        // The line is centred on the panel's full height, not placed from c.top, and is shortened
        // by ins at both ends.
        line.addRectangle ((float) sepX + 0.5f, ins + ((float) (getHeight() / 2) - (float) (contentH / 2)), 0.5f,
                           juce::jmax ((float) contentH - 2.0f * ins, 0.0f));
        separator.setPath (line);
        const int g2 = juce::jmin (expW - g, e);
        expansion.setBounds (sepX + g2, c.top, expW - g - g2, contentH);
        mainW = c.innerW - expW;
    }
    else
    {
        // An empty path removes the line left from the wide layout.
        separator.setPath ({});
    }
    expansion.setVisible (showButton.getToggleState());

    // For a contentH of 210 the display gets 73, the switch row 41 with a pad of 7, and the bottom
    // row the remaining 96.
    const int dispH = juce::jmin (contentH, (int) (0.35f * (float) contentH));
    const int rest = contentH - dispH;
    const int rowH = juce::jmin (rest, (int) (0.3f * (float) rest));
    const int pad = (int) (0.18f * (float) rowH);
    const int lastH = rest - rowH;

    const int dispW = juce::jmin (mainW, (int) (0.83f * (float) mainW));
    const int d = juce::jlimit (1, 6, (int) (0.035f * (float) dispH));
    display.setBounds (c.left, c.top, juce::jmax (dispW - d, 0), dispH);

    const int gx = juce::jmin (mainW - dispW, juce::jmax (juce::jmin ((int) (0.02f * (float) dispW), 4), 1));
    const int r = mainW - dispW - gx;
    // Taking the smaller of dispH and r keeps the button no taller than its column is wide.
    // Raising to 2 before subtracting 2 leaves a pixel on each side without going below 0.
    showButton.setBounds (c.left + 1 + dispW + gx, c.top + 1, juce::jmax (r, 2) - 2, juce::jmax (juce::jmin (dispH, r), 2) - 2);

    switches.setBounds (c.left + 1, c.top + dispH + pad, juce::jmax (mainW, 2) - 2, juce::jmax (rowH - 2 * pad, 0));

    const int y = c.top + dispH + rowH + 1;
    const int h = juce::jmax (lastH, 2) - 2;
    const int wfW = juce::jmin (mainW, (int) (0.4f * (float) mainW));
    // With mainW 242, wfW is 96 and gw is capped at 8, so the selector is 86 wide and the rate,
    // starting at 97, is 144. The gap is at least 1 unless wfW itself is 0.
    const int gw = juce::jmin ((int) (0.1f * (float) wfW), 8);
    waveform.setBounds (c.left + 1, y, juce::jmax (wfW - juce::jmin (wfW, juce::jmax (gw, 1)), 2) - 2, h);
    rateCtrl.setBounds (c.left + 1 + wfW, y, juce::jmax (mainW - wfW, 2) - 2, h);
}
