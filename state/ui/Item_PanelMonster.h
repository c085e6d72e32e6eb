#pragma once

#include "engine/core/Component.h"
#include "net/session/ClientMonsterModule.h"

#include <cstdint>
#include <vector>

class Item_Item;
class Item_StarUseMonster;
class MonsterInfo;

// The monster panel of the list screen and the new-monster screen: the header with the team action
// and five pages (information, star promotion, race values, individual values, decomposition)
// redrawn whenever the panel gets a monster or the page changes.
class Item_PanelMonster : public engine::Component {
public:
    enum Page { Info = 0, Star = 1, Race = 2, Attr = 3, Decompose = 4, PageCount = 5 };

    static constexpr const char* kRaisedColor = "#FF69DE";
    static constexpr const char* kLoweredColor = "#6A7CFF";
    static constexpr const char* kPlainColor = "#323232";

    int curPage = Info;
    std::vector<StarMaterialSlot> listStarSlot;

    // The colour of stat `index` (hp, att, def, satt, sdef, speed) under the monster's character.
    static const char* StatColor(const MonsterInfo& monster, int index);
    // The six stats in that order as whole numbers.
    static std::vector<int32_t> Stats(const MonsterInfo& monster);

    void SetMonster(const MonsterInfo* monster);
    // The monster shown, looked up again in the collection (it may have left it).
    const MonsterInfo* Monster() const;
    void ShowPage(int page);
    void Refresh();

    void ClickUp();
    void ClickDown();
    void ClickUseItem();
    void ClickSkill();
    // Opens the nature chart with the monster's multipliers.
    void ClickNature();
    void ClickRefreshAttr();
    void ClickStarUp();
    void ClickDecompose();
    void OnChooseMonster(int slotIndex, const std::vector<int32_t>& chosen);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowModel(const MonsterInfo* monster);
    void RefreshHeader(const MonsterInfo& monster);
    void RefreshInfo(const MonsterInfo& monster);
    void RefreshStar(const MonsterInfo& monster);
    void RefreshRace(const MonsterInfo& monster);
    void RefreshAttr(const MonsterInfo& monster);
    void RefreshDecompose(const MonsterInfo& monster);
    void FillItems(engine::Node* parent, std::vector<Item_Item*>& tiles, size_t count);
    void FillStarSlots(size_t count);

    int32_t m_MonsterId = -1;
    int32_t m_SlotStars = 0;
    std::vector<Item_Item*> m_StarItemTiles;
    std::vector<Item_Item*> m_DecomposeTiles;
    std::vector<Item_StarUseMonster*> m_StarSlotTiles;
};
