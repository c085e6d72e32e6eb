#pragma once

#include <cstdint>

namespace engine {
class Node;
}

// Monster models for the world's bodies, from the model pool.
struct WorldModels {
    // The species' model under the parent. A species whose model package is not built yet borrows
    // one of the starters' models, so the world never shows an empty spot where a monster stands.
    static engine::Node* Take(int32_t id_monster, engine::Node* parent);
};
