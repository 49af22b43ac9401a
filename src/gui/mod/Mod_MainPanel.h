#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/laf/QoCLAF_Scrollbar.h"
#include "gui/mod/Mod_CenterContent.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/rack/QoRackPanelBase.h"

/** The frame of the modulation rack: the side strip ("MOD", rack power, rack menu) and a viewport
    scrolling the rack content horizontally. It lays the content's strip of insert slots and
    units out and keeps the scroll position as a fraction in "viewposfactorx" of "modmain",
    restored after every layout. It answers the side strip's rack requests for its content.
    [message thread] */
class Mod_MainPanel : public QoRackPanelBase,
                      public juce::MultiTimer,
                      public juce::ScrollBar::Listener,
                      public QoRackContext
{
public:
    enum TimerId { viewPosTimer = 0 };
    static constexpr int viewPosIntervalMs = 1000;
    static constexpr int viewPosStartDelayMs = 2000;
    static inline const juce::Identifier viewPosId { "viewposfactorx" };

    Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree modTree, ModDataHandler&, QoParamAttacher&);
    ~Mod_MainPanel() override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    /** Stores the view position / content width in "viewposfactorx", without undo. */
    void updateViewPosFactor() override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void timerCallback (int timerId) override;

    // QoRackContext, for the side strip: the content answers.
    bool isModulationRack() const override { return true; }
    std::vector<QoRackUnitPanelBase*> getUnitPanels() override { return centerContent.getUnitPanels(); }
    std::vector<int> getPresentUnitIds() override { return centerContent.getPresentUnitIds(); }
    void addModule (int id, int index) override { centerContent.addModule (id, index); }
    void deleteAll() override { centerContent.deleteAll(); }
    void rackPwrStateChanged() override { centerContent.checkRackPwrState(); }
    void unitsMinimisedChanged() override { centerContent.unitsMinimisedChanged(); }

    Mod_CenterContent& getContent() noexcept { return centerContent; }
    MyViewport& getViewport() noexcept { return viewport; }
    ParentRackSidePanel& getSidePanel() noexcept { return sidePanel; }

private:
    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollbarLaf;
    juce::Rectangle<int> viewArea;
    MyViewport viewport;
    Mod_CenterContent centerContent;
    ParentRackSidePanel sidePanel;
    juce::ValueTree modTree;
    QoDelayedCall viewPosStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MainPanel)
};
