#pragma once

#include <juce_core/juce_core.h>

/** How the FX data model reads numbers out of property values and rack texts. [message thread] */
namespace FxPropertyText
{
/** The C atoi rule (leading white space, an optional sign, then decimal digits; anything else
    ends the number, no digits give 0), except that values beyond the int range saturate instead
    of overflowing. */
int toInt (const juce::String& text) noexcept;

/** A property value as the decoders see it: the value's text read as a leading decimal number
    (0 when the text does not begin with one). Texts that read as not-a-number or infinity give 0,
    and finite magnitudes are limited to the int range, so that every later conversion to float or
    int (and a modulation source's truncation) stays defined. */
float toNumber (const juce::var& value);
} // namespace FxPropertyText
