#pragma once

// What the gallery pages of the FX unit panels share: a page of panels bound to one rack tree as
// in the editor, each snapshotted on, off and in the states a page chooses.

#include "GallerySheet.h"

#include "gui/fx/FX_UnitPanelBase.h"
#include "model/fx/FxDataHandler.h"

#include <memory>
#include <vector>

namespace GalleryFxUnits
{
/** The rack's content height in the editor: a unit is its width factor times this wide. */
constexpr int rackHeight = 200;
constexpr int unitHeight = 188;

inline void settle (int ms = 150)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

struct Page
{
    explicit Page (GallerySheet& sheetToFill) : sheet (sheetToFill) {}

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
