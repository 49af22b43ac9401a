#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_PopupMenus.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

/** The strip at the left of a rack: rack power, the rack's name written upwards and the rack
    menu ("Minimize All", "Unminimize All", "Delete All"). Acts on the rack around it.
    [message thread] */
class ParentRackSidePanel : public QoGuiBase,
                            public juce::Value::Listener
{
public:
    enum MenuId { minimizeAllId = 1000, unminimizeAllId = 1001, deleteAllId = 1002 };
    static constexpr int firstSyncDelayMs = 800;

    ParentRackSidePanel();
    ~ParentRackSidePanel() override;

    /** Binds the power to powerProperty of rackTree (created as 1 without undo when missing) and
        applies it to the rack a little later, once the rack is built. */
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&, juce::String powerProperty);

    /** The rack menu. */
    juce::PopupMenu getRackMenu();
    /** Acts on a chosen rack-menu id (0: dismissed). */
    void rackMenuResult (int id);

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override {}

    juce::TextButton powerButton, menuButton;
    juce::Label rackLabel;

private:
    void setUpIconButton (juce::TextButton&, const juce::String& icon, const juce::String& tooltip);
    void syncRackPower();
    void openRackMenu();

    juce::SharedResourcePointer<QoCLAF_VerticalLabel> labelLaf;
    juce::SharedResourcePointer<QoCLAF_PopupMenu> menuLaf;
    juce::SharedResourcePointer<QoCLAF_SvgButton> buttonLaf;
    juce::DrawablePath separator;
    QoDelayedCall firstSync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParentRackSidePanel)
};
