/*
 * Puts the filter section's controls back to fixed starting values by driving the controls
 * themselves. initialize sets the type, pan and level, then hands each page to its own function;
 * three pages come from typed getters, the other three through initPage. Small helpers write
 * knobs, sliders and two-ended ranges, while toggles and selectors go through FilterStateRecall.
 * Knobs lose their modulation along with their value, but slots that stand outside a knob have to
 * be reset separately.
 */
#include "gui/filter/FilterSectionInit.h"

#include "gui/filter/FilterStateRecall.h"
#include "gui/filter/Filter_DualPanel.h"
#include "gui/filter/Filter_FormantPanel.h"
#include "gui/filter/Filter_MainPanel.h"
#include "gui/filter/Filter_ResoPanel.h"
#include "gui/filter/Filter_ResonatorPanel.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "gui/filter/Filter_XoverPanel.h"

#include <utility>

namespace
{
using FilterStateRecall::setChoice;
using FilterStateRecall::setToggle;

/** Knobs and their initial values, set in this order; each knob also loses its assignments. */
void initKnobs (std::initializer_list<std::pair<QoModulatableKnob*, float>> rows)
{
    // The pointers are used unchecked, so a row must name an existing knob.
    for (const auto& [knob, value] : rows)
        knob->initKnobUnit (value);
}

void setSlider (juce::Slider& slider, double value)
{
    // A JUCE slider already at this value sends no notification, so listeners hear only of real
    // changes.
    slider.setValue (value, juce::sendNotification);
}

/** A two-value slider's pair, the low end first unless it lies above the current high end. */
void setRange (juce::Slider& slider, double low, double high)
{
    // Without nudging, JUCE holds the low end to the current high end and the high end to the
    // current low end, so the order matters. From 0.05–0.1 to 0.116784–0.8824 the high end must
    // move first, or the low end would stop at 0.1. From 0.9–0.95 to 0.33–0.66 the low end must
    // move first, or the high end would stop at 0.9. The caller must pass low no greater than
    // high.
    if (low > slider.getMaxValue())
    {
        slider.setMaxValue (high, juce::sendNotification, false);
        slider.setMinValue (low, juce::sendNotification, false);
        return;
    }
    slider.setMinValue (low, juce::sendNotification, false);
    slider.setMaxValue (high, juce::sendNotification, false);
}

void initSvf (Filter_SvfPanel& svf)
{
    using K = Filter_SvfPanel;
    initKnobs ({ { &svf.getKnob (K::cutoff), 1.0f }, { &svf.getKnob (K::reso), 0.0f }, { &svf.getKnob (K::morph), 0.0f },
                 { &svf.getKnob (K::drive), 0.0f }, { &svf.getKnob (K::offset), 0.5f }, { &svf.getKnob (K::smooth), 0.3f } });
    setToggle (svf.getCtrlPanel().drivePosButton, 0.0f);
    setChoice (svf.getCtrlPanel().rangeButton, 0.0f);
}

// The 3BP LFO's rate, as its rate panel was prepared: free running at division 10, 0.3 free.
constexpr float lfoDivision = 10.0f, lfoFreeRate = 0.3f;

void initThreeBandPass (Filter_ResoPanel& bp)
{
    setToggle (bp.getDrivePosButton(), 0.0f);
    // These slots belong to the modulation panel rather than to a knob, so initKnobs does not
    // reach them.
    for (auto& slot : bp.getBpModPanel().slots)
        slot.resetAssignment();
    setChoice (bp.getModeButton(), 0.0f);

    auto& lfo = bp.getLfoPanel();
    setToggle (lfo.biButton, 0.0f);
    // The wave is chosen through its index slider instead of setChoice, and its listeners are told
    // asynchronously.
    lfo.waveButton.indexSlider.setValue (0.0, juce::sendNotificationAsync);
    lfo.depthKnob.initKnobUnit (0.5f);
    setToggle (lfo.rateCtrl.syncButton, 0.0f);
    // Both rate knobs are reset whichever one is in use, so switching sync on later starts from a
    // known division.
    initKnobs ({ { &lfo.rateCtrl.syncRateKnob, lfoDivision }, { &lfo.rateCtrl.freeRateKnob, lfoFreeRate } });

    auto& env = bp.getEnvPanel().knobs;
    using E = Filter_ResoEnvCtrlPanel;
    initKnobs ({ { &env[E::attack], 0.0f }, { &env[E::release], 0.0f }, { &env[E::inGain], 0.5f }, { &env[E::amount], 0.5f } });

    const std::array<double, 3> bandPositions { 0.33, 0.5, 0.66 };
    // The bands start at 0.33, 0.5 and 0.66, inside the 0.116784–0.8824 range set at the end of
    // this function.
    for (int i = 0; i < 3; ++i)
        setSlider (bp.getBpSlider (i), bandPositions[(size_t) i]);
    initKnobs ({ { &bp.getDriveKnob(), 0.0f }, { &bp.getResoKnob(), 0.0f }, { &bp.getSmoothKnob(), 0.3f },
                 { &bp.getSpreadKnob(), 0.5f } });
    setRange (bp.getFreqRangeSlider(), 0.116784, 0.8824);
}

void initDual (Filter_DualPanel& dual)
{
    setToggle (dual.getButton (Filter_DualPanel::power1), 1.0f);
    setToggle (dual.getButton (Filter_DualPanel::power2), 0.0f);
    setToggle (dual.getButton (Filter_DualPanel::routing), 0.0f);
    for (int f = 0; f < 2; ++f)
        setChoice (dual.getModeSelector (f), 0.0f);
    for (int f = 0; f < 2; ++f)
        setChoice (dual.getTypeSelector (f), 0.0f);

    // Cutoff, resonance, morph and drive of both filters, then offset, smooth and both cutoffs.
    const std::array<float, Filter_DualPanel::numKnobs> values { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.3f };
    // The array follows the panel's knob indexes: 0 to 3 are filter 1, 4 to 7 filter 2, 8 is
    // offset and 9 smooth. Index 4, for instance, opens filter 2's cutoff to 1.0. The knob for
    // both cutoffs lies outside this range and is set on its own below.
    for (int k = 0; k < Filter_DualPanel::numKnobs; ++k)
        dual.getKnob (k).initKnobUnit (values[(size_t) k]);
    dual.getBothCutoffKnob().initKnobUnit (0.5f);
    // Marks the curves for rebuilding even if the engine posts no new coefficients.
    dual.getDisplay().requestRedraw();
}

void initCrossover (Filter_XoverPanel& xover)
{
    using B = XoverBandUnitPanel;
    for (int b = 0; b < Filter_XoverPanel::numBands; ++b)
    {
        auto& band = xover.getBand (b);
        initKnobs ({ { &band.getKnob (B::drive), 0.0f }, { &band.getKnob (B::pan), 0.5f }, { &band.getKnob (B::level), 0.5f },
                     { &band.getKnob (B::haas), 0.5f }, { &band.getKnob (B::mix), 1.0f } });
        for (int s = 0; s < B::numSwitches; ++s)
            setToggle (band.getSwitch ((B::Switch) s), 0.0f);
    }
    // The two split points divide the display into three equal parts.
    setRange (xover.getDisplay().getSlider(), 0.333333, 0.666666);
}

void initFormant (Filter_FormantPanel& formant)
{
    auto& centre = formant.getCenter();
    auto& rot = centre.getRotMotion();
    setChoice (rot.getDirectionButton(), 0.0f);
    setToggle (rot.getPowerButton(), 0.0f);
    setSlider (rot.getPhaseBox(), 0.0);
    initKnobs ({ { &rot.getSyncedSpeedKnob(), 8.0f }, { &rot.getFreeSpeedKnob(), 0.3f }, { &rot.getWidthKnob(), 0.5f } });
    setToggle (rot.getSyncButton(), 0.0f);
    setChoice (rot.getDirectionButton(), 0.0f);
    setChoice (rot.getClockTypeButton(), 0.0f);

    using C = Formant_CenterPanel;
    initKnobs ({ { &centre.getKnob (C::x), 0.5f }, { &centre.getKnob (C::y), 0.5f }, { &centre.getKnob (C::q), 0.8f },
                 { &centre.getKnob (C::smooth), 0.3f }, { &centre.getKnob (C::gain), 0.5f } });

    // Each unit morphs between A, E and O, and starts on its own vowel.
    const std::array<double, Formant_UnitPanel::numMorphVowels> morphVowels { 0.0, 1.0, 3.0 };
    for (int k = 0; k < Formant_UnitPanel::numUnits; ++k)
    {
        auto& unit = formant.getUnit (k);
        for (int i = 0; i < Formant_UnitPanel::numMorphVowels; ++i)
            setSlider (unit.getVowelBox (i), morphVowels[(size_t) i]);
        // The knob takes the unit's index as its value: unit 0 gets 0, unit 1 gets 1, and so on.
        unit.getVowelKnob().initKnobUnit ((float) k);
        setChoice (unit.getCharacterButton(), 0.0f);
        setToggle (unit.getMorphButton(), 0.0f);
        setSlider (unit.getMorphSlider(), 0.0);
        // The morph slider's slots are separate from the vowel knob, whose own assignments
        // initKnobUnit has already dropped.
        for (auto& slot : unit.getMorphSlots().slots)
            slot.resetAssignment();
    }
}

void initResonator (Filter_ResonatorPanel& reso)
{
    for (int n = 0; n < Resonator_UnitPanel::numUnits; ++n)
    {
        auto& unit = reso.getUnit (n);
        using U = Resonator_UnitPanel;
        // The values must stand in the order of the Box enum, since the loop casts its index to
        // Box. The first unit starts at 36 and the others at 24 in the first box; the third takes
        // its pan from defaultPan.
        const std::array<float, U::numBoxes> values { n == 0 ? 36.0f : 24.0f, 0.5f, U::defaultPan (n), 0.5f };
        for (int b = 0; b < U::numBoxes; ++b)
            unit.getBox ((U::Box) b).recall (values[(size_t) b]);
        setToggle (unit.getPowerButton(), 1.0f);
    }

    // The input filter's switch moves silently; its enabling is applied once its controls are set.
    reso.getInputPowerButton().setToggleState (false, juce::dontSendNotification);
    setChoice (reso.getTypeButton(), 0.0f);
    using K = Filter_ResonatorPanel;
    initKnobs ({ { &reso.getKnob (K::freq), 1.0f }, { &reso.getKnob (K::decay), 0.5f }, { &reso.getKnob (K::color), 0.8f },
                 { &reso.getKnob (K::gain), 0.5f } });
    // Needed because the silent switch above told no listener, so the controls would keep the
    // enabling of the old switch state.
    reso.applyInputFilterEnabling();

    auto& seq = reso.getSeqPanel();
    setToggle (seq.getPowerButton(), 0.0f);
    for (int i = 0; i < ResonatorMslider::numSteps; ++i)
        setSlider (seq.getSteps().getStep (i), 0.0);
    setSlider (seq.getStepSizeBox(), 15.0);
    auto& direction = seq.getDirectionBox();
    // The first item's own ID is looked up because combo box IDs need not start at a given number.
    // An empty list gives 0, which JUCE takes as no selection.
    direction.setSelectedId (direction.getNumItems() > 0 ? direction.getItemId (0) : 0, juce::sendNotificationAsync);
    setSlider (seq.getSpeedBox(), 11.0);
    setChoice (seq.getClockTypeButton(), 0.0f);
}

/** Initialises the page of type, when the section holds that editor there. */
template <typename Page>
void initPage (Filter_MainPanel& section, int type, void (*init) (Page&))
{
    // The pointer form of dynamic_cast gives nullptr for a page of another class, which is then
    // left untouched. The page numbers passed in must therefore match the section's type order, or
    // the reset is skipped without notice.
    if (auto* p = dynamic_cast<Page*> (&section.getPage (type)))
        init (*p);
}
} // namespace

namespace FilterSectionInit
{
void initialize (Filter_MainPanel& section)
{
    // The type goes back to its first choice before the pages are reset; the pages are then all
    // reset, not just the chosen one.
    setChoice (section.getTypeButton(), 0.0f);
    initKnobs ({ { &section.getPanLevPanel().panKnob, 0.5f }, { &section.getPanLevPanel().levelKnob, 1.0f } });
    initSvf (section.getSvfPanel());
    initThreeBandPass (section.getResoPanel());
    initDual (section.getDualPanel());
    initPage<Filter_XoverPanel> (section, 3, initCrossover);
    initPage<Filter_FormantPanel> (section, 4, initFormant);
    initPage<Filter_ResonatorPanel> (section, 5, initResonator);
}
} // namespace FilterSectionInit
