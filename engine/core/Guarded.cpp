/*
 * Writes one error line with a failed callback's origin and message.
 */
#include "engine/core/Guarded.h"

#include "base/Log.h"

namespace engine {

void LogCallbackFailure(const std::string& where, std::string_view what) {
    Log::Error(where + " threw: " + std::string(what));
}

} // namespace engine
