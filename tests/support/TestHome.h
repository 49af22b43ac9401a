#pragma once

#include <juce_core/juce_core.h>

namespace qotest
{
/** The temporary folder that HOME points at while the tests run; the real home is never touched. */
juce::File getTestHome();
} // namespace qotest
