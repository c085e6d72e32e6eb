#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class JsonModule;

namespace server {

// What an operator gives every new role on top of the starter kit, for tests and events. Read
// from a JSON file, every key optional and no other key allowed:
//   {"gold": 5000, "diamond": 100,
//    "items": [{"id": 20111, "count": 8}],
//    "monsters": [{"species": "starter", "stars": 1, "level": 1, "count": 1}, {"species": 1}]}
// "starter" is the species the player chose; a monster's stars, level and count default to 1.
struct StartingStock {
    struct Item {
        int32_t id = 0;
        int32_t count = 0;
    };
    struct Monster {
        std::optional<int32_t> species; // empty: the role's own starter species
        int32_t stars = 1;
        int32_t level = 1;
        int32_t count = 1;
    };

    std::string path; // the file it came from; empty for none
    int32_t gold = 0;
    int32_t diamond = 0;
    std::vector<Item> items;
    std::vector<Monster> monsters;

    // An empty path is no stock. Refuses a file that cannot be read, is not JSON, or names a key,
    // item, species, star count or level the tables do not allow.
    static StartingStock Load(const std::string& path, const JsonModule& tables);
    // The error for a fault of the file, naming it.
    std::runtime_error Fault(const std::string& fault) const;
};

} // namespace server
