#pragma once

#include "base/TSingleton.h"
#include "net/session/LocalRefusal.h"

#include <cstdint>
#include <optional>
#include <string>

struct GetAllItem_S2C;
class MonsterInfo;
struct UseItem_MonsterExp_S2C;

// The bag's messages and the use of experience items on a monster.
class ClientItemModule : public TSingleton<ClientItemModule> {
public:
    void Initialize();

    // The client never calls it: the server sends the bag unasked.
    void GetAllItem_C2S();
    // itemString is an item list text: "id_num|...".
    void UseItem_MonsterExp_C2S(int32_t id_info, int32_t id_monsterSql, const std::string& itemString);

    // Refused once the monster has reached the level cap of its stars.
    static std::optional<LocalRefusal> CheckUseMonsterExp(const MonsterInfo& monster);
    // Uses `count` items of the kind on the monster, or refuses with its tip. True when sent.
    bool UseMonsterExpItem(const MonsterInfo& monster, int32_t id_item, int32_t count);

    // Replaces the role's bag with the server's item list.
    void OnGetAllItem_S2C(const GetAllItem_S2C& reply);
    // Merges the changed items into the role's bag.
    void OnUseItem_MonsterExp_S2C(const UseItem_MonsterExp_S2C& reply);
};
