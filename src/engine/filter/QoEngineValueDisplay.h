#pragma once

#include "engine/filter/QoEngineDisplay.h"

/** An engine display whose editor draws the posted values as they are: the editor takes the
    newest snapshot, and the ready flag says that it moved since the editor last took it. */
template <typename Snapshot>
class QoEngineValueDisplay : public QoEngineDisplay<Snapshot, Snapshot>
{
protected:
    /** [message thread] */
    Snapshot compute (const Snapshot& snapshot) const override { return snapshot; }
};
