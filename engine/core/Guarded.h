#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

void LogCallbackFailure(const std::string& where, std::string_view what);

// Runs a callback of game code; an exception it throws is logged at error level with what it said
// and where it came from (describe() is only asked then), and goes no further, so one faulty
// component cannot stop the frame. Returns false when the callback threw.
template <class Callback, class Describe> bool RunGuarded(Callback&& callback, Describe&& describe) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        LogCallbackFailure(describe(), error.what());
    } catch (...) {
        LogCallbackFailure(describe(), "unknown exception");
    }
    return false;
}

} // namespace engine
