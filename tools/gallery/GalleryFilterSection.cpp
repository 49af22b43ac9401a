// Gallery page of the filter section: the section at its editor size on each built type page,
// with the filter on and off, the live displays fed by their engines' display objects, the
// crossover with a band soloed and one bypassed, the resonator bank with a unit off and its
// sequencer running, the formant with its rotary motion on and a unit morphing, and a knob
// carrying a modulation assignment.

#include "GalleryFamilies.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/editor/PluginEditor.h"
#include "gui/filter/Filter_MainPanel.h"
#include "processor/PluginProcessor.h"

namespace
{
/** What the three engines would post for a resonant, moving setting. */
void postEngineValues (Filter_EngineHandler& unit)
{
    SvfDisplaySnapshot svf;
    svf.cutoffPos = 0.55f;
    svf.resoPos = 0.6f;
    svf.reso = 0.6f;
    svf.morph = 0.15f;
    unit.getSvfDisplay().post (svf);

    DualDisplaySnapshot dual;
    dual.filters[0] = { true, 0, 0, { 0.45f, 0.5f, 0.5f, 0.0f } };
    dual.filters[1] = { true, 1, 2, { 0.7f, 0.3f, 0.3f, 0.0f } };
    unit.getDualDisplay().post (dual);

    ResoDisplaySnapshot reso;
    reso.positions = { 0.2f, 0.5f, 0.8f };
    reso.resonance = 0.55f;
    reso.lowHz = 100.0f;
    reso.highHz = 9880.0f;
    unit.getResoDisplay().post (reso);

    unit.getResonatorDisplay().post ({ 2 });
    unit.getFormantDisplay().post ({ 0.7f, 0.3f });
}

void pollDisplays (Filter_MainPanel& section)
{
    auto& svf = section.getSvfPanel().getDisplay();
    svf.timerCallback (Filter_SvfDispPanel::copyTimer);
    svf.timerCallback (Filter_SvfDispPanel::drawTimer);
    auto& dual = section.getDualPanel().getDisplay();
    dual.timerCallback (Filter_DualDispPanel::copyTimer);
    dual.timerCallback (Filter_DualDispPanel::drawTimer);
    auto& reso = section.getResoPanel().getDisplay();
    reso.timerCallback (ResoDispPanel::pollTimer);
    reso.timerCallback (ResoDispPanel::drawTimer);
}
} // namespace

void fillFilterSection (GallerySheet& sheet)
{
    sheet = GallerySheet ("filtersection", 880, 350, 2);
    const ScopedScratchHome home;

    QOVorbel4AudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
        dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    auto* section = dynamic_cast<Filter_MainPanel*> (&editor->getMainPanel()->getFilterSection()->getFilterSectionComponent());
    auto* unit = dynamic_cast<Filter_EngineHandler*> (processor.mainEngine->fxEngineHandler.getUnit (0));
    if (section == nullptr || unit == nullptr)
        return;

    // Filter 2 of the dual filter on, in ladder mode, so both strips show; an LFO and a random
    // unit in the modulation rack to assign; time for the displays' start-up calls.
    processor.apvts.getParameter ("A3_h0")->setValueNotifyingHost (1.0f);
    processor.apvts.getParameter ("A3_i0")->setValueNotifyingHost (1.0f);
    processor.apvts.getParameter ("A3_k0")->setValueNotifyingHost (0.6f);
    processor.apvts.getParameter ("A3_l0")->setValueNotifyingHost (0.4f);
    processor.modRackOrder = { 0, 8 };
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);

    const auto shot = [&] (const juce::String& caption) {
        postEngineValues (*unit);
        pollDisplays (*section);
        sheet.addDrawing (caption, fittedPicture (section->createComponentSnapshot (section->getLocalBounds())));
    };

    // The crossover's MID band soloed and its HIGH band bypassed, the points moved apart.
    processor.filtermain.setProperty ("A4_s1", 1, nullptr);
    processor.filtermain.setProperty ("A4_t2", 1, nullptr);
    processor.filtermain.setProperty ("A4_p0", 0.25, nullptr);
    processor.filtermain.setProperty ("A4_q0", 0.8, nullptr);
    // The resonator's input filter and note sequencer on, its third unit off.
    processor.filtermain.setProperty ("A6_v0", 1, nullptr);
    processor.apvts.getParameter ("A6_a2")->setValueNotifyingHost (0.0f);
    processor.apvts.getParameter ("A7_a0")->setValueNotifyingHost (1.0f);
    // The formant's rotary motion on and synced, its second unit morphing.
    processor.filtermain.setProperty ("A5_v0", 1, nullptr);
    processor.filtermain.setProperty ("A5_w0", 1, nullptr);
    processor.filtermain.setProperty ("A5_p1", 1, nullptr);

    const char* names[] = { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };
    for (int type = 0; type < 6; ++type)
    {
        section->getTypeButton().getButton (type).setToggleState (true, juce::sendNotification);
        section->getPowerButton().setToggleState (true, juce::sendNotification);
        postEngineValues (*unit);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        shot (juce::String (names[type]) + ", filter on");
        section->getPowerButton().setToggleState (false, juce::sendNotification);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        shot (juce::String (names[type]) + ", filter off");
    }

    section->getTypeButton().getButton (0).setToggleState (true, juce::sendNotification);
    section->getPowerButton().setToggleState (true, juce::sendNotification);
    auto& cutoff = section->getSvfPanel().getKnob (Filter_SvfPanel::cutoff);
    cutoff.slots[0].assignMenuResult (2);
    cutoff.slots[0].depthKnob.setValue (0.85, juce::sendNotificationSync);
    cutoff.slots[1].assignMenuResult (10);
    for (auto& slot : cutoff.slots)
        slot.setListenerIfNotYet();
    cutoff.slots[1].depthKnob.setValue (0.3, juce::sendNotificationSync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    shot ("SVF, Cutoff modulated by two sources");
}
