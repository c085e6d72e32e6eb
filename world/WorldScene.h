#pragma once

#include <string_view>

namespace engine {
class Node;
}

struct WorldScene {
    // A node of the world by name, at any depth of the active scene, then among the nodes that
    // outlive scenes (the canvas); none when it is missing.
    static engine::Node* Find(std::string_view name);
};
