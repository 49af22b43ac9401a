#pragma once

#include "model/mod/ModDataHandler.h"

#include <cstring>
#include <memory>
#include <vector>

namespace qotest
{
/** A modulation data model bound to a live "modmain" tree with one unit child, the way the
    processor binds it. Properties go through the tree, so they reach the model through its
    listener exactly as the editor's writes do. */
struct BoundModModel
{
    BoundModModel()
    {
        root.appendChild (unit, nullptr);
        model->bindToTree (root);
    }

    /** Sets a unit property (as the editor does, on the unit's tree). */
    void set (const juce::String& id, const juce::var& value) { unit.setProperty (id, value, nullptr); }

    /** Sets a property of the modulation tree itself, where the rack properties live. */
    void setRoot (const juce::String& id, const juce::var& value) { root.setProperty (id, value, nullptr); }

    /** Lowers every hand-over flag, so a test sees only what its own change raised. */
    void lowerFlags()
    {
        model->paramChanged = false;
        model->bipolarChanged = false;
        model->bipolarChangedForGui = false;
        model->rackChanged = false;
        model->rackChangedForGui = false;
    }

    std::unique_ptr<ModDataHandler> model = std::make_unique<ModDataHandler>();
    juce::ValueTree root { "modmain" };
    juce::ValueTree unit { "M_A0_" };
};

/** Every byte of a model, to prove that a change left all of it alone. */
inline std::vector<unsigned char> bytesOf (const ModDataHandler& model)
{
    std::vector<unsigned char> bytes (sizeof (ModDataHandler));
    std::memcpy (bytes.data(), static_cast<const void*> (&model), sizeof (ModDataHandler));
    return bytes;
}
} // namespace qotest
