#pragma once

#include "gui/widgets/QoSelectorButtons.h"

/** A selector that follows its bound property on the next message-loop turn instead of after a
    quiet time: every button is set from the value (none lit for a value outside the row, −1
    ignored). Its index slider is named "Waveform". [message thread] */
class QoAsyncSelector : public QoSelectorButtons,
                        public juce::AsyncUpdater
{
public:
    ~QoAsyncSelector() override;

    void valueChanged (juce::Value&) override;
    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;

    /** Binds the index to tree property id (0 when missing) over 0 .. maximum. */
    void prepareParams (juce::ValueTree, QoParamAttacher&, juce::String id);

protected:
    QoAsyncSelector (const juce::StringArray& captions, const juce::String& tooltip, double maximum);

    /** The buttons followed a new value. */
    virtual void followed() {}

private:
    const double maximum;
};
