/*
 * Fills a pooled screen with one row per team slot and reports which monster the player picks for
 * an item. Awake finds and hides the row template, so it has to run before Init, which clones the
 * template, matches monsters to rows and wires the confirm buttons. A confirm ends in
 * ClickButtonSure, which broadcasts just the monster's id; UI_FightUseItem listens for that event
 * and pairs the id with its selected item.
 */
#include "battle/ui/UI_FightChooseMonster.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterTile.h"
#include "config/ItemInfoJson.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/ItemInfo.h"
#include "state/MonsterInfo.h"

void UI_FightChooseMonster::Awake() {
    tranContent = engine::FindNode(*this, "NodeItem/Content");
    m_RowTemplate = tranContent ? tranContent->FindChild("Row") : nullptr;
    if (m_RowTemplate)
        m_RowTemplate->SetActive(false);
}

// The server gives HP items to a living monster only; one at full HP gains nothing.
bool UI_FightChooseMonster::FightMonsterCanUseItem(const MonsterInfo& monster, const ItemInfo& item) {
    // The null test on infoJson comes first because the type is read through it. With an HP item,
    // a living monster at 40/100 passes and one at 100/100 does not.
    return item.infoJson && static_cast<ItemType>(item.infoJson->itemType) == ItemType::monster_hp &&
           !monster.IsDie() && monster.curHp < monster.maxHp;
}

void UI_FightChooseMonster::Init(const ItemInfo& item) {
    id_item = item.id;
    // Clones are added only until there are six, Row0 to Row5, so a later Init on the same screen
    // refills them instead of adding more.
    while (m_RowTemplate && m_Rows.size() < static_cast<size_t>(kSlots)) {
        m_Rows.push_back(tranContent->AddChild(engine::Prefab::Clone(*m_RowTemplate)));
        m_Rows.back()->SetName("Row" + std::to_string(m_Rows.size() - 1));
    }
    const std::vector<FightMonsterInfo*> team = FightController::Instance()
                                                    ? FightController::Instance()->GetMyListFMInfo()
                                                    : std::vector<FightMonsterInfo*>{};
    const JsonModule& tables = *JsonModule::Instance();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const MonsterInfo* monster = nullptr;
        // The row index is matched against num_state, not against the place in the list, so gaps
        // in the team leave hidden rows.
        for (const FightMonsterInfo* entry : team)
            if (entry->monsterInfo && entry->monsterInfo->num_state == static_cast<int32_t>(i))
                monster = entry->monsterInfo;
        m_Rows[i]->SetActive(monster != nullptr);
        if (!monster)
            continue;
        if (auto* name = engine::FindComponent<engine::Text>(m_Rows[i], "Node/TextName"))
            name->SetText(monster->infoJson ? tables.GetLanguageStrById(monster->infoJson->idL_name) : "");
        if (auto* hp = engine::FindComponent<engine::Text>(m_Rows[i], "Node/TextHp"))
            hp->SetText(
                Common::Format("{0}/{1}", {std::to_string(monster->curHp), std::to_string(monster->maxHp)}));
        const bool canUse = FightMonsterCanUseItem(*monster, item);
        std::function<void()> sure;
        // The handler keeps the id by value and so does not depend on the MonsterInfo staying
        // alive until the click.
        if (canUse)
            sure = [this, id = monster->id] { ClickButtonSure(id); };
        ShowFightMonsterTile(engine::FindNode(m_Rows[i], "Node/ImageIcon"), static_cast<int>(i), monster,
                             sure);
        engine::Node* button = engine::FindNode(m_Rows[i], "Node/ButtonSure");
        if (!button)
            continue;
        button->SetActive(canUse);
        if (auto* click = button->GetComponent<engine::Button>()) {
            // A reused row would otherwise still confirm for the monster of an earlier Init. The
            // handler is moved only here, after the tile has been given it.
            click->onClick.RemoveAllListeners();
            if (sure)
                click->onClick.AddListener(std::move(sure));
        }
    }
}

void UI_FightChooseMonster::ClickButtonSure(int32_t id_monster) {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
    EventCenter::BroadCast(EventListenerType::FightChooseMonster, static_cast<int>(id_monster));
}
