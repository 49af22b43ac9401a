// Gallery pages of the rack frames and shared widgets: the unit frame in its layouts and drop
// highlight, the overwrite question, the message window, the side panel, the insert slot and the
// two add menus; and every selector in its lit states.

#include "GalleryFamilies.h"

#include "gui/rack/AddComp.h"
#include "gui/rack/AddMenuContent.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/rack/QoOverWritePresetWndw.h"
#include "gui/rack/QoRackUnitPanelBase.h"
#include "gui/widgets/ChorusWaveButton.h"
#include "gui/widgets/ClockTypeButton2.h"
#include "gui/widgets/FilterTypeButton.h"
#include "gui/widgets/LFO_WaveformButton.h"
#include "gui/widgets/ModVerbModButton.h"
#include "gui/widgets/Mslider.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RateCtrlPanel.h"
#include "gui/widgets/RndButton.h"
#include "gui/widgets/StepShapeButton.h"
#include "gui/widgets/TrigSeqPatternButton.h"
#include "gui/widgets/TrigSeqStepLed.h"
#include "gui/widgets/VowelModeButton.h"

namespace
{

/** A rack unit with the chrome the rack bases give it. */
class GalleryUnit : public QoRackUnitPanelBase
{
public:
    // FX units lose the drag item and take the FX body colour; both kinds get a title, a power
    // button and a minimise button. The button states are set without notification, so no handler
    // runs while the unit is still being built.
    GalleryUnit (bool fx, bool minimised, juce::Colour strip)
    {
        const auto& c = theme->colour;
        using T = QoVorbel4_ColorTheme;
        if (fx)
        {
            ddItemHidden = true;
            ddItem.setVisible (false);
            ddItem.setEnabled (false);
            unitBodyColor = c[T::fxUnitBody];
        }
        // Has to be set before initLabel, which is handed this colour for the title.
        sideWidgetBgColor = strip;
        initLabel (titleLabel, fx ? "DELAY" : "LFO1", sideWidgetBgColor, c[T::unitTitleText], 0.85f);
        initPowerButton (powerButton, "Power", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
        initShowHideButton (minimizeButton, "Minimize", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
        powerButton.setToggleState (true, juce::dontSendNotification);
        minimizeButton.setToggleState (minimised, juce::dontSendNotification);
        updateSideWidgetBgColor();
    }

    void resized() override { resizedGlobalItems(); }
};

struct NoOwner : QoGuiBase
{
};

// Lights the button with index lit, counted from 0, and names it in the caption: 2 gives
// "FilterTypeButton row lit 2". With -1 the selector stays as constructed and is captioned
// "unbound". Otherwise lit must be below the selector's button count.
template <typename Selector>
void addSelector (GallerySheet& sheet, const juce::String& caption, std::unique_ptr<Selector> selector, int lit, int w, int h)
{
    if (lit >= 0)
        selector->getButton (lit).setToggleState (true, juce::dontSendNotification);
    addScaled (sheet, caption + (lit >= 0 ? " lit " + juce::String (lit) : " unbound"), onDarkPanel (std::move (selector), w, h));
}
} // namespace

void fillRackFrames (GallerySheet& sheet)
{
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const auto lfo = theme->colour[QoVorbel4_ColorTheme::lfoColour];
    const auto strip = theme->colour[QoVorbel4_ColorTheme::unitStrip];

    addScaled (sheet, "modulator unit", onDarkPanel (std::make_unique<GalleryUnit> (false, false, lfo), 200, 150));
    // The flag only sets the minimise button's state, so the narrow width has to be given here as
    // well.
    addScaled (sheet, "modulator unit minimised", onDarkPanel (std::make_unique<GalleryUnit> (false, true, lfo), 20, 150));
    addScaled (sheet, "FX unit (no drag item)", onDarkPanel (std::make_unique<GalleryUnit> (true, false, strip), 200, 150));

    auto dropped = std::make_unique<GalleryUnit> (true, false, strip);
    // Sized first, so that the drag event reaches a unit with real bounds; onDarkPanel sets the
    // same size again, which causes no new layout.
    dropped->setSize (200, 150);
    dropped->itemDragEnter ({ juce::var ("3_panel"), nullptr, {} });
    addScaled (sheet, "FX unit, unit dragged over", onDarkPanel (std::move (dropped), 200, 150));

    // Static, so it outlives the window that is given it.
    static NoOwner owner;
    const juce::Colour a (0xff303030), b (0xffdddddd);
    addScaled (sheet, "overwrite question", onDarkPanel (std::make_unique<QoOverWritePresetWndw> (owner, "Overwrite existing file?", a, b, a, b, b, a), 220, 121));

    addScaled (sheet, "side panel MOD", onDarkPanel (std::make_unique<ParentRackSidePanel>(), 24, 170));
    auto fxSide = std::make_unique<ParentRackSidePanel>();
    fxSide->rackLabel.setText ("FX", juce::dontSendNotification);
    fxSide->powerButton.setToggleState (true, juce::dontSendNotification);
    addScaled (sheet, "side panel FX, power on", onDarkPanel (std::move (fxSide), 24, 170));

    addScaled (sheet, "insert slot", onDarkPanel (std::make_unique<AddComp> (0), 12, 150));
    auto hovered = std::make_unique<AddComp> (0);
    hovered->setSize (12, 150);
    // A made-up mouse event puts the slot into its hover state, as no real pointer passes over it
    // here.
    hovered->mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, hovered.get(), hovered.get(), juce::Time(), {}, juce::Time(), 1, false));
    addScaled (sheet, "insert slot hovered", onDarkPanel (std::move (hovered), 12, 150));

