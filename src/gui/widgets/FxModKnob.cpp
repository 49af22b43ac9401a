/*
 * Drives one modulation slot: sourceSlider holds the source number, 0 for none, and depthKnob the
 * amount. setAttachment binds both to tree properties, and link later joins the slot to the
 * editor's shared display, hover and rack values, which needs a parent chain leading to an editor.
 * Menu picks, drops, resets and rack checks write sourceSlider, whose Value then calls
 * valueChanged to refresh the colours here and the properties of the surrounding
 * QoModulatableKnob. Timers retry the link and blink the indicator while the slot's source is
 * hovered.
 */
#include "gui/widgets/FxModKnob.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/laf/QoLafProperties.h"
#include "gui/widgets/QoModulatableKnob.h"
#include "processor/PluginProcessor.h"

namespace
{
// Built once, because making an Identifier from text means a lookup in JUCE's string pool.
const juce::Identifier modsrcKey (QoLafProps::modsrc);
const juce::Identifier polindexKey (QoLafProps::polindex);
const juce::Identifier indicatorKey (QoLafProps::indicator);

/** Whether source s (1 .. 56) swings both ways, from the modulation data model's switches for
    the units that have one. */
int polarityOf (int s, const ModDataHandler& model)
{
    auto flag = [] (bool bipolar) { return bipolar ? 1 : 0; };

    // Source numbers start at 1 and each range is rebased to its own array, so source 10 reads
    // rnd[1].
    if (s >= 1 && s <= 8)   return flag (model.lfo[(size_t) (s - 1)].bipolar);
    if (s >= 9 && s <= 12)  return flag (model.rnd[(size_t) (s - 9)].bipolar);
    if (s >= 17 && s <= 24) return 1;
    if (s >= 25 && s <= 28) return flag (model.stepSeq[(size_t) (s - 25)].bipolar);
    if (s >= 29 && s <= 32) return flag (model.shapers[(size_t) (s - 29)].bipolar);
    if (s >= 33 && s <= 40) return 1;
    if (s >= 41 && s <= 48) return flag (model.macros[(size_t) (s - 41)].bipolar);
    if (s >= 53 && s <= 56) return 1;
    // Reached by 13 .. 16 and 49 .. 52, which count as one-way.
    return 0;
}

/** Whether source s is still offered by the rack: its unit is in the rack order and, for a
    macro knob, its unit shows that many knobs. */
bool isSourceInRack (int s, const std::vector<ModId>& rack, const ModDataHandler& model)
{
    auto contains = [&rack] (int unit) { return std::find (rack.begin(), rack.end(), unit) != rack.end(); };

    // Two consecutive sources share a unit here: 17 and 18 belong to unit 16, and 20 gives 16 + 3
    // / 2 = 17.
    if (s >= 17 && s <= 24) return contains (16 + (s - 17) / 2);
    if (s >= 33 && s <= 40) return contains (32 + (s - 33) / 2);
    // The knob's zero-based position is compared with the count held by the first macro of its
    // group of four: source 43 needs macros[0].shownCount to be at least 2.
    if (s >= 41 && s <= 44) return contains (40) && model.macros[0].shownCount >= s - 41;
    if (s >= 45 && s <= 48) return contains (41) && model.macros[4].shownCount >= s - 45;
    // The remaining sources map one to one, source 5 to unit 4.
    return contains (s - 1);
}
} // namespace

//==============================================================================
FxModKnob::PopupSlider::PopupSlider (FxModKnob& ownerSlot) : owner (ownerSlot) {}

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    // A menu press never reaches juce::Slider, so it does not begin a value drag.
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        owner.showAssignMenu();
    else
        juce::Slider::mouseDown (e);
}

// On this knob's -1 .. 1 range a proposed 0.498 becomes 0.5, half the positive depth; there is no
// snap at 0.
double FxModKnob::PopupSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    // Open at both ends, in the precision the bounds were chosen in.
    if (attemptedValue > (double) 0.495f && attemptedValue < (double) 0.505f)
        return 0.5;
    return attemptedValue;
}

