/*
 * Draws the vowel panel and then the tremolo-pan panel on a page the caller owns. Each goes from
 * its stock states to moved and modulated controls, and each picture keeps what the one before it
 * set. The data model is bound before either panel is added and is not unbound on return, so
 * whatever the caller draws next on this page finds it bound.
 */
#include "GalleryVowelTrePanPanels.h"

#include "gui/fx/FX_TrePanPnl.h"
#include "gui/fx/FX_VowelPnl.h"

using namespace GalleryFxUnits;

void showVowelAndTrePanPanels (Page& page)
{
    // The tremolo-pan display reads the data model, which follows the rack tree from here on.
    page.fxData.bindToFxTree (page.rackTree);

    auto& vowel = page.add<FX_VowelPnl> (18);
    page.showStates ("FORMANT", vowel);
    // The notification makes the button's listeners run, as they would for a user's click.
    vowel.morphButton.setToggleState (true, juce::sendNotification);
    vowel.vowelBoxes[2].setValue (4.0);
    vowel.morphSlider.setValue (0.6);
    vowel.modeButton.getButton (2).triggerClick();
    vowel.knobs[1].valueSlider.setValue (0.7575);
    vowel.unitTree.setProperty (vowel.head + "l1", 2.0, nullptr);
    vowel.unitTree.setProperty (vowel.head + "l2", 0.5, nullptr);
    page.show ("FORMANT morph A E U, Children, +5.1 dB, morph modulated", vowel);
    vowel.powerButton.setToggleState (false, juce::sendNotification);
    page.show ("FORMANT morph off", vowel);
    // Power comes back on here because the minimised picture at the end uses this same panel.
    vowel.powerButton.setToggleState (true, juce::sendNotification);

    auto& trePan = page.add<FX_TrePanPnl> (14);
    // Off screen the display does not poll; a resize redraws it from the current settings.
    const auto redrawDisplay = [&trePan]
    {
        const auto bounds = trePan.waveDisp.getBounds();
        // JUCE calls resized only when the size really changes, so the width grows by one pixel
        // and then returns to what it was.
        trePan.waveDisp.setBounds (bounds.withWidth (bounds.getWidth() + 1));
        trePan.waveDisp.setBounds (bounds);
    };
    page.showStates ("TREPAN synced 1/4", trePan);
    trePan.syncButton.setToggleState (false, juce::sendNotification);
    trePan.waveButton.getButton (1).triggerClick();
    trePan.knobs[FX_TrePanPnl::lrOffset].valueSlider.setValue (0.25);
    trePan.knobs[FX_TrePanPnl::shape].valueSlider.setValue (0.6);
    trePan.knobs[FX_TrePanPnl::depth].valueSlider.setValue (0.7);
    trePan.unitTree.setProperty (trePan.head + "c1", 1.0, nullptr);
    trePan.unitTree.setProperty (trePan.head + "c2", -0.4, nullptr);
    redrawDisplay();
    page.show ("TREPAN free 1.89 Hz modulated, Tri, shape 60, L-R 25, depth 70", trePan);
    trePan.waveButton.getButton (3).triggerClick();
    trePan.knobs[FX_TrePanPnl::startPos].valueSlider.setValue (0.5);
    redrawDisplay();
    page.show ("TREPAN rising ramp from half a cycle", trePan);

    page.showMinimised (vowel);
    page.showMinimised (trePan);
}
