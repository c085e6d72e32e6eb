/*
 * Puts the hint around the main mission row and takes it away again. Init fetches the row from the
 * main screen, has UpdateUI lay out masks, hand and text around it, then fills in the text.
 * UpdateUI relies on the nodes that Awake collected and sized. A press seen in Update or the
 * CloseAllUI event ends in Hide, which returns the node to the pool and tells GuideModule.
 */
#include "world/ui/UI_Guide.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/GuideModule.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_UIGame_Mission.h"

namespace {

constexpr size_t kMaskCount = 4;

void Place(engine::Node& node, engine::Vec2 position) {
    if (auto* rect = node.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

engine::Vec2 SizeOf(const engine::Node& node) {
    const auto* rect = node.GetComponent<engine::RectTransform>();
    return rect ? rect->Size() : engine::Vec2{};
}

GameUI* MainScreen() {
    GameController* world = GameController::Instance();
    return world ? dynamic_cast<GameUI*>(world->sc_UIGame()) : nullptr;
}

} // namespace

void UI_Guide::Awake() {
    engine::Node* masks = engine::FindNode(*this, "NodeMask");
    const engine::Vec2 screen = SizeOf(*GetNode());
    if (masks)
        for (const auto& mask : masks->Children()) {
            // With a panel as large as the screen, one edge laid on the target still leaves enough
            // to cover that side. Child order matters, as UpdateUI picks the side by index.
            if (auto* rect = mask->GetComponent<engine::RectTransform>())
                rect->SetSize(screen);
            listMask.push_back(mask.get());
        }
    tranHand = engine::FindNode(*this, "NodeHand");
    text = engine::FindComponent<engine::Text>(*this, "Text");
}

void UI_Guide::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Guide::Hide);
}

void UI_Guide::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Guide::Hide);
}

void UI_Guide::Init() {
    GameUI* main = MainScreen();
    Item_UIGame_Mission* row = main ? main->GetMainMissionItem() : nullptr;
    if (!row)
        return;
    // Comes before UpdateUI so that the row's rectangle is read after the panel has been set.
    main->GuideSetMissionPanel();
    UpdateUI(*row->GetNode());
    const GuideModule* guide = GuideModule::Instance();
    if (!text || !guide)
        return;
    const std::string format = JsonModule::Instance()->GetLanguageStrById(kHintTextId);
    // The stored step counts from zero, so id_guide 0 is shown as step 1.
    text->SetText(Common::Unescape(Common::Format(
        format, {row->ShownName(), std::to_string(GameManager::Instance()->otherInfo.id_guide + 1),
                 std::to_string(guide->guide_max)})));
}

void UI_Guide::UpdateUI(const engine::Node& target) {
    const auto* targetRect = target.GetComponent<engine::RectTransform>();
    const auto* ownRect = GetNode()->GetComponent<engine::RectTransform>();
    if (listMask.size() < kMaskCount || !targetRect || !ownRect)
        return;
    const engine::Rect row = targetRect->CanvasRect();
    const engine::Rect own = ownRect->CanvasRect();
    // Target centre measured from this node's own centre, the origin for the positions below.
    const float x = row.x + row.width / 2 - (own.x + own.width / 2);
    const float y = row.y + row.height / 2 - (own.y + own.height / 2);
    const float w = row.width;
    const float h = row.height;
    const engine::Vec2 s0 = SizeOf(*listMask[0]);
    const engine::Vec2 s1 = SizeOf(*listMask[1]);
    const engine::Vec2 s2 = SizeOf(*listMask[2]);
    const engine::Vec2 s3 = SizeOf(*listMask[3]);
    // The panels form a pinwheel, each running past one corner, so they meet without overlapping.
    // For a 200 by 100 target at (0, 0) and 1000 by 600 masks, mask 0 is centred at (-600, 250)
    // and ends at x = -100, the target's edge.
    Place(*listMask[0], {x - w / 2 - s0.x / 2, y - h / 2 + s0.y / 2});
    Place(*listMask[1], {x - w / 2 + s1.x / 2, y + h / 2 + s1.y / 2});
    Place(*listMask[2], {x + w / 2 + s2.x / 2, y + h / 2 - s2.y / 2});
    Place(*listMask[3], {x + w / 2 - s3.x / 2, y - h / 2 - s3.y / 2});
    if (tranHand)
        Place(*tranHand, {x, y});
    if (text)
        Place(*text->GetNode(), {x + kTextOffsetX, y});
}

void UI_Guide::Update() {
    if (GuideModule::AnyInput(GuideModule::InputMoment::Pressed))
        Hide();
}

void UI_Guide::Hide() {
    // An inactive node is not put in the pool a second time, nor is the guide told again.
    if (!GetNode()->IsActiveSelf())
        return;
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
    if (GuideModule* guide = GuideModule::Instance())
        guide->CloseUI();
}
