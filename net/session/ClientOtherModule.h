#pragma once

#include "base/TSingleton.h"
#include "net/session/LocalRefusal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct BuyItemByGoldShop_S2C;
struct ChangeGuide_S2C;
struct ExchangeMonster_S2C;
struct GetOtherInfo_S2C;
class ItemInfo;
class MonsterInfo;
class RoleInfo;

// The role's other record (guide step and video counts), the monster exchange, the gold shop and the
// guide step requests.
class ClientOtherModule : public TSingleton<ClientOtherModule> {
public:
    // The fragment that stands in for missing fragments of any species.
    static constexpr int32_t id_common = 20090;

    // An exchange pick: refused, or the question to confirm before sending.
    struct ExchangeChoice {
        std::optional<LocalRefusal> refusal;
        std::string question;
    };
    // Shows the monster an exchange gave.
    using NewMonsterScreen = std::function<void(const MonsterInfo&)>;

    void Initialize();

    // The client never calls it: the server sends the record unasked.
    void GetOtherInfo_C2S();
    void ExchangeMonster_C2S(int32_t id_monster, int32_t index);
    void BuyItemByGoldShop_C2S(int32_t id_goldShop, int32_t num);
    void ChangeGuide_C2S();

    // Offer `index` of the species' exchange, paid from the bag's species and common fragments.
    static ExchangeChoice CheckExchange(const std::vector<ItemInfo>& bag, int32_t id_monster, int32_t index);
    // Refuses with its tip, or asks the question and sends on confirm.
    void ClickExchange(int32_t id_monster, int32_t index);

    static std::optional<LocalRefusal> CheckBuyGoldShop(const RoleInfo& role, int32_t id_goldShop,
                                                        int32_t units);
    // Refuses with its tip, or sends. True when sent.
    bool BuyGoldShopItem(int32_t id_goldShop, int32_t units);

    // The screen "UI_MonsterNewInfo" installs itself here; without one an exchanged monster is only
    // mirrored in the collection.
    void SetNewMonsterScreen(NewMonsterScreen screen) { m_NewMonsterScreen = std::move(screen); }

    void OnGetOtherInfo_S2C(const GetOtherInfo_S2C& reply);
    void OnExchangeMonster_S2C(const ExchangeMonster_S2C& reply);
    void OnBuyItemByGoldShop_S2C(const BuyItemByGoldShop_S2C& reply);
    void OnChangeGuide_S2C(const ChangeGuide_S2C& reply);

private:
    NewMonsterScreen m_NewMonsterScreen;
};
