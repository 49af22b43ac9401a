#pragma once

#include "gui/fx/FX_EqPanelBase.h"
#include "gui/fx/FxEqCurveDisplay.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

class FX_3BandEqPnl;

/** The three-band EQ's response, ±10.9 dB over the display's height with 0 dB in the middle, on
    the shared EQ grid. It only shows: presses and drags on it change nothing. [message thread] */
class Eq3DispPanel : public FxEqCurveDisplay
{
public:
    Eq3DispPanel (FX_3BandEqPnl& owner, FxDataHandler& fxData);
};

/** The 3BAND EQ unit (FxId 17): the response display, the high-pass and low-pass boxes, and a
    grid of six number boxes (low, mid and high frequency above their gains), each with its two
    modulation slots beside it. [message thread] */
class FX_3BandEqPnl : public FX_EqPanelBase
{
public:
    FX_3BandEqPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** 25.05 to 500.1 Hz, exponential; hundredths below 100 Hz, else tenths, cut. */
    static juce::String lowFreqText (double v);
    /** 220 to 5500.9 Hz, exponential; tenths of Hz below 1 kHz, else hundredths of kHz, cut. */
    static juce::String midFreqText (double v);
    /** 1500 to 16000.9 Hz, as midFreqText. */
    static juce::String hiFreqText (double v);
    /** ±10 dB in tenths cut downward, "+" above 0.5. */
    static juce::String gainText (double v);
    /** "OFF" at 0, else 20 to 350.1 Hz. */
    static juce::String hpText (double v);
    /** "OFF" at 1, else 2000.1 to 21000 Hz. */
    static juce::String lpText (double v);

    Eq3DispPanel eqDisp;
    /** The slots of the bands c to h, in the order of bandSliders. */
    std::array<PairOfModKnobs, 6> bandModKnobs;
    /** "Low Freq", "Mid Freq", "Hi Freq", "Low Gain", "Mid Gain", "Hi Gain". */
    std::array<juce::Label, 6> bandLabels;
    /** The number boxes of c0 to h0. */
    std::array<juce::Slider, 6> bandSliders;

    FxEqCurveDisplay& getDisplay() override { return eqDisp; }

protected:
    /** Three columns of two cells; a cell holds a caption over its box, its slots beside both. */
    void layOutControls (juce::Rectangle<int> area) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_3BandEqPnl)
};
