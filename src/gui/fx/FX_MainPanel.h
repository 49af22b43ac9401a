#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/fx/FX_CenterContent.h"
#include "gui/laf/QoCLAF_Scrollbar.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/rack/QoRackPanelBase.h"

/** The editor's FX rack: the side strip ("FX", rack power, rack menu) and a viewport scrolling
    the rack content horizontally. It lays the content's units and insert slots out in one row
    whose unit widths follow the content height, keeps the scroll position in "viewposfactorx" of
    the FX state tree as a share of the content width, and switches the units and the editor's
    filter section with the rack power. [message thread] */
class FX_MainPanel : public QoRackPanelBase,
                     public juce::MultiTimer,
                     public juce::ScrollBar::Listener,
                     public QoRackContext
{
public:
    enum TimerId { scrollWatchTimer = 0 };

    static constexpr int scrollWatchDelayMs = 2000;
    static constexpr int scrollWatchPeriodMs = 1000;

    FX_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, FxDataHandler&, QoParamAttacher&);
    ~FX_MainPanel() override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    /** Stores the view position as a share of the content width. */
    void updateViewPosFactor() override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void timerCallback (int timerId) override;

    /** Scrolls so that the unit of fxId is visible, keeping twice the insert slot width of room. */
    void bringUnitIntoView (int fxId);
    /** The side panel's power toggle, bound to "F_Z0_a0". */
    bool isRackOn() const { return sidePanel.powerButton.getToggleState(); }

    // QoRackContext: the side panel's requests; the content answers the rest.
    bool isModulationRack() const override { return false; }
    std::vector<QoRackUnitPanelBase*> getUnitPanels() override { return content.getUnitPanels(); }
    std::vector<int> getPresentUnitIds() override { return content.getPresentUnitIds(); }
    void addModule (int fxId, int index) override { content.addModule (fxId, index); }
    void deleteAll() override { content.deleteAll(); }
    /** Applies the rack power to the units, the insert slots and the editor's filter section. */
    void rackPwrStateChanged() override;
    void unitsMinimisedChanged() override { content.unitsMinimisedChanged(); }

    FX_CenterContent& getContent() noexcept { return content; }
    MyViewport& getViewport() noexcept { return viewport; }
    ParentRackSidePanel& getSidePanel() noexcept { return sidePanel; }
    juce::Rectangle<int> getViewArea() const noexcept { return viewArea; }

private:
    /** The stored share, 0 when missing or not a number. */
    double storedViewPosFactor() const;

    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollBarLaf;
    QoParamAttacher& attacher;
    juce::Rectangle<int> viewArea;
    MyViewport viewport;
    FX_CenterContent content;
    ParentRackSidePanel sidePanel;
    juce::ValueTree rackTree;
    const juce::Identifier viewPosId { "viewposfactorx" };
    QoDelayedCall startScrollWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainPanel)
};
