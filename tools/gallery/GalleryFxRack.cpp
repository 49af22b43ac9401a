// Gallery page of the FX rack frame: the rack view with units (one minimised) on and off, the
// main filter's rack unit and a not-yet-written unit in their states, and a modulated number-box
// knob as the FX panels will show their values.

#include "GalleryFamilies.h"

#include "gui/fx/FX_MainFilterPanel.h"
#include "gui/fx/FX_MainPanel.h"
#include "gui/fx/FxValueText.h"
#include "gui/widgets/QoModulatableKnob.h"
#include "processor/PluginProcessor.h"

namespace
{
/** The editor as the rack sees it: a processor and the wake values. */
class GalleryEditorStandIn : public juce::Component,
                             public QoEditorContext
{
public:
    GalleryEditorStandIn() { setSize (1160, 760); }

    juce::Component& getEditorComponent() override { return *this; }
    QOVorbel4AudioProcessor& getEditorProcessor() override { return processor; }
    // The four getters hand out separate elements of one array, so a change to one value does not
    // reach listeners of another.
    juce::Value& getModDisplayValue() override { return values[0]; }
    juce::Value& getModHoverValue() override { return values[1]; }
    juce::Value& getModRackValue() override { return values[2]; }
    juce::Value& getTrackHoverValue() override { return values[3]; }
    // Messages are dropped, so no window can interrupt the drawing of the page.
    void showMessageWndw (juce::String, juce::String) override {}

    QOVorbel4AudioProcessor processor;
    std::array<juce::Value, 4> values;
};

/** The image fitted into its cell, enlarged or reduced. */
GallerySheet::Drawing fittedRackImage (juce::Image image)
{
    // Without a reduce-only flag the placement enlarges small snapshots too, keeping their
    // proportions. The captured Image is a counted handle, so copying the lambda does not copy
    // pixels.
    return [image] (juce::Graphics& g, juce::Rectangle<int> area)
    { g.drawImageWithin (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::RectanglePlacement::centred); };
}

juce::Image rackSnapshot (juce::Component& component)
{
    // The picture is rendered at once. That lets the page go on changing the same component
    // without altering pictures already taken.
    return component.createComponentSnapshot (component.getLocalBounds());
}

// Runs the message loop for 150 ms, so that posted updates and timers take effect before a
// snapshot. Changes made through parameters or buttons are followed by this call where the picture
// depends on such updates.
void settleRack()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
}
} // namespace

void fillFxRack (GallerySheet& sheet)
{
    // The rack holds on to the processor, the attacher and the undo manager, so it is declared
    // after them and destroyed before them.
    GalleryEditorStandIn editor;
    juce::UndoManager undo;
    QoParamAttacher attacher (64, &undo);
    auto& processor = editor.processor;
    // Set before the rack is made, so its first rebuild finds the four units named in the first
    // caption.
    processor.fxmain.setProperty ("F_Z0_b0", "FX:10 320 21 160", nullptr);
    FX_MainPanel rack (processor.apvts, processor.fxmain, processor.fxDataHandler, attacher);
    editor.addAndMakeVisible (rack);
    rack.setBounds (0, 0, 1145, 178);

    // The rack builds its units once, a little after it is made, and applies its power then.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (FX_CenterContent::firstRebuildDelayMs
                                                             + ParentRackSidePanel::firstSyncDelayMs);
    auto& content = rack.getContent();
    sheet.addDrawing ("rack: M-FILTER, reverb, delay minimised, biquad", fittedRackImage (rackSnapshot (rack)));

    auto& power = rack.getSidePanel().powerButton;
    power.setToggleState (false, juce::sendNotification);
    // Called directly after the toggle, so the units follow the power state before the snapshot on
    // the next line.
    rack.rackPwrStateChanged();
    sheet.addDrawing ("rack switched off: units disabled, no insert slots", fittedRackImage (rackSnapshot (rack)));
    power.setToggleState (true, juce::sendNotification);
    rack.rackPwrStateChanged();

    // findPanel is dereferenced without a check, so both units must be in the order property above
    // and the rack's first rebuild must have run.
    auto& filter = *content.findPanel (0);
    auto& reverb = *content.findPanel (31);
    // The lambda is called on the spot: it changes the type, waits and takes the snapshot, and its
    // result is the drawing passed on. Capturing by reference is therefore fine.
    sheet.addDrawing ("M-FILTER unit on, Formant", [&processor, &filter]
    {
        auto& type = *processor.apvts.getParameter ("A0_e0");
        // The host call expects a value from 0 to 1, so the type index is converted first. Index 4
        // is Formant, counting from zero as in the name list of the filter section page.
        type.setValueNotifyingHost (type.convertTo0to1 (4.0f));
        settleRack();
        return fittedRackImage (rackSnapshot (filter));
    }());

    auto& filterPower = *processor.apvts.getParameter ("A0_a0");
    filterPower.setValueNotifyingHost (0.0f);
    settleRack();
    sheet.addDrawing ("M-FILTER unit off", fittedRackImage (rackSnapshot (filter)));
    // No wait is needed here, since the settleRack() after the next change also delivers this one.
    filterPower.setValueNotifyingHost (1.0f);

    reverb.powerButton.setToggleState (false, juce::sendNotification);
    settleRack();
    sheet.addDrawing ("unit without its panel yet, off", fittedRackImage (rackSnapshot (reverb)));
    reverb.powerButton.setToggleState (true, juce::sendNotification);
    sheet.addDrawing ("unit without its panel yet, on", fittedRackImage (rackSnapshot (reverb)));

    filter.minimizeButton.setToggleState (true, juce::sendNotification);
    settleRack();
    sheet.addDrawing ("M-FILTER minimised", fittedRackImage (rackSnapshot (filter)));
    // The filter unit is still minimised, so this picture shows how the rack closes up around it.
    sheet.addDrawing ("rack with M-FILTER minimised", fittedRackImage (rackSnapshot (rack)));

    // A modulated value in the number-box form the FX panels give their knobs.
    juce::ValueTree unit ("F_D0_");
    // Both properties extend the prefix "F_D0_c" given to prepareParams, and they are in the tree
    // before that call so the knob finds its assignment there.
    unit.setProperty ("F_D0_c1", 1.0, nullptr);
    unit.setProperty ("F_D0_c2", 0.6, nullptr);
    auto knob = std::make_unique<QoModulatableKnob>();
    knob->isNumberBox = true;
    knob->valueSlider.setLookAndFeel (&knob->numboxLookAndFeel.get());
    knob->valueSlider.getProperties().set ("fontsize", 0.55);
    knob->valueSlider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff292929));
    knob->valueSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
    // The alpha byte 0x1a is 26 of 255, so this colour covers at about 10 percent.
    knob->valueSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0x1abfbfbf));
    knob->prepareParams (unit, attacher, "F_D0_c", 0.4f, { 0.0, 1.0 }, {});
    knob->valueSlider.textFromValueFunction = [] (double v) { return FxValueText::percentHalfEven (v); };
    knob->setBgColor (juce::Colour (0xff4e4e4e));
    knob->setBounds (0, 0, 70, 60);
    editor.addAndMakeVisible (*knob);
    settleRack();
    sheet.addDrawing ("number-box knob, LFO1 on slot A", fittedRackImage (rackSnapshot (*knob)));
    // The slider keeps a plain pointer to a look-and-feel owned by the same knob. It is cleared
    // before the knob is destroyed, because JUCE asserts when a look-and-feel goes away while
    // still in use, and after the snapshot, which needs it.
    knob->valueSlider.setLookAndFeel (nullptr);
}