    // Static because the LEDs are constructed from it and must not outlast it. Both share this one
    // object, so each pass writes its step before that LED's timer call.
    static GateCtrlSeqData sequencer;
    sequencer.power = true;
    // -1 stands for stopped; positions count from 0, so 5 is captioned step 6.
    for (int step : { -1, 5 })
    {
        auto led = std::make_unique<TrigSeqStepLed> (sequencer);
        led->setSize (322, 11);
        sequencer.stepPosition = step;
        led->timerCallback (TrigSeqStepLed::stepTimer);
        addScaled (sheet, step < 0 ? "step LED stopped" : "step LED at step 6", onDarkPanel (std::move (led), 322, 11));
    }

    auto rndButton = std::make_unique<RndButton>();
    rndButton->setButtonText ("RND");
    addScaled (sheet, "click-kind button", onDarkPanel (std::move (rndButton), 50, 22));
}

// Makes two kinds of cell for each menu: the whole menu scaled to fit, then cut-outs at full size
// in which the text can be judged pixel by pixel.
void fillAddMenus (GallerySheet& sheet)
{
    // A rack reduced to its kind and the ids of the units already in it. The actions are empty
    // because the menus are only drawn and no entry is ever picked.
    struct Rack : juce::Component, QoRackContext
    {
        explicit Rack (bool m) : modulation (m) {}
        bool isModulationRack() const override { return modulation; }
        std::vector<QoRackUnitPanelBase*> getUnitPanels() override { return {}; }
        std::vector<int> getPresentUnitIds() override { return { 0, 1, 9, 40, 4, 15, 31 }; }
        void addModule (int, int) override {}
        void deleteAll() override {}
        void rackPwrStateChanged() override {}
        void unitsMinimisedChanged() override {}
        const bool modulation;
    };

    // Racks come before slots so that, at exit, static destruction removes each slot while its
    // parent still exists.
    static Rack modRack (true), fxRack (false);
    static AddComp modSlot (0), fxSlot (0);
    // The slot is constructed without a rack, so this parent link is what ties it to one; it must
    // be in place before createMenuContent is called.
    modRack.addAndMakeVisible (modSlot);
    fxRack.addAndMakeVisible (fxSlot);

    for (auto* slot : { &modSlot, &fxSlot })
    {
        std::shared_ptr<juce::PopupMenu::CustomComponent> content = slot->createMenuContent (1160, 760);
        int w = 0, h = 0;
        content->getIdealSize (w, h);
        content->setSize (w, h);
        // Drawn once here and captured by value below: an Image is a shared handle, so the copies
        // are cheap and stay valid after the menu content is gone.
        const auto image = content->createComponentSnapshot (content->getLocalBounds());
        const juce::String name (slot == &modSlot ? "modulation add menu" : "FX add menu");
        sheet.addDrawing (name + " (some present)", [image] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            g.drawImageWithin (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::RectanglePlacement::centred);
        });

        // Cuts out a piece with its top left corner at x, y. Source and target have the same size,
        // so nothing is scaled, and where a piece runs past the menu's edge the cell stays bare.
        // This lambda runs at once and may capture by reference; the inner one runs at render time
        // and so copies what it needs.
        const auto addPiece = [&sheet, &name, image] (int x, int y)
        {
            sheet.addDrawing (name + " at " + juce::String (x) + "," + juce::String (y), [image, x, y] (juce::Graphics& g, juce::Rectangle<int> area)
            {
                g.drawImage (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), x, y, area.getWidth(), area.getHeight());
            });
        };

        // Full-size pieces across the top rows, where the labels and the disabled units are, and
        // the foot of the FX menu's DELAY column.
        for (int x = 0; x < w; x += 145)
            for (int y : { 0, 60 })
                addPiece (x, y);
        if (slot == &fxSlot)
            addPiece (0, 140);
    }
}

