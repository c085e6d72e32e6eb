/*
 * Pins the role's own row over the ranking list when the list does not show it whole. Create
 * borrows a pooled row once and keeps it hidden; Update refills it from the role and arena
 * records, then Place compares the row's slot with the scrolled view and picks top, bottom or
 * hidden. Update has to run again after a scroll or a data change, as nothing here listens for
 * either.
 */
#include "features/ui/ArenaOwnRankRow.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "features/ArenaInfo.h"
#include "features/ArenaRankInfo.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/SuperScrollView.h"
#include "net/session/ClientArenaModule.h"
#include "state/RoleInfo.h"

void ArenaOwnRankRow::Create(SuperScrollView* list) {
    // A second call keeps the row already taken, so repeated calls don't draw more rows from the
    // pool.
    if (m_Row || !list || !list->GetNode()->Parent())
        return;
    m_List = list;
    m_Row =
        PoolManager::Instance()->GetPoolObj("Item_ArenaRank", PoolType::GameUI, list->GetNode()->Parent());
    if (!m_Row)
        return;
    m_Row->SetActive(false);
    if (auto* rect = m_Row->GetComponent<engine::RectTransform>())
        rect->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
}

void ArenaOwnRankRow::Update() {
    if (!m_Row)
        return;
    const GameManager& game = *GameManager::Instance();
    const int place = ClientArenaModule::Instance().num_mine;
    // Places count from zero, so a negative one means there is no rank to show.
    if (place < 0 || !game.roleInfo || !game.arenaInfo) {
        m_Row->SetActive(false);
        return;
    }
    ArenaRankInfo own;
    own.Init(game.id_info, game.roleInfo->level, game.roleInfo->id_icon, game.roleInfo->userName,
             game.arenaInfo->score);
    if (auto* item = m_Row->GetComponent<Item_ArenaRank>())
        item->Init(place, own);
    Place(place);
}

void ArenaOwnRankRow::Place(int place) {
    auto* listRect = m_List->GetComponent<engine::RectTransform>();
    auto* rowRect = m_Row->GetComponent<engine::RectTransform>();
    auto* scroll = m_List->GetComponent<engine::ScrollRect>();
    engine::Node* content = scroll ? scroll->Content() : nullptr;
    auto* contentRect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    if (!listRect || !rowRect || !contentRect) {
        m_Row->SetActive(false);
        return;
    }
    // The row's top and bottom below the list's top edge, as scrolled.
    const float scrolled = contentRect->AnchoredPosition().y;
    // With items 100 high, place 3 and a scroll of 350, top is -50 and the row pins at the top;
    // unscrolled in a list 350 high, bottom is 400 and it pins at the bottom.
    const float top = m_List->itemHeight * static_cast<float>(place) - scrolled;
    const float bottom = top + m_List->itemHeight;
    const float listHeight = listRect->Size().y;
    const bool listed = place < m_List->datasNum;
    // Distance between the two centres when their edges meet. A list of 600 and a row of 100 give
    // 250, so the gap of 10 puts the pinned row 240 from the centre, just inside the edge.
    const float halves = (listHeight - rowRect->Size().y) / 2;
    const engine::Vec2 centre = listRect->AnchoredPosition();
    if (listed && top < 0) {
        rowRect->SetAnchoredPosition({centre.x, centre.y - kEdgeGap + halves});
        m_Row->SetActive(true);
    } else if (!listed || bottom > listHeight) {
        rowRect->SetAnchoredPosition({centre.x, centre.y + kEdgeGap - halves});
        m_Row->SetActive(true);
    } else {
        m_Row->SetActive(false);
    }
}
