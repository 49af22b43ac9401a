#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"

#include <functional>
#include <vector>

/** A centred row of the modulators' icon switches ("Bi", "Phi", "Lin" ...), each bound to an
    on/off property of the unit tree (off by default, with undo). [message thread] */
class ModSwitchRow : public QoGuiBase,
                     public juce::Value::Listener
{
public:
    struct Row
    {
        const char* caption;   ///< also selects the icon
        const char* tooltip;
        const char* suffix;    ///< the property is head + suffix
    };

    /** Buttons widthShare of the inner width wide, gapShare apart. */
    ModSwitchRow (std::vector<Row>, float widthShare, float gapShare);
    ~ModSwitchRow() override;

    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    juce::TextButton& button (int i) noexcept { return *buttons[i]; }
    bool isOn (int i) const noexcept { return buttons[i]->getToggleState(); }

    void resized() override;
    void valueChanged (juce::Value&) override;

    /** Called with the index of a switch whose state changed (after the tree and data model). */
    std::function<void (int)> onToggle;

    /** The look of one switch: the shared icon look-and-feel, outline and the four colours. */
    static void initSwitch (juce::TextButton&, const juce::String& caption, const juce::String& tooltip,
                            juce::LookAndFeel&, const QoVorbel4_ColorTheme&);

private:
    const std::vector<Row> rows;
    const float widthShare, gapShare;
    juce::SharedResourcePointer<QoCLAF_LfoButton> buttonLaf;
    juce::OwnedArray<juce::TextButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSwitchRow)
};
