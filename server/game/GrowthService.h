#pragma once

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>

class JsonModule;

namespace server {

class CollectionService;
class Database;
class ItemLedger;
class MessageRouter;
class MissionService;
class RoleStatePusher;
class RoleStore;
class Session;

// How monsters grow: star promotion, individual-value re-rolls, experience items, skill
// replacement and the fragment exchange. Each is one transaction; the answer goes first, then the
// changed monsters, the role record when money changed and the bag when it changed.
class GrowthService {
public:
    static constexpr int32_t kMaxStars = 15;
    static constexpr int32_t kRerollByDiamonds = 1;
    static constexpr int32_t kRerollByVideo = 2;
    // The advertisement row of the re-roll (AdType Video_Attr).
    static constexpr int32_t kRerollAdRow = 1;
    static constexpr int32_t kCommonFragment = 20090;
    static constexpr int32_t kExchangeOffers = 3;
    static constexpr int32_t kExchangeStarsBase = 2;

    GrowthService(Database& db, RoleStore& roles, RoleStatePusher& pusher, MissionService& missions,
                  const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Pusher(pusher), m_Missions(missions), m_Tables(tables) {}

    void Register(MessageRouter& router);

private:
    void OnStarUp(Session& session, MonsterStarUp_C2S& request);
    void OnRefreshAttr(Session& session, MonsterRefreshAttr_C2S& request);
    void OnUseExpItems(Session& session, UseItem_MonsterExp_C2S& request);
    void OnChangeSkill(Session& session, ChangeSkill_C2S& request);
    void OnExchange(Session& session, ExchangeMonster_C2S& request);

    bool StarUp(int32_t roleId, MonsterData& monster, const std::vector<int32_t>& materials,
                ItemLedger& ledger);
    bool PayReroll(int32_t roleId, int32_t refreshType, ItemLedger& ledger);
    bool IsFreeMaterial(int32_t roleId, const MonsterData& monster);

    Database& m_Db;
    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    MissionService& m_Missions;
    const JsonModule& m_Tables;
};

} // namespace server
