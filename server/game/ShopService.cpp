/*
 * Sells units of an offer from the gold shop table. OnBuy checks the request, then moves gold and
 * items in a ledger and counts the purchase for the missions in one transaction. Only after the
 * commit does it answer and push what changed.
 */
#include "server/game/ShopService.h"

#include "config/JsonModule.h"
#include "net/proto/ErrorCodeDefine.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionService.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/storage/Transaction.h"

#include <algorithm>
#include <limits>

namespace server {

namespace {

const GoldShopInfoJsonItem* FindOffer(const JsonModule& tables, int32_t id) {
    const auto& rows = tables.listGoldShopInfoJson;
    auto found = std::ranges::find(rows, id, &GoldShopInfoJsonItem::id);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

void ShopService::Register(MessageRouter& router) {
    router.On<BuyItemByGoldShop_C2S>(Access::LoggedIn,
                                     [this](Session& s, BuyItemByGoldShop_C2S& r) { OnBuy(s, r); });
}

void ShopService::OnBuy(Session& session, BuyItemByGoldShop_C2S& request) {
    BuyItemByGoldShop_S2C reply;
    const GoldShopInfoJsonItem* offer = FindOffer(m_Tables, request.id_goldShop);
    // Multiplied in 64 bits: 3000 gold times 999999 units is 2999997000, too much for int32_t and
    // so refused below instead of wrapping.
    int64_t price = offer ? static_cast<int64_t>(offer->money) * request.num : 0;
    if (!offer || request.num <= 0 || request.num > kMaxUnits ||
        price > std::numeric_limits<int32_t>::max()) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    Transaction transaction(m_Db);
    ItemLedger ledger(m_Roles, session.accountId);
    ItemInfo bought;
    bought.Init(offer->id_item, request.num, "");
    ItemInfo cost;
    cost.Init(ItemLedger::kGoldItem, static_cast<int32_t>(price), "");
    // Gold is taken first, and a shortage stops there. Either failure returns before Save, so
    // nothing has been stored.
    if (!ledger.Take({cost}) || !ledger.Add({bought})) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    ledger.Save();
    // Counts one purchase however many units were bought, and is committed together with the sale.
    bool missionsChanged = m_Missions.Track(session.accountId, MissionType::GoldShop_Buy, 1);
    transaction.Commit();
    reply.code = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushLedger(session, session.accountId, ledger);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

} // namespace server
