/*
 * Finds the filter unit by walking from the component to its editor, the processor's main engine
 * and the rack. A missing editor or engine, or a unit of another type, gives nullptr.
 */
#include "gui/filter/FilterSectionEngine.h"

#include "engine/filter/Filter_EngineHandler.h"
#include "gui/base/QoGuiContracts.h"
#include "processor/PluginProcessor.h"

namespace FilterSectionEngine
{
Filter_EngineHandler* find (const juce::Component& component)
{
    auto* editor = QoGuiContext::findEditor (component);
    if (editor == nullptr)
        return nullptr;

    auto& engine = editor->getEditorProcessor().mainEngine;
    if (engine == nullptr)
        return nullptr;

    return dynamic_cast<Filter_EngineHandler*> (engine->fxEngineHandler.getUnit (Filter_EngineHandler::unitId));
}
} // namespace FilterSectionEngine
