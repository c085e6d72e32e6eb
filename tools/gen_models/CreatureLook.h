#pragma once

#include "engine/math/Color.h"

#include <map>
#include <string>
#include <vector>

// The colours of a species: the body, its markings, the lighter belly, the eyes and what glows.
struct Palette {
    engine::Color body;
    engine::Color accent;
    engine::Color belly;
    engine::Color eye;
    engine::Color glow;
};

// What the generator knows of a species: its description joined with its table row.
struct CreatureLook {
    std::string model;
    std::string icon;
    // The item id of the species' fragment (the table's id_exchange).
    int exchangeItem = 0;
    std::string plan;
    int stage = 1;
    // Proportions against the plan's usual build: length, height, head, legs, girth, eyes, wings.
    std::map<std::string, float, std::less<>> build;
    std::vector<std::string> parts;
    Palette palette;
    // Height in the model's own units; the pool scales the model by the table's modelScale.
    float height = 1;

    float Build(const std::string& key) const {
        auto found = build.find(key);
        return found == build.end() ? 1.0f : found->second;
    }
    bool Has(const std::string& part) const;
};
