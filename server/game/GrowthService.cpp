/*
 * Turns five player requests into changes of the role's monsters and of what pays for them.
 * Handlers open a transaction, load what the request names under the session's own account id, and
 * refuse by replying and returning before Commit. Costs go through an ItemLedger, which works in
 * memory, so a refused request hands the store no money or bag changes. Once every check has
 * passed, monsters and ledger are written, Commit follows, and only then are the success reply and
 * the pushes sent. Any new refusal therefore belongs ahead of the first write.
 */
#include "server/game/GrowthService.h"

#include "config/JsonModule.h"
#include "net/proto/ErrorCodeDefine.h"
#include "server/game/AdCounter.h"
#include "server/game/ArenaTeam.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionService.h"
#include "server/game/MonsterFactory.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"
#include "state/Common.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"

#include <algorithm>
#include <set>

namespace server {

namespace {

// The new counts of the kinds used, as the client merges them into its bag ("id_num", 0 for a
// kind used up); a kind has one stack, since the bag never holds more than a stack's cap of it.
std::string LeftOf(const std::vector<ItemInfo>& used, const ItemLedger& ledger) {
    // Needs the ledger after Take, since the counts come from it and not from the request. If 10
    // of item 7 were held and the request listed it twice, with 2 and 3, the result has a single
    // entry for 7 with count 5.
    std::vector<ItemInfo> left;
    for (const ItemInfo& item : used) {
        if (std::none_of(left.begin(), left.end(),
                         [&](const ItemInfo& seen) { return seen.id == item.id; })) {
            ItemInfo count = item;
            count.num = ledger.Count(item.id);
            left.push_back(count);
        }
    }
    return ItemModule::ListItemInfoToString(left);
}

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
constexpr int32_t kFight = static_cast<int32_t>(MonsterState::Fight);

// Sends a reply with nothing but its code set; the handlers pass 0 for a refusal.
template <class Reply> void Answer(Session& session, int32_t code) {
    Reply reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

// A star grade without a table row gives 0, so the caller's test of level against cap refuses the
// monster instead of levelling it without a limit.
int32_t LevelCap(const JsonModule& tables, int32_t stars) {
    const MonsterStarInfoJsonItem* row = tables.GetMonsterStarInfoJsonItemByStar(stars);
    return row ? row->level_max : 0;
}

} // namespace

// The handlers capture this, so the service must outlive their use by the router. Each is
// registered for logged-in sessions, and they all take session.accountId as the role id.
void GrowthService::Register(MessageRouter& router) {
    router.On<MonsterStarUp_C2S>(Access::LoggedIn,
                                 [this](Session& s, MonsterStarUp_C2S& r) { OnStarUp(s, r); });
    router.On<MonsterRefreshAttr_C2S>(Access::LoggedIn,
                                      [this](Session& s, MonsterRefreshAttr_C2S& r) { OnRefreshAttr(s, r); });
    router.On<UseItem_MonsterExp_C2S>(Access::LoggedIn,
                                      [this](Session& s, UseItem_MonsterExp_C2S& r) { OnUseExpItems(s, r); });
    router.On<ChangeSkill_C2S>(Access::LoggedIn,
                               [this](Session& s, ChangeSkill_C2S& r) { OnChangeSkill(s, r); });
    router.On<ExchangeMonster_C2S>(Access::LoggedIn,
                                   [this](Session& s, ExchangeMonster_C2S& r) { OnExchange(s, r); });
}

// Guards monsters that are still in use from being consumed: one in the Fight state or listed in
// the arena team is not free. A missing state record counts as not fighting, and a missing arena
// record as no team.
bool GrowthService::IsFreeMaterial(int32_t roleId, const MonsterData& monster) {
    if (monster.state_data && monster.state_data->state == kFight)
        return false;
    std::optional<ArenaData> arena = m_Roles.LoadArena(roleId);
    return !arena || !ArenaTeam::Parse(arena->listMonster.value_or("")).Holds(monster.id);
}

// The star row of the current stars names the items, the gold and, slot by slot, how many
// monsters of the same species with exactly which stars are consumed.
bool GrowthService::StarUp(int32_t roleId, MonsterData& monster, const std::vector<int32_t>& materials,
                           ItemLedger& ledger) {
    const MonsterStarInfoJsonItem* row = m_Tables.GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    // Promotion needs a row for the present grade, which holds the price, and one for the next
    // grade, so the result never lands on stars the table does not describe.
    if (monster.id_quality >= kMaxStars || !row ||
        !m_Tables.GetMonsterStarInfoJsonItemByStar(monster.id_quality + 1))
        return false;
    std::vector<int32_t> wanted; // the stars each material must have, in slot order
    // In each parsed entry the id is a star grade and num is how many monsters of it are wanted.
    // Entries 3 with num 2 and 4 with num 1 expand to 3, 3, 4, so the request must list its
    // materials in that same order.
    for (const ItemInfo& slot : ItemModule::StringToListItemInfo(row->useMonster)) {
        for (int32_t i = 0; i < slot.num; ++i)
            wanted.push_back(slot.id);
    }
    // The set drops repeated ids, so a differing size means one monster was offered for two slots.
    if (materials.size() != wanted.size() ||
        std::set(materials.begin(), materials.end()).size() != materials.size())
        return false;
    // Loading by role id limits materials to the player's own monsters. The one being promoted
    // cannot be its own material, and the stars must match the slot exactly; higher ones do not
    // count either.
    for (size_t i = 0; i < materials.size(); ++i) {
        std::optional<MonsterData> material = m_Roles.LoadMonster(roleId, materials[i]);
        if (!material || material->id == monster.id || material->id_monster != monster.id_monster ||
            material->id_quality != wanted[i] || !IsFreeMaterial(roleId, *material))
            return false;
    }
    std::vector<ItemInfo> cost = ItemModule::StringToListItemInfo(row->useItem);
    // Gold joins the item list so that one Take covers the whole price or none of it. A price of
    // zero is left out because Take refuses counts that are not positive.
    if (row->useGold > 0) {
        ItemInfo gold;
        gold.Init(ItemLedger::kGoldItem, row->useGold, "");
        cost.push_back(gold);
    }
    if (!cost.empty() && !ledger.Take(cost))
        return false;
    // Deleting starts only here, after the last check that can refuse the promotion.
    for (int32_t material : materials)
        m_Roles.DeleteMonster(roleId, material);
    MonsterFactory::KeepHpAcross(monster,
                                 [](MonsterData& m) { MonsterFactory::SetStars(m, m.id_quality + 1); });
    m_Roles.UpdateMonster(monster);
    ledger.Save();
    return true;
}

void GrowthService::OnStarUp(Session& session, MonsterStarUp_C2S& request) {
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    ItemLedger ledger(m_Roles, session.accountId);
    if (!monster || !StarUp(session.accountId, *monster, request.listUseMonsterId, ledger)) {
        Answer<MonsterStarUp_S2C>(session, 0);
        return;
    }
    transaction.Commit();
    Answer<MonsterStarUp_S2C>(session, kSuccess);
    // When materials were consumed, sending the promoted monster alone would not account for the
    // deleted ones, so the changed-monster push serves only promotions without materials.
    if (request.listUseMonsterId.empty())
        m_Pusher.PushChangedMonsters(session, {*monster});
    else
        m_Pusher.PushMonsters(session, session.accountId);
    m_Pusher.PushLedger(session, session.accountId, ledger);
}

// Settles the price of a re-roll, by diamonds or by a watched video; any other type is refused.
// Ledger changes made here are stored only when the caller saves the ledger, whereas the video
// count is saved here, inside the caller's transaction.
bool GrowthService::PayReroll(int32_t roleId, int32_t refreshType, ItemLedger& ledger) {
    const AdInfoJsonItem* ad = m_Tables.GetAdInfoJsonItemById(kRerollAdRow);
    if (!ad)
        return false;
    if (refreshType == kRerollByDiamonds) {
        ItemInfo price;
        price.Init(ItemLedger::kDiamondItem, ad->use_diamond, "");
        return ledger.Take({price});
    }
    if (refreshType != kRerollByVideo)
        return false;
    AdCounter counter(m_Roles, roleId);
    if (!counter.TryCount(kRerollAdRow, ad->max_num))
        return false;
    std::vector<ItemInfo> reward = ItemModule::StringToListItemInfo(ad->reward);
    if (!reward.empty() && !ledger.Add(reward))
        return false;
    // Saved last, so a view whose reward does not fit the bag is not recorded.
    counter.Save();
    return true;
}

void GrowthService::OnRefreshAttr(Session& session, MonsterRefreshAttr_C2S& request) {
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    ItemLedger ledger(m_Roles, session.accountId);
    if (!monster || !PayReroll(session.accountId, request.refresh_type, ledger)) {
        Answer<MonsterRefreshAttr_S2C>(session, 0);
        return;
    }
    MonsterFactory::Reroll(*monster);
    m_Roles.UpdateMonster(*monster);
    ledger.Save();
    // Tracked before Commit so that mission progress and the re-roll belong to the same
    // transaction; the flag is kept for the push afterwards.
    bool missionsChanged = m_Missions.Track(session.accountId, MissionType::Refresh_MonsterAttr, 1);
    transaction.Commit();
    Answer<MonsterRefreshAttr_S2C>(session, kSuccess);
    m_Pusher.PushChangedMonsters(session, {*monster});
    m_Pusher.PushLedger(session, session.accountId, ledger);
    // Only the video path goes through the AdCounter, so only it needs this push.
    if (request.refresh_type == kRerollByVideo)
        m_Pusher.PushOther(session, session.accountId);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

void GrowthService::OnUseExpItems(Session& session, UseItem_MonsterExp_C2S& request) {
    UseItem_MonsterExp_S2C reply;
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    std::vector<ItemInfo> used = ItemModule::StringToListItemInfo(request.itemString.value_or(""));
    int64_t gained = 0;
    for (const ItemInfo& item : used) {
        // One bad entry rejects the whole request: -1 fails the later test for a positive gain, as
        // an empty sum does. IsValid is tested before infoJson is read.
        if (!item.IsValid() || item.num <= 0 ||
            item.infoJson->itemType != static_cast<int32_t>(ItemType::monster_exp)) {
            gained = -1;
            break;
        }
        // Widened before multiplying, because a value of 50000 times a count of 50000 is
        // 2500000000, beyond the 32-bit range.
        gained += static_cast<int64_t>(item.infoJson->value) * item.num;
    }
    int32_t cap = monster ? LevelCap(m_Tables, monster->id_quality) : 0;
    ItemLedger ledger(m_Roles, session.accountId);
    // Take stands last so that the ledger is charged only when all else holds. A monster already
    // at its cap is refused, which keeps the player from spending items for nothing.
    if (!monster || used.empty() || gained <= 0 || monster->level >= cap || !ledger.Take(used)) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    MonsterFactory::KeepHpAcross(*monster, [&](MonsterData& m) {
        int64_t exp = m.exp + gained;
        // Each level is paid from the pooled experience. If level 1 cost 100 and level 2 cost 150,
        // a level 1 monster with 30 that gains 250 would go from 280 to 180 to 30 and stop at
        // level 3, keeping the 30 unless 3 is the cap.
        while (m.level < cap && exp >= GameMath::GetMonsterNextLevelExp(m.level)) {
            exp -= GameMath::GetMonsterNextLevelExp(m.level);
            ++m.level;
        }
        // At the cap the rest is lost: experience never runs past the star grade.
        m.exp = m.level >= cap ? 0 : static_cast<int32_t>(exp);
    });
    m_Roles.UpdateMonster(*monster);
    ledger.Save();
    bool missionsChanged = m_Missions.Track(session.accountId, MissionType::MonsterExp, 1);
    transaction.Commit();
    reply.code = kSuccess;
    reply.itemString = LeftOf(used, ledger);
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushChangedMonsters(session, {*monster});
    m_Pusher.PushLedger(session, session.accountId, ledger);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

void GrowthService::OnChangeSkill(Session& session, ChangeSkill_C2S& request) {
    ChangeSkill_S2C reply;
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    // The slot index must exist and be non-negative before it is cast to size_t below. A skill the
    // monster already has in any slot is refused, so the list gains no duplicates. Replacement
    // costs nothing, hence no ledger.
    bool valid = monster && request.index_skill >= 0 &&
                 request.index_skill < static_cast<int32_t>(monster->listSkillId.size()) &&
                 std::ranges::find(monster->listSkillId, request.id_newSkill) == monster->listSkillId.end() &&
                 MonsterFactory::CanLearn(*monster, request.id_newSkill);
    if (!valid) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    monster->listSkillId[static_cast<size_t>(request.index_skill)] = request.id_newSkill;
    m_Roles.UpdateMonster(*monster);
    transaction.Commit();
    reply.code = kSuccess;
    reply.id_monsterSql = monster->id;
    reply.id_newSkill = request.id_newSkill;
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushChangedMonsters(session, {*monster});
}

// The first three species rows are the offers; offer index i costs the i-th count of the species'
// exchange numbers in its own fragments, the common fragment making up what is missing.
void GrowthService::OnExchange(Session& session, ExchangeMonster_C2S& request) {
    ExchangeMonster_S2C reply;
    const auto& species = m_Tables.listMonsterInfoJson;
    // The end of the offers, clamped so that a table with fewer than three rows is not overrun. It
    // also serves as the not-found result of the search.
    auto offers =
        species.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(kExchangeOffers, species.size()));
    auto offer = std::find_if(species.begin(), offers,
                              [&](const MonsterInfoJsonItem& row) { return row.id == request.id_monster; });
    // An unknown species leaves the list empty, and the size test below then refuses it before
    // offer is dereferenced again.
    std::vector<int32_t> counts =
        offer != offers ? Common::StringToListInt(offer->exchangeNum, '_') : std::vector<int32_t>{};
    Transaction transaction(m_Db);
    std::optional<InfoData> info = m_Roles.LoadInfo(session.accountId);
    // A count must be present for every offer index, which makes the lookup below safe to index.
    // The collection must also have room for one more monster.
    if (!info || counts.size() < kExchangeOffers || request.id_index < 0 ||
        request.id_index >= kExchangeOffers ||
        static_cast<int32_t>(m_Roles.LoadMonsters(session.accountId).size()) >= info->count_monster) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    int32_t needed = counts[static_cast<size_t>(request.id_index)];
    ItemLedger ledger(m_Roles, session.accountId);
    // With 30 needed and 12 own fragments held, the cost is 12 own and 18 common. With 50 held it
    // is 30 own, and the empty common part is skipped because Take refuses a zero count.
    int32_t own = std::min(ledger.Count(offer->id_exchange), needed);
    std::vector<ItemInfo> cost;
    for (auto [item, num] : {std::pair{offer->id_exchange, own}, {kCommonFragment, needed - own}}) {
        if (num <= 0)
            continue;
        ItemInfo part;
        part.Init(item, num, "");
        cost.push_back(part);
    }
    // Take accepts an empty cost, so without the test on needed a zero price would hand out a free
    // monster.
    if (needed <= 0 || !ledger.Take(cost)) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    // Offer indexes 0, 1 and 2 give a level 1 monster with 2, 3 and 4 stars.
    MonsterData made =
        MonsterFactory::Make(offer->id, session.accountId, 1, kExchangeStarsBase + request.id_index,
                             MonsterRandomAttrType::CreateRole);
    int32_t id = m_Roles.AddMonster(session.accountId, made);
    ledger.Save();
    transaction.Commit();
    reply.code = kSuccess;
    reply.id_monsterSql = id;
    // The id exists only after the insert, so it is copied in before the push. Here the monster is
    // pushed ahead of the reply that names it.
    made.id = id;
    m_Pusher.PushChangedMonsters(session, {made});
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushLedger(session, session.accountId, ledger);
}

} // namespace server
