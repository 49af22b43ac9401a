#pragma once

#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/buttons/QoCLAF_SyncButton.h"
#include "gui/widgets/ClockTypeButton.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The rate of a tempo-following unit: a sync toggle, the clock-type selector and two number-box
    knobs sharing one place, the synced rate (a note division, shown while synced) and the free
    rate (Hz, shown otherwise), both editing the same modulation slots. [message thread] */
class RateCtrlPanel : public QoGuiBase,
                      public juce::Value::Listener,
                      public juce::MultiTimer
{
public:
    static constexpr int suffixTimer = 0;
    static constexpr int suffixDelayMs = 150;
    static const std::array<const char*, 14> divisionNames;

    explicit RateCtrlPanel (juce::Colour unitColour);
    ~RateCtrlPanel() override;

    /** Binds sync (head + "h0"), clock type ("i0"), division ("j0") and free rate ("k0") with the
        slots of both knobs under head + "k". freeMaxHz is the top of the free range, for its text. */
    void prepareParams (juce::ValueTree tree, QoParamAttacher&, juce::String head, bool syncDefault, int divisionDefault,
                        float freeMaxHz, float freeDefault);

    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    void resized() override;

    /** The division text for a knob value, suffixed "T" or "D" by the selector's clock type. */
    juce::String divisionText (double value) const;
    /** The division at trunc(value) held to 0..13, followed by "T" for clock type 1, "D" for 2. */
    static juce::String divisionText (double value, int clockType);
    /** The free-rate text for normalised value v with the top at maxHz. */
    static juce::String hzText (double v, float maxHz);

    ClockTypeButton clockTypeButton;
    juce::TextButton syncButton;
    QoModulatableKnob syncRateKnob, freeRateKnob;

private:
    void setUpKnob (QoModulatableKnob&, const juce::String& name, juce::Colour unitColour);

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::Value clockTypeValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateCtrlPanel)
};
