#pragma once

#include <juce_dsp/juce_dsp.h>

/** The seven knob response curves on 0..1, each a 128-point lookup table read with clamped
    linear interpolation. Their main use is shaping a modulation depth, so that small depths act
    finely and large ones steeply; the engines' modulation lookup and the knobs' modulation arcs
    shape through the same curves, so what is drawn matches what is heard.

    Reach it only through juce::SharedResourcePointer<Scurve>: the first holder builds it, the
    last one frees it. Holders should be made off the audio thread (building allocates). The
    tables never change after construction, so every reading method is [any thread]. */
class Scurve
{
public:
    using Table = juce::dsp::LookupTableTransform<float>;

    /** Builds the seven tables. [message thread] */
    Scurve();

    /** 3x^2.3 − 2x^3.3: the default depth curve, also the knobs' arc curve. */
    Table table0;
    /** x³. */
    Table table1;
    /** x⁴. */
    Table table2;
    /** 3x^1.6 − 2x^2.4: acts early. */
    Table table3;
    /** 3x^3.2 − 2x^4.8: acts late; shapes signed resonance controls. */
    Table table4;
    /** (256^x − 1) / 255. */
    Table table5;
    /** table0's curve in double precision. */
    juce::dsp::LookupTableTransform<double> table6;

    /** The table a modulation lookup uses for its curve number: 1, 2 and 3 pick tables 1, 2
        and 3, 6 picks table 5, and every other number (0 included) table 0. [any thread] */
    const Table& tableForCurve (int curveNumber) const noexcept;

    /** A signed control shaped through a table: 0 for 0, table(d) for d > 0, −table(|d|) for
        d < 0; |d| beyond 1 reads the table's end. A NaN reads as 0. [any thread] */
    static float shapeSigned (const Table& table, float d) noexcept;

    /** A modulation depth in −1..1 shaped with the curve of curveNumber. [any thread] */
    float shapeDepth (int curveNumber, float depth) const noexcept;

    /** Points per table (the framework adds one guard point behind the last). */
    static constexpr size_t numPoints = 128;

private:
    JUCE_DECLARE_NON_COPYABLE (Scurve)
};
