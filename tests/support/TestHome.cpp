/*
 * Creates a randomly named temporary folder once, on the first call, and points HOME at it; later
 * calls return that same folder.
 */
#include "support/TestHome.h"

#include <cstdlib>

namespace qotest
{
juce::File getTestHome()
{
    static const juce::File home = []
    {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("qo-test-home-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        dir.createDirectory();
        setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
        return dir;
    }();
    return home;
}
} // namespace qotest
