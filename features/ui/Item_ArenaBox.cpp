/*
 * Shows one arena box slot and drives it from locked through unlocking to opened. Init redraws the
 * slot from a box record and, for an unlocking box, starts a countdown to the end time held in the
 * arena record. Clicks and the countdown's end only send requests through ClientArenaModule; the
 * new state appears when Init is called again. The time of the last finish request is shared by
 * the slots, so a redraw cannot repeat it at once.
 */
#include "features/ui/Item_ArenaBox.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/UI_Confirm.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/ArenaInfo.h"
#include "features/ui/TextCountDown.h"
#include "net/session/ClientArenaModule.h"
#include "state/Common.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int32_t kUnlockConfirmText = 80107;

void Show(const engine::Component& root, const char* path, bool shown) {
    if (engine::Node* node = engine::FindNode(root, path))
        node->SetActive(shown);
}

void SetText(const engine::Component& root, const char* path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

// The stored end time; 0 when there is none or it is not a number.
int64_t UnlockEndTime() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (!arena)
        return 0;
    const std::string& text = arena->unlockBoxInfo;
    int64_t end = 0;
    // The whole text must be a number: trailing characters, as in "1700x", or a value too large
    // for 64 bits give 0, which Init takes as no end time.
    const auto read = std::from_chars(text.data(), text.data() + text.size(), end);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() ? end : 0;
}

// The boxes are worked out afresh from the bag and the arena record, so this sees the other slots
// too. If either record is absent it answers false.
bool AnyBoxUnlocking() {
    const GameManager& game = *GameManager::Instance();
    if (!game.arenaInfo || !game.roleInfo)
        return false;
    const std::vector<ArenaBoxInfo> boxes = game.arenaInfo->GetListArenaBoxInfo(game.roleInfo->listItemInfo);
    return std::ranges::any_of(
        boxes, [](const ArenaBoxInfo& box) { return box.state == ArenaBoxState::state_unlocking; });
}

} // namespace

// Static rather than per box, so the wait still holds when a redraw puts the box into another
// item.
int64_t Item_ArenaBox::s_LastFinishAsked = 0;

void Item_ArenaBox::Awake() {
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

// A screen fills its new boxes while it is being shown, before they wake, so the countdown is
// found when first needed.
TextCountDown* Item_ArenaBox::CountDown() {
    if (!m_CountDown)
        m_CountDown = engine::FindComponent<TextCountDown>(*this, "Node/NodeUnlocking/TextUnlockingTime");
    return m_CountDown;
}

void Item_ArenaBox::Init(const std::optional<ArenaBoxInfo>& box) {
    m_Box = box;
    CountDown();
    // Stopped before anything else, so a countdown started for the previous box cannot finish on
    // behalf of the new one or in an emptied slot.
    if (m_CountDown)
        m_CountDown->StopCountDown();
    Show(*this, "Node", box.has_value());
    if (!box)
        return;
    Show(*this, "Node/NodeLock", box->state == ArenaBoxState::state_lock);
    Show(*this, "Node/NodeUnlocking", box->state == ArenaBoxState::state_unlocking);
    Show(*this, "Node/NodeUnlock", box->state == ArenaBoxState::state_unlock);
    if (auto* icon = engine::FindComponent<engine::Image>(*this, "Node/ImageIcon");
        icon && box->itemInfo.infoJson)
        icon->SetSprite(box->itemInfo.infoJson->iconName);
    SetText(*this, "Node/NodeUnlock/TextGrade", box->GetStrTextGrade());
    SetText(*this, "Node/NodeLock/TextUnlockTime", box->GetStrUnlockTime());
    if (box->state != ArenaBoxState::state_unlocking || !m_CountDown)
        return;
    // The bag may tell of the unlocking box before the arena record brings its end time; the
    // record's redraw starts the countdown then.
    const int64_t end = UnlockEndTime();
    // Cleared first, so that without an end time the label doesn't keep the time of an earlier
    // box.
    SetText(*this, "Node/NodeUnlocking/TextUnlockingTime", "");
    // A last ask "in the future" means the clock went back since: it holds nothing back then.
    const bool askedBefore = s_LastFinishAsked <= GameMath::GetNowTime();
    // After an ask at 1000 the retry time is 1005: an end of 998 counts down to 1005, while an end
    // of 1200 stays 1200. If the clock now reads 900, retryAt is 0 and the end time alone decides.
    const int64_t retryAt = askedBefore ? s_LastFinishAsked + kFinishRetrySeconds : 0;
    if (end != 0)
        m_CountDown->StartCountDown(std::max(end, retryAt), [this] { CountDownFinish(); });
}

void Item_ArenaBox::Click() {
    if (!m_Box)
        return;
    switch (m_Box->state) {
    case ArenaBoxState::state_unlock:
        ClientArenaModule::Instance().OpenArenaBox_C2S(m_Box->index);
        return;
    case ArenaBoxState::state_lock:
        // Checked before the dialog opens, so the player isn't asked to confirm an unlock while
        // another box is under way.
        if (AnyBoxUnlocking()) {
            PoolManager::Instance()->ShowUIClickTips("有宝箱正在解锁");
            return;
        }
        if (auto* confirm = PoolManager::Instance()->ShowUI<UI_Confirm>("UI_Confirm"))
            confirm->Init(Common::Format(JsonModule::Instance()->GetLanguageStrById(kUnlockConfirmText),
                                         {m_Box->GetStrUnlockTime()}),
                          [this] { UnlockBox(); });
        return;
    case ArenaBoxState::state_unlocking:
        return;
    }
}

// Runs when the dialog is confirmed, by which time Init may have emptied the slot, hence the
// second check. The index sent is that of the box held now.
void Item_ArenaBox::UnlockBox() {
    if (m_Box)
        ClientArenaModule::Instance().UnlockArenaBox_C2S(m_Box->index);
}

void Item_ArenaBox::CountDownFinish() {
    // Noted before the request goes out, so that a redraw caused by the reply already finds the
    // time and waits.
    s_LastFinishAsked = GameMath::GetNowTime();
    ClientArenaModule::Instance().FinishArenaBox_C2S();
}
