#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <functional>
#include <vector>

/** The labelled number-box knobs of a modulator unit, built from rows of data: each row is one
    modulatable value of the unit tree (letter + "0" the value, + "1".."4" its assignments) with
    its caption, tooltip, default and value text. The unit panels' knob blocks derive from it and
    add their own layout. [message thread] */
class ModKnobBlock : public QoGuiBase,
                     public juce::Value::Listener
{
public:
    using ValueText = juce::String (*) (double);

    struct Row
    {
        const char* letter;
        const char* caption;
        const char* tooltip;
        float defaultValue;
        ValueText text;
        bool bipolar = false;  ///< drawn as a bar from the centre
        bool redraws = false;  ///< a change calls onShapeChange
    };

    /** How the block's captions and knobs look. */
    struct Look
    {
        juce::Colour accent;            ///< the unit's theme colour, for the value box thumb
        float captionFontSize;
        const char* captionFontFace;
        juce::Justification captionJustification = juce::Justification::centredLeft;
        bool captionsWithoutBackground = false;
        float valueFontSize;
        int numSlots = 1;               ///< 1: the slot beside the value box; 2: two slots under it
        juce::MouseCursor::StandardCursorType cursor = juce::MouseCursor::UpDownResizeCursor;
    };

    ModKnobBlock (std::vector<Row>, const Look&);
    ~ModKnobBlock() override;

    /** Binds every row under head in unitTree, with undo. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    /** The suffixes of every row's modulation slots ("l1", "l2" ...), for the preset exclusions. */
    std::vector<juce::String> slotSuffixes() const;

    int numRows() const noexcept { return (int) rows.size(); }
    QoModulatableKnob& knob (int i) noexcept { return *knobs[i]; }
    juce::Label& caption (int i) noexcept { return *captions[i]; }
    const Row& row (int i) const noexcept { return rows[(size_t) i]; }

    void valueChanged (juce::Value&) override;

    /** Called when a row flagged `redraws` changes. */
    std::function<void()> onShapeChange;

protected:
    /** Lays the rows out as one column: each cell a caption over its knob; cells cellShare of the
        height, gaps gapShare, centred vertically, the left inset 4 % of the width (1 to 8 px). */
    void layOutColumn (float cellShare, float gapShare);

private:
    const std::vector<Row> rows;
    juce::SharedResourcePointer<QoCLAF_Label> captionLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> captionNoBgLaf;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLaf;
    juce::OwnedArray<juce::Label> captions;
    juce::OwnedArray<QoModulatableKnob> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModKnobBlock)
};

/** The value texts of the modulator knobs; v is the knob value 0..1. */
namespace ModValueText
{
/** ⌊100 v⌋ "%". */
juce::String percent (double v);
/** ⌊100 v⌋. */
juce::String hundred (double v);
/** ⌊360 v⌋ (degrees). */
juce::String degrees (double v);
/** "+" above 0.5, then ⌊200 v − 100⌋: "-100" .. "0" .. "+100". */
juce::String signedHundred (double v);
/** "+" above 0.5, then ⌊480 v − 240⌋ × 0.1 " dB": −24 to +24 dB. */
juce::String decibels (double v);
/** (e^(v ln 82) − 1) / 81 s: ⌊10000 t⌋ × 0.1 " ms" below 1 s, else ⌊100 t⌋ × 0.01 " s". */
juce::String delayTime (double v);
} // namespace ModValueText
