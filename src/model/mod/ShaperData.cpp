/*
 * Turns stored property values into a shaper unit's settings and passes its breakpoint shape on to
 * the engine. Settings go straight into the fields through decode, while shapes from the
 * constructor, a reset, an editor tree or the editor itself go through publishPoints, which fills
 * a slot under the writer lock and publishes it whole. setPrmHead has to run before a tree is
 * loaded, because the point names are built from its prefixes.
 */
#include "model/mod/ShaperData.h"

using namespace qo::modfield;

ShaperData::PointList ShaperData::defaultShape()
{
    PointList shape;
    shape.push_back ({ 0.0f, 0.0f, 0.0f });
    shape.push_back ({ 0.5f, 1.0f, 0.0f });
    return shape;
}

ShaperData::ShaperData()
{
    resetPointStates();
}

Effect ShaperData::decode (juce::juce_wchar letter, const juce::String& name, float value)
{
    switch (letter)
    {
        case '0': gateTrack = qo::truncateToInt (value); break;
        case 'a': power = toBool (value); break;
        // The one letter that returns an effect, so the caller learns that the polarity was
        // written, even if the value stayed the same.
        case 'c': bipolar = toBool (value); return Effect::bipolarSwitch;
        case 'h': sync = toBool (value); break;
        case 'i': clockType = qo::truncateToInt (value); break;
        case 'j': syncRate.handleParamVals (name, value); break;
        case 'k': freeRate.handleParamVals (name, value); break;
        case 'f': smooth.handleParamVals (name, value); break;
        case 'g': output.handleParamVals (name, value); break;
        default: break;
    }
    return Effect::none;
}

void ShaperData::setPrmHead (const juce::String& head)
{
    pointNameX = head + "s_x";
    pointNameY = head + "s_y";
    pointNameC = head + "s_c";
}

template <typename Fill>
void ShaperData::publishPoints (Fill&& fill)
{
    // Held from picking the slot until publishing, so two writers cannot fill the same slot.
    const juce::ScopedLock writerLock (lock);
    auto& points = published.editSlot();
    // Fill callbacks may append, so the slot has to start empty.
    points.clear();
    fill (points);
    published.publish();
}

void ShaperData::resetPointStates()
{
    publishPoints ([] (PointList& points) { points = defaultShape(); });
}

void ShaperData::handOverPoints (const PointList& newPoints)
{
    publishPoints ([&newPoints] (PointList& points)
    {
        for (const auto& p : newPoints)
            points.push_back ({ juce::jlimit (0.0f, 1.0f, p.x), juce::jlimit (0.0f, 1.0f, p.y), juce::jlimit (-1.0f, 1.0f, p.curve) });
    });
}

void ShaperData::loadPointStatesFromEditorVt (const juce::ValueTree& editorTree)
{
    if (! editorTree.isValid() || editorTree.getNumProperties() < 6)
    {
        resetPointStates();
        return;
    }

    // The property count alone decides how many points there are; names are looked up by
    // number, so unrelated properties count too and their points take the defaults.
    const auto count = juce::jmin (editorTree.getNumProperties() / 3, maxPoints);

    publishPoints ([&] (PointList& points)
    {
        const auto read = [&editorTree] (const juce::String& name, double fallback)
        {
            const auto* value = editorTree.getPropertyPointer (name);
            return (float) (value != nullptr ? (double) *value : fallback);
        };

        for (int n = 1; n <= count; ++n)
        {
            // Point 1 falls back to (0, 0, 0) and later ones to (0.5, 1, 0), so six unrelated
            // properties give exactly the default shape.
            const auto first = n == 1;
            points.push_back ({ read (pointNameX + juce::String (n), first ? 0.0 : 0.5),
                                read (pointNameY + juce::String (n), first ? 0.0 : 1.0),
                                read (pointNameC + juce::String (n), 0.0) });
        }
    });
}
