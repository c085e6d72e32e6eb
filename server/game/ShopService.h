#pragma once

#include "net/proto/ProtoRecords.h"

#include <cstdint>

class JsonModule;

namespace server {

class Database;
class MessageRouter;
class MissionService;
class RoleStatePusher;
class RoleStore;
class Session;

// The gold shop: a purchase of units of one offer, paid in gold, only when the gold covers the
// price and the bag has room.
class ShopService {
public:
    // More units than one stack can hold are refused outright.
    static constexpr int32_t kMaxUnits = 999999;

    ShopService(Database& db, RoleStore& roles, RoleStatePusher& pusher, MissionService& missions,
                const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Pusher(pusher), m_Missions(missions), m_Tables(tables) {}

    void Register(MessageRouter& router);

private:
    void OnBuy(Session& session, BuyItemByGoldShop_C2S& request);

    Database& m_Db;
    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    MissionService& m_Missions;
    const JsonModule& m_Tables;
};

} // namespace server