//==============================================================================
FxModKnob::FxModKnob()
{
    addAndMakeVisible (depthKnob);
    depthKnob.setName ("Mod");
    depthKnob.setTooltip ("Modulation of this parameter. Right click to assign a modulation source. Left click to adjust amount.");
    depthKnob.setLookAndFeel (&knobLookAndFeel.get());
    depthKnob.getProperties().set ("popupfontsize", (double) 0.9f);
    depthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    depthKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    depthKnob.setRotaryParameters (1.05f * juce::MathConstants<float>::pi, 2.95f * juce::MathConstants<float>::pi, true);
    depthKnob.setColour (juce::Slider::trackColourId, juce::Colours::skyblue);
    depthKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff999999));
    depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));
    depthKnob.setTextValueSuffix ({});
    depthKnob.onValueChange = [this] { pushDepthToParent(); };

    updateModTargetDisp();

    // The editor is looked up through the parents, which do not exist yet during construction,
    // hence the delayed attempt. It does nothing if the slot is not attached by then;
    // setAttachment starts its own timer for that case.
    linkCall.start (linkAfterShowMs, [this]
    {
        if (isShowing() && attached && ! linked)
            link();
    });

    addAndMakeVisible (dropFrame);
    dropFrame.setFill (juce::Colours::white);
    dropFrame.setVisible (false);
}

FxModKnob::~FxModKnob()
{
    // The knob does not own its look, so it lets go of it before the shared object can be
    // released.
    depthKnob.setLookAndFeel (nullptr);
    stopTimer (blinkTimer);
    stopTimer (linkTimer);
    sourceSlider.getValueObject().removeListener (this);
    for (auto* value : { &modDisplayValue, &hoverModValue, &modRackValue })
        value->removeListener (this);
}

void FxModKnob::setAttachment (juce::ValueTree tree, QoParamAttacher& attacher, juce::String sourceId, juce::String depthId)
{
    // The source moves in whole steps from 0 to numModSources - 1, the depth continuously from -1
    // to 1, and both default to 0.
    attacher.attachToSlider (tree, sourceId, 0.0f,
                             juce::NormalisableRange<double> (0.0, (double) (attacher.numModSources - 1), 1.0, 1.0), sourceSlider);
    attacher.attachToSlider (tree, depthId, 0.0f, juce::NormalisableRange<double> (-1.0, 1.0, 0.0, 1.0), depthKnob);
    sourceSlider.getValueObject().addListener (this);
    // Called directly because adding a listener does not report the value already present.
    updateModTargetDisp();
    startTimer (linkTimer, linkAfterBindMs);
    pushDepthToParent();
    attached = true;
}

void FxModKnob::setListenerIfNotYet()
{
    if (attached && ! linked)
        link();
}

bool FxModKnob::link()
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr)
        return false;

    // The values are redirected before listeners are added, since referTo notifies existing
    // listeners and would run valueChanged halfway through linking. Returning early above leaves
    // linked false, so a later timer or enablement change can try again.
    modDisplayValue.referTo (editor->getModDisplayValue());
    hoverModValue.referTo (editor->getModHoverValue());
    modRackValue.referTo (editor->getModRackValue());
    for (auto* value : { &modDisplayValue, &hoverModValue, &modRackValue })
        value->addListener (this);

    linked = true;
    updateModTargetDisp();
    return true;
}

void FxModKnob::setFontSizeFactor (float factor)
{
    depthKnob.getProperties().set (QoLafProps::fontsize, (double) factor);
}

int FxModKnob::getSource() const
{
    return (int) sourceSlider.getValue();
}

