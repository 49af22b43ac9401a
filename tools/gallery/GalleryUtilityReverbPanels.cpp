// Gallery page of the utility, Haas, bass mono, reverb, shifter and scope panels: each unit on, off
// and minimised, with moved and modulated controls, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"

#include "gui/fx/FC_UtilityPanl.h"
#include "gui/fx/FX_BassMonoPanl.h"
#include "gui/fx/FX_FreqShifterPnl.h"
#include "gui/fx/FX_HaasPanl.h"
#include "gui/fx/FX_ModVerbPnl.h"
#include "gui/fx/FX_PchShifterPnl.h"
#include "gui/fx/FX_ReverbPnl.h"
#include "gui/fx/FX_ScopePanl.h"
#include "gui/fx/FX_TremVerbPnl.h"

// Builds the sheet in one pass over a single page: each panel is added under its number, drawn in
// its stock states, then adjusted through its own controls or tree and drawn again under a
// caption. Nothing resets a panel between pictures, so settings pile up and the order of the lines
// decides what each picture shows. The captions are plain strings with no tie to the values, so a
// changed value needs its caption changed by hand.
void fillUtilityReverbPanels (GallerySheet& sheet)
{
    GalleryFxUnits::Page page { sheet };

    auto& utility = page.add<FC_UtilityPanl> (34);
    page.showStates ("UTILITY", utility);
    // The captions fit slider positions from 0 to 1 with neutral in the middle: 0.8 lies 0.3 above
    // it and reads +7.2 dB, 0.3 lies 0.2 below it and reads L: 40, and 0.75 reads 150 %.
    utility.boxes[0]->valueSlider.setValue (0.8);
    utility.boxes[1]->valueSlider.setValue (0.3);
    utility.boxes[2]->valueSlider.setValue (0.75);
    // c1 holds the modulation source and c2 its amount, the same pairing DemoState.cpp uses for
    // the filter cutoff. Both go straight into the tree, with no undo manager.
    utility.unitTree.setProperty (utility.head + "c1", 1.0, nullptr);
    utility.unitTree.setProperty (utility.head + "c2", 0.6, nullptr);
    page.show ("UTILITY gain +7.2 dB modulated, pan L: 40, width 150 %", utility);

    auto& haas = page.add<FX_HaasPanl> (35);
    page.showStates ("HAAS", haas);
    haas.boxes[0]->valueSlider.setValue (0.8);
    page.show ("HAAS right 24 ms", haas);

    auto& bass = page.add<FX_BassMonoPanl> (36);
    page.showStates ("BASSMONO", bass);
    bass.boxes[0]->valueSlider.setValue (0.3);
    bass.boxes[1]->valueSlider.setValue (0.25);
    // The pair here ends in 3 and 4 instead of 1 and 2, and its amount is negative.
    bass.unitTree.setProperty (bass.head + "d3", 2.0, nullptr);
    bass.unitTree.setProperty (bass.head + "d4", -0.5, nullptr);
    page.show ("BASSMONO 99.8 Hz, bass gain -6 dB modulated", bass);

    utility.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 2);
    page.show ("UTILITY on CTRL SEQ track 2", utility);

    // 31 is also the number DemoState.cpp lists for the plate reverb.
    auto& reverb = page.add<FX_ReverbPnl> (31);
    page.showStates ("REVERB", reverb);
    reverb.decaySlider.setValue (0.8);
    reverb.sensBox.setValue (0.6);
    reverb.knobs[2].valueSlider.setValue (0.3);
    reverb.unitTree.setProperty (reverb.head + "i1", 3.0, nullptr);
    reverb.unitTree.setProperty (reverb.head + "i2", 0.5, nullptr);
    page.show ("REVERB decay 0.8 modulated, ducking, gain -4.8 dB", reverb);

    auto& modVerb = page.add<FX_ModVerbPnl> (32);
    page.showStates ("MODVERB", modVerb);
    // In JUCE triggerClick posts a message, so the button changes when the message loop next runs
    // and not by the following line.
    modVerb.modPosButton.getButton (1).triggerClick();
    modVerb.modRateKnob.valueSlider.setValue (1.0);
    modVerb.unitTree.setProperty (modVerb.head + "o1", 2.0, nullptr);
    modVerb.unitTree.setProperty (modVerb.head + "o2", 0.4, nullptr);
    page.show ("MODVERB on the tail, rate 5 Hz, depth modulated", modVerb, 350);

    auto& tremVerb = page.add<FX_TremVerbPnl> (33);
    page.showStates ("TREMVERB", tremVerb);
    tremVerb.syncButton.triggerClick();
    tremVerb.clockTypeButton.getButton (1).triggerClick();
    tremVerb.positionButton.getButton (1).triggerClick();
    page.show ("TREMVERB synced 1/4 triplet, post reverb", tremVerb, 350);

    auto& pitch = page.add<FX_PchShifterPnl> (25);
    page.showStates ("PITCH SHIFTER", pitch);
    // This slider takes semitones as they are, while the next one runs from 0 to 1: 0.62 lies 0.12
    // above the middle and reads +12 ct.
    pitch.knobs[0].valueSlider.setValue (-7.0);
    pitch.knobs[1].valueSlider.setValue (0.62);
    pitch.unitTree.setProperty (pitch.head + "e1", 1.0, nullptr);
    pitch.unitTree.setProperty (pitch.head + "e2", 0.5, nullptr);
    page.show ("PITCH SHIFTER -7 st +12 ct, grain modulated", pitch);

    auto& freq = page.add<FX_FreqShifterPnl> (26);
    page.showStates ("FREQ SHIFTER", freq);
    freq.knobs[0].valueSlider.setValue (0.75);
    freq.knobs[2].valueSlider.setValue (0.25);
    freq.sidebandSlider.setValue (0.3);
    freq.unitTree.setProperty (freq.head + "g1", 4.0, nullptr);
    freq.unitTree.setProperty (freq.head + "g2", 0.7, nullptr);
    page.show ("FREQ SHIFTER +183.7 Hz, offset -15 %, sideband modulated", freq);

    // The scope reads a queue filled as its engine would, with a 300 Hz sine at 48 kHz.
    AudioFifo queue (32768);
    auto& scopePanel = page.add<FX_ScopePanl> (37, queue);
    // One call queues 8192 samples, a quarter of the 32768 asked for above. At 160 samples a cycle
    // that is 51.2 cycles, and the next call starts again at phase zero.
    const auto feedSine = [&queue] (float amplitude)
    {
        std::vector<float> block (8192);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * 300.0 * (double) i / 48000.0);
        queue.writeMono (block.data(), (int) block.size());
    };
    // The queue needs a signal before the first pictures, or the scope has nothing to read.
    feedSine (0.8f);
    page.showStates ("SCOPE", scopePanel);
    feedSine (0.4f);
    scopePanel.sourceButton.getButton (1).triggerClick();
    scopePanel.zoomBox.setValue (2.0);
    page.show ("SCOPE right channel, zoom x2, a sine at 0.4", scopePanel, 350);

    // Base pointers let panels of different types share one loop; only the panels named here get a
    // minimised picture, with their moved settings still in place.
    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &utility, &haas, &reverb, &modVerb, &tremVerb, &freq })
        page.showMinimised (*panel);
}
