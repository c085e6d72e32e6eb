#pragma once

namespace engine {

// What a load asks the advertising provider for. The game asks for no targeting, so the default
// request is all there is.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

} // namespace engine