void fillSelectors (GallerySheet& sheet)
{
    for (int lit : { -1, 2 })
        addSelector (sheet, "FilterTypeButton row", std::make_unique<FilterTypeButton> (false), lit, 300, 24);
    addSelector (sheet, "FilterTypeButton column", std::make_unique<FilterTypeButton> (true), 4, 60, 150);
    for (int lit : { 0, 1 })
        addSelector (sheet, "ClockTypeButton", std::make_unique<ClockTypeButton>(), lit, 90, 22);
    addSelector (sheet, "ClockTypeButton2", std::make_unique<ClockTypeButton2>(), 2, 90, 22);
    auto fx = std::make_unique<ClockTypeButton2>();
    fx->fxPanelColorFlag();
    addSelector (sheet, "ClockTypeButton2 FX colours", std::move (fx), 1, 90, 22);
    addSelector (sheet, "ChorusWaveButton", std::make_unique<ChorusWaveButton>(), 1, 80, 24);
    for (int lit : { 0, 5 })
        addSelector (sheet, "StepShapeButton", std::make_unique<StepShapeButton>(), lit, 40, 60);
    addSelector (sheet, "LFO_WaveformButton columns", std::make_unique<LFO_WaveformButton> (1), 3, 90, 100);
    addSelector (sheet, "LFO_WaveformButton rows", std::make_unique<LFO_WaveformButton> (0), 6, 200, 50);
    addSelector (sheet, "ModVerbModButton", std::make_unique<ModVerbModButton>(), 1, 100, 22);
    addSelector (sheet, "VowelModeButton", std::make_unique<VowelModeButton>(), 0, 150, 22);
    addSelector (sheet, "TrigSeqPatternButton", std::make_unique<TrigSeqPatternButton>(), 2, 130, 40);

    static juce::UndoManager undo;
    static QoParamAttacher attacher (64, &undo);
    for (bool synced : { true, false })
    {
        // Created once, on the first pass. Each case has a tree of its own, so the values the
        // synced panel writes don't show up in the free one.
        static juce::ValueTree trees[2] { juce::ValueTree ("a"), juce::ValueTree ("b") };
        auto rate = std::make_unique<RateCtrlPanel> (juce::Colours::seagreen);
        rate->prepareParams (trees[synced ? 0 : 1], attacher, "M0_", synced, 9, 20.005f, 0.4f);
        if (synced)
            rate->clockTypeButton.getButton (1).setToggleState (true, juce::sendNotificationSync);
        addScaled (sheet, synced ? "RateCtrlPanel synced, triplet" : "RateCtrlPanel free", onDarkPanel (std::move (rate), 90, 70));
    }

    for (bool connected : { false, true })
    {
        static juce::ValueTree stepTrees[2] { juce::ValueTree ("s"), juce::ValueTree ("t") };
        static ModDataHandler modData;
        auto steps = std::make_unique<Mslider> (modData, 0);
        steps->setSize (162, 70);
        steps->prepareParams (stepTrees[connected ? 1 : 0], attacher, "M_E0_");
        // A wavy run of heights between 0.15 and 0.95: step 0 gets 0.15, step 3 about 0.93.
        for (int k = 0; k < Mslider::numSteps; ++k)
            steps->getStep (k).setValue (0.15 + 0.8 * std::abs (std::sin (0.45 * k)), juce::sendNotificationSync);
        if (connected)
        {
            // Entry k joins step k to step k + 1, counted from 0. So entries 3 and 4 tie together
            // steps 4, 5 and 6 of the caption, and entry 10 ties 11 to 12.
            std::array<bool, 15> connect {};
            connect[3] = connect[4] = connect[10] = true;
            steps->setStepConnectStates (connect);
            steps->setStepShape (6, 2);
            steps->setStepShape (8, 5);
        }
        addScaled (sheet, connected ? "Mslider, steps 4-6 and 11-12 connected" : "Mslider", onDarkPanel (std::move (steps), 162, 70));
    }

    auto range = std::make_unique<RangeSlider>();
    // The style must be set before the values: a JUCE slider accepts a minimum and maximum pair
    // only in a two- or three-value style. The range has to be in place as well, because values
    // are clamped to it.
    range->setSliderStyle (juce::Slider::TwoValueHorizontal);
    range->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    range->setRange (0.0, 15.0, 1.0);
    range->setMinAndMaxValues (2.0, 5.0, juce::dontSendNotification);
    addScaled (sheet, "RangeSlider 2 to 5", onDarkPanel (std::move (range), 140, 20));
}