void FxModKnob::updateModTargetDisp()
{
    const auto s = getSource();

    // Source 1 uses srcIds[0], and a number past the table is held at its last entry.
    depthKnob.getProperties().set (modsrcKey, s >= 1 ? sourceNames->srcIds[(size_t) juce::jmin (s - 1, ModSrcHandler::numSrcIds - 1)]
                                                     : juce::String ("-"));
    depthKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    auto colour = theme->sourceTypeColour (s);
    if (s >= 17 && s <= 24)
        colour = colour.darker (0.1f); // the XY pads' outputs

    if (s == 0)
    {
        depthKnob.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
        depthKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0x00000000));
        depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, bgColour);
        depthKnob.setMouseCursor (juce::MouseCursor());
        // An unassigned slot keeps no depth: clearing the source also resets the amount, and a
        // changed amount reaches the parent through onValueChange.
        depthKnob.setValue (0.0, juce::sendNotification);
    }
    else if (s <= lastModSource)
    {
        // A source beyond lastModSource skips both branches and keeps the previous slider colours.
        depthKnob.setColour (juce::Slider::trackColourId, colour);
        depthKnob.setColour (juce::Slider::textBoxTextColourId, colour.brighter (0.35f));
        depthKnob.setColour (juce::Slider::textBoxBackgroundColourId, textBgColour);
    }

    // Stays 0 without an editor, because the switches live in its processor; this is why link
    // refreshes the display once it succeeds.
    int polarity = 0;
    if (auto* editor = QoGuiContext::findEditor (*this); editor != nullptr && s >= 1)
    {
        polarity = polarityOf (s, editor->getEditorProcessor().modDataHandler);
        depthKnob.getProperties().set (polindexKey, polarity);
    }

    if (auto* knob = findParentComponentOfClass<QoModulatableKnob>())
    {
        auto& knobProperties = knob->valueSlider.getProperties();
        // The parent's property keys count slots from 1, while slotIndex starts at 0. Setting
        // properties does not redraw anything, hence the explicit repaint.
        knobProperties.set (QoLafProps::modTrackColourKey (slotIndex + 1), juce::String::toHexString ((int) colour.getARGB()));
        knobProperties.set (QoLafProps::polIndexKey (slotIndex + 1), polarity);
        knob->repaint();
    }

    depthKnob.repaint();
}

void FxModKnob::pushDepthToParent()
{
    if (auto* knob = findParentComponentOfClass<QoModulatableKnob>())
        knob->setModValProp (slotIndex, depthKnob.getValue());
}

void FxModKnob::showAssignMenu()
{
    if (! isEnabled())
        return;

    auto* mainPanel = findParentComponentOfClass<QoMainPanelContext>();
    if (mainPanel == nullptr || QoGuiContext::findEditor (*this) == nullptr)
        return;

    auto menu = mainPanel->getAssignMenu();
    menu.setLookAndFeel (&menuLookAndFeel.get());
    auto& panel = mainPanel->getMainPanelComponent();
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) panel.getWidth() * 0.11f))
                             .withStandardItemHeight ((int) ((float) panel.getHeight() * 0.033f))
                             .withMaximumNumColumns (8)
                             .withParentComponent (&panel)
                             .withTargetScreenArea (QoGuiContext::pointerArea())
                             .withTargetComponent (&depthKnob);

    // The menu returns at once and answers later, when this slot may already have been deleted.
    juce::Component::SafePointer<FxModKnob> self (this);
    menu.showMenuAsync (options, [self] (int result)
    {
        if (self != nullptr)
            self->assignMenuResult (result);
    });
}

void FxModKnob::assignMenuResult (int result)
{
    // JUCE reports 0 for a dismissed menu, so item ids are one above the source number: id 1
    // selects source 0 and clears the slot, id 6 selects source 5.
    if (result != 0)
        sourceSlider.setValue ((double) (result - 1), juce::sendNotification);
}

void FxModKnob::resetAssignment()
{
    depthKnob.setValue (0.0, juce::sendNotification);
    sourceSlider.setValue (0.0, juce::sendNotification);
}

void FxModKnob::checkRack (QoEditorContext& editor)
{
    const auto s = getSource();
    auto& processor = editor.getEditorProcessor();

    // Clears the assignment when its unit has left the rack; the depth follows when valueChanged
    // sees source 0.
    if (s >= 1 && ! isSourceInRack (s, processor.modRackOrder, processor.modDataHandler))
        sourceSlider.setValue (0.0, juce::sendNotification);
}

