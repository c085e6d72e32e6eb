/*
 * Offers the fragment exchange for one species. Init reads the species' row for its fragment id
 * and offer counts, and Refresh draws them beside the fragments the role owns. Refresh also
 * answers item updates, so the owned numbers follow the bag while the screen is open. A click on
 * an offer passes its position to the session module.
 */
#include "state/ui/UI_EMChoosePatch.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientOtherModule.h"
#include "state/Common.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"

namespace {

std::string OfferPath(size_t index) {
    return "Panel/NodeOffer/Offer" + std::to_string(index);
}

} // namespace

void UI_EMChoosePatch::Awake() {
    // The index is captured by value; a reference would outlive the loop variable by the time of a
    // click.
    for (size_t i = 0; i < kOffers; ++i)
        engine::BindClick(*this, OfferPath(i), [this, i] { ChooseOffer(static_cast<int>(i)); });
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_EMChoosePatch::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_EMChoosePatch::Refresh);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_EMChoosePatch::Close);
}

void UI_EMChoosePatch::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_EMChoosePatch::Refresh);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_EMChoosePatch::Close);
}

void UI_EMChoosePatch::Init(int32_t monsterId) {
    id_monster = monsterId;
    curChooseIndex = -1;
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(monsterId);
    // An unknown species leaves -1 as fragment id and an empty list of counts, so Refresh hides
    // the offers.
    id_patch = row ? row->id_exchange : -1;
    // A text such as 5_10_20 becomes the counts 5, 10 and 20, and their order gives the offer
    // index.
    listExNum = row ? Common::StringToListInt(row->exchangeNum, '_') : std::vector<int32_t>{};
    Refresh();
}

void UI_EMChoosePatch::Refresh() {
    const auto& bag = GameManager::Instance()->roleInfo->listItemInfo;
    // Both items are local copies taken anew from the bag, so nothing here depends on the list
    // staying unchanged afterwards.
    const ItemInfo patch = ItemModule::GetItemInfoById(bag, id_patch);
    const ItemInfo common = ItemModule::GetItemInfoById(bag, ClientOtherModule::id_common);
    num_patch = patch.num;
    num_common = common.num;
    if (patch.infoJson)
        screen::SetSprite(*this, "Panel/ImgPatch", patch.infoJson->iconName);
    screen::SetText(*this, "Panel/TextPatchName", screen::ItemName(patch));
    screen::SetText(*this, "Panel/TextPatchNum", std::to_string(num_patch));
    screen::SetText(*this, "Panel/TextCommonName", screen::ItemName(common));
    screen::SetText(*this, "Panel/TextCommonNum", std::to_string(num_common));
    // A row with fewer than three counts offers nothing.
    const bool offered = listExNum.size() >= kOffers;
    for (size_t i = 0; i < kOffers; ++i) {
        screen::SetShown(*this, OfferPath(i), offered);
        if (offered)
            screen::SetText(*this, OfferPath(i) + "/Text",
                            Common::Format("{0}个", {std::to_string(listExNum[i])}));
    }
}

// The module gets the species and the offer's position, not the fragment count, so the order of
// listExNum must match the order it expects. The screen stays open, and the owned numbers change
// only through a later Refresh.
void UI_EMChoosePatch::ChooseOffer(int index) {
    screen::PlaySound(SoundType::Button_Click);
    curChooseIndex = index;
    ClientOtherModule::Instance().ClickExchange(id_monster, index);
}

void UI_EMChoosePatch::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
