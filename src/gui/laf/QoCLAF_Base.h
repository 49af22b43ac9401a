#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The root of every look-and-feel of the editor. It resolves every typeface name onto the
    embedded fonts, draws bubbles, lassos and call-out box backgrounds, and offers the fitted
    one-line text drawing through which the look-and-feels write their texts.

    One instance serves the whole process (hold it through juce::SharedResourcePointer); it keeps
    no per-widget state. Everything here runs on the message thread. */
class QoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QoCLAF_Base() = default;
    ~QoCLAF_Base() override;

    /** Makes this the default look-and-feel of the process, so that every font drawn from now on
        resolves through getTypefaceForFont. [message thread] */
    void installAsDefault();

    /** The embedded typeface for the font's typeface name; style and height play no part.
        "Thin"/"Light", "Regular", "Medium", "SemiBold", "Bold"/"Black", "Numb" and "Numb2" each
        have their face; any other name gets the "Medium" face. [message thread] */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component& lassoComp) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path& outline,
                                   juce::Image& cachedImage) override;

    /** One bold line in the named typeface, font height = area height x heightFactor, squeezed
        horizontally down to half its width before JUCE cuts it with an ellipsis. Leaves the
        colour set on the context. [message thread] */
    static void drawText (juce::Graphics&, juce::String text, juce::String typefaceName,
                          juce::Rectangle<float> area, float heightFactor, juce::Colour,
                          juce::Justification);

    /** As drawText, but squeezed to no less than 0.8 of its width before the ellipsis. */
    static void drawText2 (juce::Graphics&, juce::String text, juce::String typefaceName,
                           juce::Rectangle<float> area, float heightFactor, juce::Colour,
                           juce::Justification);

    /** Where value stands in minimum..maximum, limited to 0..1; 0 for an empty or reversed range,
        so a slider whose minimum equals its maximum draws at its start instead of dividing by
        zero. */
    static float proportionInRange (double value, double minimum, double maximum) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_Base)
};
