// Gallery page of the trigger and time effect panels: each unit on, off and minimised, the
// trigger envelope gated by a control-sequencer track, the tempo-synced forms and a modulated
// knob, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"

#include "gui/fx/FX_RepeatPnl.h"
#include "gui/fx/FX_ReversePnl.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"
#include "model/fx/FxDataHandler.h"

namespace
{
/** The rack's content height in the editor: a unit is its width factor times this wide. */
constexpr int rackHeight = 200;
constexpr int unitHeight = 188;

void settle (int ms = 150)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

struct Page
{
    GallerySheet& sheet;
    FxDataHandler fxData;
    juce::ValueTree rackTree { "fxmain" };
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::Component host;

    template <typename Panel>
    Panel& add (int fxId)
    {
        auto panel = std::make_unique<Panel> (fxId, fxData);
        auto& ref = *panel;
        host.addAndMakeVisible (ref);
        ref.prepareParams (rackTree, attacher);
        ref.setBounds (0, 0, (int) (ref.getWidthFactor() * (float) rackHeight), unitHeight);
        panels.push_back (std::move (panel));
        return ref;
    }

    void show (const juce::String& caption, juce::Component& panel, int waitMs = 150)
    {
        settle (waitMs);
        // Twice the editor's size where the cell allows.
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 2.0f);
        sheet.addDrawing (caption, [image] (juce::Graphics& g, juce::Rectangle<int> area)
        { g.drawImageWithin (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::RectanglePlacement::centred); });
    }

    /** On, off, then minimised at the rack's minimised width. */
    void showStates (const juce::String& name, FX_UnitPanelBase& panel)
    {
        show (name + " on", panel, 350);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        show (name + " off", panel);
        panel.powerButton.setToggleState (true, juce::sendNotification);
        settle();
    }

    std::vector<std::unique_ptr<FX_UnitPanelBase>> panels;
};
} // namespace

void fillTimeFxPanels (GallerySheet& sheet)
{
    Page page { sheet };
    page.host.setSize (1160, 760);

    auto& env = page.add<FX_TrigEnvPnl> (41);
    page.showStates ("ENVTRIG", env);
    env.knobs[0].valueSlider.setValue (0.3);
    env.shapeSlider.setValue (0.1);
    env.unitTree.setProperty (env.head + "c1", 1.0, nullptr);
    env.unitTree.setProperty (env.head + "c2", 0.6, nullptr);
    page.show ("ENVTRIG attack 0.3, shape 0.1, attack modulated", env);
    env.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 3);
    page.show ("ENVTRIG on CTRL SEQ track 3: times 0 .. 100", env);

    auto& repeat = page.add<FX_RepeatPnl> (40);
    page.showStates ("REPEAT", repeat);
    repeat.syncButton.triggerClick();
    repeat.clockTypeButton.getButton (1).triggerClick();
    page.show ("REPEAT synced, triplet", repeat, 350);

    auto& reverse = page.add<FX_ReversePnl> (39);
    page.showStates ("REVERSE", reverse);
    reverse.activateButton.setToggleState (true, juce::sendNotification);
    reverse.unitTree.setProperty (reverse.head + "m0", 0.2, nullptr);
    page.show ("REVERSE activated, pan left", reverse);

    auto& tape = page.add<FX_TapeStopPnl> (38);
    page.showStates ("TAPE STOP", tape);
    tape.syncButton.triggerClick();
    tape.clockTypeButton.getButton (2).triggerClick();
    page.show ("TAPE STOP synced, dotted", tape, 350);
    tape.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 5);
    page.show ("TAPE STOP on CTRL SEQ track 5", tape);

    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &env, &tape })
    {
        panel->minimizeButton.setToggleState (true, juce::sendNotification);
        panel->setBounds (0, 0, (int) (0.132f * (float) rackHeight), unitHeight);
        page.show (panel->titleLabel.getText() + " minimised", *panel);
    }
}
