#include "engine/core/ComponentRegistry.h"

namespace engine {

// The engine's own component classes, under the names prefabs use.
void RegisterEngineComponents() {}

} // namespace engine
