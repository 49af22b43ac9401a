#pragma once

// The JUCE modules our code uses; also the precompiled header of every target.
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>
