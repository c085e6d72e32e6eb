#pragma once

#include "server/battle/BattleSetup.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The texts the battle journal stores: a battle's setup as one JSON document, its monsters in the
// protocol's own encoding written as hex (so every field of the record is kept), and each
// message's payload as hex.
class JournalText {
public:
    // The document is written directly, in the form a JSON library writes it (keys in order, no
    // spaces), without building a tree first: a battle's start is on the game loop's busiest path.
    // Throws StorageError for a name or reward that is not UTF-8, which JSON cannot hold.
    static std::string Setup(const BattleSetup& setup);
    static BattleSetup ParseSetup(int32_t id_fight, const std::string& text);
    static std::string Hex(std::span<const uint8_t> bytes);
    // Throws StorageError for a text that is not hex.
    static std::vector<uint8_t> FromHex(std::string_view text);
};

} // namespace server