//==============================================================================
int FxModKnob::sourceIndexOf (const SourceDetails& details) const
{
    // The drag description has to be a source name; anything else gives -1, which the callers
    // treat as not a source.
    return sourceNames->srcNames.indexOf (details.description.toString());
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && sourceIndexOf (details) >= 0 && QoGuiContext::isFromSameEditor (details, *this);
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    if (sourceIndexOf (details) >= 0)
        dropFrame.setVisible (true);
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (sourceIndexOf (details) >= 0)
        depthKnob.setColour (juce::Slider::backgroundColourId, bgColour);
    dropFrame.setVisible (false);
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const auto index = sourceIndexOf (details);
    if (index < 0 || ! QoGuiContext::isFromSameEditor (details, *this))
        return;

    sourceSlider.getValueObject().addListener (this); // a Value holds each listener once
    // Names are indexed from 0 and sources from 1, so the name at index 4 assigns source 5.
    sourceSlider.setValue ((double) (index + 1), juce::sendNotification);
    // Value listeners are called asynchronously, so this shows the new source without waiting for
    // valueChanged.
    updateModTargetDisp();
    dropFrame.setVisible (false);
}

bool FxModKnob::shouldDrawDragImageWhenOver()
{
    return true;
}

//==============================================================================
void FxModKnob::valueChanged (juce::Value& value)
{
    // JUCE passes the listener a temporary Value, so the sender is recognised by the source it
    // shares, not by its address.
    if (value.refersToSameSourceAs (sourceSlider.getValueObject()))
    {
        updateModTargetDisp();
        pushDepthToParent();
    }
    else if (value.refersToSameSourceAs (modDisplayValue))
    {
        updateModTargetDisp();
    }
    else if (value.refersToSameSourceAs (hoverModValue))
    {
        if (! isEnabled())
            return;

        const auto s = getSource();
        if (s < 1)
        {
            stopTimer (blinkTimer);
            return;
        }

        // The hover value is a zero-based source index: 4 matches source 5, and a negative number
        // matches nothing.
        const auto hovered = value.toString().getIntValue();
        if (hovered >= 0 && hovered + 1 == s)
        {
            startTimer (blinkTimer, blinkStartMs);
            return;
        }

        stopTimer (blinkTimer);
        // A blink stopped halfway can leave the indicator lit, so it is switched off and redrawn.
        if (QoLafProps::readFlag (depthKnob, indicatorKey, 1) == 1)
        {
            depthKnob.getProperties().set (indicatorKey, 0);
            depthKnob.repaint();
        }
    }
    else if (value.refersToSameSourceAs (modRackValue))
    {
        if (auto* editor = QoGuiContext::findEditor (*this))
            checkRack (*editor);
    }
}

void FxModKnob::timerCallback (int timerId)
{
    // Makes every timer a one-shot; the blink restarts itself below, so its first delay can differ
    // from its period.
    stopTimer (timerId);

    if (timerId == blinkTimer)
    {
        startTimer (blinkTimer, blinkPeriodMs);
        // Flips the flag between 0 and 1 on each tick.
        depthKnob.getProperties().set (indicatorKey, 1 - QoLafProps::readFlag (depthKnob, indicatorKey, 0));
        depthKnob.repaint();
    }
    else if (timerId == linkTimer)
    {
        setListenerIfNotYet();
    }
}

void FxModKnob::resized()
{
    depthKnob.setBounds (1, 1, juce::jmax (getWidth(), 2) - 2, juce::jmax (getHeight(), 2) - 2);

    juce::Path frame;
    // The half-pixel inset makes the 1-pixel stroke fall on whole pixels, covering 0 .. 1 at the
    // left and top edges.
    frame.addRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0), 2.0f);
    juce::Path outline;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, frame);
    dropFrame.setPath (outline);
    dropFrame.setVisible (false);

    // A resize ends any blinking and, when on screen, schedules another link attempt;
    // setListenerIfNotYet ignores it if already linked.
    stopTimer (blinkTimer);
    if (isShowing())
        startTimer (linkTimer, linkAfterShowMs);
}

void FxModKnob::enablementChanged()
{
    if (attached && ! linked)
        link(); // refreshes the display when it finds the editor
    else
        updateModTargetDisp();

    // While disabled, the slider lets clicks fall through to the components behind it.
    depthKnob.setInterceptsMouseClicks (isEnabled(), isEnabled());
}
