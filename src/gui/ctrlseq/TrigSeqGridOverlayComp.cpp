/*
 * Sets the preview's corner value and translucent colours, and lets clicks pass through it.
 */
#include "gui/ctrlseq/TrigSeqGridOverlayComp.h"

TrigSeqGridOverlayComp::TrigSeqGridOverlayComp()
    : TrigSeqBlockShape (2.0f, juce::Colour (0x60bbbbbb), juce::Colour (0xcceeeeee))
{
    setInterceptsMouseClicks (false, false);
}

TrigSeqGridOverlayComp::~TrigSeqGridOverlayComp() = default;
