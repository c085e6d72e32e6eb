/*
 * Draws one monster over a header and five pages, and passes the player's clicks on to the monster
 * module or to other screens. The panel keeps the monster's id rather than a pointer, and each
 * redraw or click looks it up again. SetMonster, ShowPage and a finished material choice lead to
 * Refresh, which draws the header and just the current page. The star slots hold the materials
 * chosen so far and survive redraws until the monster or its star count changes. Panels that are
 * enabled together share one model camera through a common list.
 */
#include "state/ui/Item_PanelMonster.h"

#include "app/Camera3DObjectController.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolygonChart.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_StarUseMonster.h"
#include "state/ui/UI_ChooseMonster.h"
#include "state/ui/UI_MonsterSkill.h"
#include "state/ui/UI_MonsterUseItem.h"
#include "state/ui/UI_NatureTips.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kRerollByDiamonds = 1;
constexpr size_t kNatureBadges = 2;
// Abnormal states 1 to 6 exclude each other and confusion may stand beside one of them.
constexpr size_t kAbStateBadges = 2;
// A race value of 255 fills the bar, so 51 fills a fifth of it.
constexpr float kRaceBarTop = 255;
// An individual value of 31 reaches the chart's corner. It is a float so that dividing by it keeps
// the fraction.
constexpr float kAttrTop = 31;
constexpr float kAttrChartDelay = 0.1f;
// The order of the individual-value page: hp, att, def, speed, sdef, satt around the hexagon.
constexpr std::array<int, 6> kAttrOrder = {0, 1, 2, 5, 4, 3};

RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// Rounds to the nearest whole number, halves away from zero: 10.5 becomes "11", where a plain cast
// would give "10".
std::string Whole(float value) {
    return std::to_string(static_cast<int64_t>(std::lround(value)));
}

// The order hp, att, def, satt, sdef, speed is shared with RaceValues and Stats. kAttrOrder
// indexes into this array, so reordering it would put figures under the wrong labels.
std::array<int32_t, 6> AttrValues(const MonsterInfo& monster) {
    const MonsterAttribute& a = monster.attr;
    return {a.hp, a.att, a.def, a.satt, a.sdef, a.speed};
}

std::array<float, 6> RaceValues(const MonsterInfo& monster) {
    const RaceInfo& r = monster.raceInfo;
    return {r.hp, r.att, r.def, r.satt, r.sdef, r.speed};
}

// The panels shown, in the order they were shown: the model camera follows the last one.
std::vector<Item_PanelMonster*>& ShownPanels() {
    // One list for all panels, created on first use. It holds plain pointers that own nothing:
    // OnEnable adds a panel and OnDisable takes it out.
    static std::vector<Item_PanelMonster*> panels;
    return panels;
}

std::string Indexed(const char* path, int index) {
    return path + std::to_string(index);
}

} // namespace

// Compares the index with the raised and lowered stats of the character's table row. The raised
// test comes first, so a row naming the same stat for both gives the raised colour. An unknown
// character leaves the stats plain.
const char* Item_PanelMonster::StatColor(const MonsterInfo& monster, int index) {
    const CharacterInfoJsonItem* row =
        JsonModule::Instance()->GetCharacterInfoJsonItemById(monster.id_character);
    if (!row)
        return kPlainColor;
    if (row->index_up == index)
        return kRaisedColor;
    if (row->index_down == index)
        return kLoweredColor;
    return kPlainColor;
}

// maxHp goes in as it is, while the other five are rounded to the nearest whole number. Callers
// loop over exactly six entries, and StatColor must be given an index in this same order.
std::vector<int32_t> Item_PanelMonster::Stats(const MonsterInfo& monster) {
    return {monster.maxHp,
            static_cast<int32_t>(std::lround(monster.att)),
            static_cast<int32_t>(std::lround(monster.def)),
            static_cast<int32_t>(std::lround(monster.satt)),
            static_cast<int32_t>(std::lround(monster.sdef)),
            static_cast<int32_t>(std::lround(monster.speed))};
}

void Item_PanelMonster::Awake() {
    // The page number is captured by value, because the loop variable no longer exists when a tab
    // is clicked.
    for (int page = 0; page < PageCount; ++page)
        engine::BindClick(*this, Indexed("NodeTab/Tab", page), [this, page] { ShowPage(page); });
    engine::BindClick(*this, "BtnUp", [this] { ClickUp(); });
    engine::BindClick(*this, "BtnDown", [this] { ClickDown(); });
    engine::BindClick(*this, "Page0/BtnUseItem", [this] { ClickUseItem(); });
    engine::BindClick(*this, "Page0/BtnNature", [this] { ClickNature(); });
    engine::BindClick(*this, "Page0/BtnSkill", [this] { ClickSkill(); });
    engine::BindClick(*this, "Page3/BtnRefresh", [this] { ClickRefreshAttr(); });
    engine::BindClick(*this, "Page1/BtnStarUp", [this] { ClickStarUp(); });
    engine::BindClick(*this, "Page4/BtnDecompose", [this] { ClickDecompose(); });
}

void Item_PanelMonster::OnEnable() {
    ShownPanels().push_back(this);
    // The chooser reports through an event rather than a direct call. Its index says which
    // material slot the chosen ids belong to, and OnChooseMonster stores them there.
    EventCenter::AddListener<ChooseMonsterType, UI_ChooseMonster>(
        EventListenerType::ChooseMonster_OK, this,
        [this](ChooseMonsterType, const UI_ChooseMonster& chooser) {
            OnChooseMonster(chooser.index, chooser.listCurChooseId);
        });
}

void Item_PanelMonster::OnDisable() {
    EventCenter::RemoveListener<ChooseMonsterType, UI_ChooseMonster>(EventListenerType::ChooseMonster_OK,
                                                                     this);
    // The panel must leave the list before the last entry is read; otherwise back() could be this
    // panel and the camera would stay on a monster that is no longer shown.
    std::erase(ShownPanels(), this);
    // A panel closed over another hands the model camera back to the one below.
    if (ShownPanels().empty())
        ShowModel(nullptr);
    else
        ShownPanels().back()->ShowModel(ShownPanels().back()->Monster());
}

// Null is allowed and empties the panel. Calling this again with the same monster at the same star
// count redraws it but keeps the materials already chosen.
void Item_PanelMonster::SetMonster(const MonsterInfo* monster) {
    const int32_t id = monster ? monster->id : -1;
    // A new monster, or a promoted one, starts from the empty slots of its star row.
    const int32_t stars = monster ? monster->id_quality : 0;
    // The star count is compared as well as the id because a promotion keeps the id but changes
    // the materials required. Going from 2 to 3 stars on the same id therefore rebuilds the slots,
    // while a mere level change does not.
    if (id != m_MonsterId || stars != m_SlotStars)
        listStarSlot =
            monster ? ClientMonsterModule::GetStarMaterialSlots(*monster) : std::vector<StarMaterialSlot>{};
    m_MonsterId = id;
    m_SlotStars = stars;
    Refresh();
}

// Searches the role's current list each time, so callers must handle null and should not keep the
// pointer past a change to that list.
const MonsterInfo* Item_PanelMonster::Monster() const {
    return MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, m_MonsterId);
}

void Item_PanelMonster::ShowPage(int page) {
    // PageCount is a count, not a page, so the valid range is 0 to 4 and other values leave the
    // current page alone.
    if (page < 0 || page >= PageCount)
        return;
    curPage = page;
    Refresh();
}

// Shows the page that matches curPage and hides the other four, so only that page needs fresh
// content. Hidden pages may hold old figures, which is why ShowPage comes through here as well.
void Item_PanelMonster::Refresh() {
    const MonsterInfo* monster = Monster();
    for (int page = 0; page < PageCount; ++page)
        screen::SetShown(*this, Indexed("Page", page), monster && page == curPage);
    // The two team buttons exclude each other: a monster in the Fight state offers only the way
    // down, one in another state only the way up. Without a monster both are hidden.
    screen::SetShown(*this, "BtnUp", monster && monster->state != MonsterState::Fight);
    screen::SetShown(*this, "BtnDown", monster && monster->state == MonsterState::Fight);
    // Runs before the early return so that a null monster also clears the model preview.
    ShowModel(monster);
    if (!monster) {
        screen::SetText(*this, "TextLevel", "");
        screen::SetText(*this, "TextName", "");
        return;
    }
    RefreshHeader(*monster);
    switch (curPage) {
    case Info:
        RefreshInfo(*monster);
        break;
    case Star:
        RefreshStar(*monster);
        break;
    case Race:
        RefreshRace(*monster);
        break;
    case Attr:
        RefreshAttr(*monster);
        break;
    case Decompose:
        RefreshDecompose(*monster);
        break;
    default:
        break;
    }
}

void Item_PanelMonster::RefreshHeader(const MonsterInfo& monster) {
    screen::SetText(*this, "TextLevel", monster.LevelToShowString());
    screen::SetText(*this, "TextName", screen::MonsterName(monster));
    // Two badge places, one per nature of the monster.
    for (size_t place = 0; place < kNatureBadges; ++place) {
        // A monster with one nature fills place 0 and hides place 1. A nature id without a table
        // row hides its place too.
        const std::string badge = "NodeNature/Nature" + std::to_string(place);
        const NatureInfoJsonItem* row =
            place < monster.listNature.size()
                ? JsonModule::Instance()->GetNatureInfoJsonItemById(monster.listNature[place])
                : nullptr;
        screen::SetShown(*this, badge, row != nullptr);
        if (!row)
            continue;
        screen::SetText(*this, badge + "/Text", JsonModule::Instance()->GetLanguageStrById(row->idL_name));
        auto* image = engine::FindComponent<engine::Image>(*this, badge);
        std::optional<engine::Color> colour = engine::Color::FromHex(row->color);
        if (image && colour)
            image->SetColor(*colour);
    }
}

// The model camera shows one species at a time, for whichever panel was drawn last.
void Item_PanelMonster::ShowModel(const MonsterInfo* monster) {
    // The camera controller may not exist, in which case the panel works without a model.
    Camera3DObjectController* preview = Camera3DObjectController::Instance();
    if (!preview)
        return;
    if (monster)
        preview->Init(monster->id_monster);
    else
        preview->Clear();
}

void Item_PanelMonster::RefreshInfo(const MonsterInfo& monster) {
    screen::SetText(*this, "Page0/TextHp", screen::Ratio(monster.curHp, monster.maxHp));
    screen::SetFill(*this, "Page0/BarHp/ImgFill", screen::Share(monster.curHp, monster.maxHp));
    // The experience needed depends on the current level, so the text and the bar share this one
    // value and cannot disagree.
    const int32_t nextExp = GameMath::GetMonsterNextLevelExp(monster.level);
    screen::SetText(*this, "Page0/TextExp", screen::Ratio(monster.exp, nextExp));
    screen::SetFill(*this, "Page0/BarExp/ImgFill", screen::Share(monster.exp, nextExp));
    screen::SetText(*this, "Page0/TextNature", monster.NatureToShowString());
    screen::SetText(*this, "Page0/TextCharacteristic", TextTranslation::Translate("无"));
    const CharacterInfoJsonItem* character =
        JsonModule::Instance()->GetCharacterInfoJsonItemById(monster.id_character);
    screen::SetText(*this, "Page0/TextCharacter",
                    character ? JsonModule::Instance()->GetLanguageStrById(character->idL_name)
                              : TextTranslation::Translate("无"));
    const std::vector<int32_t> stats = Stats(monster);
    // The number is always drawn in its usual colour; the character's effect shows on the stat's
    // name.
    for (int i = 0; i < 6; ++i) {
        screen::SetText(*this, Indexed("Page0/NodeStat/Stat", i) + "/TextNum", std::to_string(stats[i]));
        screen::SetTextColor(*this, Indexed("Page0/NodeStat/Stat", i) + "/TextName", StatColor(monster, i));
    }
    // One badge per abnormal state: its name inside an outline of the state's colour.
    for (size_t place = 0; place < kAbStateBadges; ++place) {
        // Places beyond the monster's list are hidden, so a badge left from an earlier monster or
        // a cured state does not stay visible.
        const std::string badge = "Page0/NodeAbState/AbState" + std::to_string(place);
        const AbStateInfoJsonItem* row =
            place < monster.listAbState.size()
                ? JsonModule::Instance()->GetAbStateInfoJsonItemById(monster.listAbState[place].id)
                : nullptr;
        screen::SetShown(*this, badge, row != nullptr);
        if (!row)
            continue;
        screen::SetText(*this, badge + "/Text", JsonModule::Instance()->GetLanguageStrById(row->idL_name));
        auto* outline = engine::FindComponent<engine::Image>(*this, badge);
        std::optional<engine::Color> colour = engine::Color::FromHex(row->color);
        if (outline && colour)
            outline->SetColor(*colour);
    }
}

// Compares the monster now with the same monster one star higher, then lists the price in items,
// monsters and gold. A missing row for the current star blanks the level limit and the gold and
// leaves no items; a missing row for the next star blanks the next star and its level limit.
void Item_PanelMonster::RefreshStar(const MonsterInfo& monster) {
    const JsonModule& tables = *JsonModule::Instance();
    const MonsterStarInfoJsonItem* row = tables.GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    const MonsterStarInfoJsonItem* next = tables.GetMonsterStarInfoJsonItemByStar(monster.id_quality + 1);
    screen::SetText(*this, "Page1/TextStar", std::to_string(monster.id_quality));
    screen::SetText(*this, "Page1/TextStarNext", next ? std::to_string(monster.id_quality + 1) : "");
    screen::SetText(*this, "Page1/TextLevelMax", row ? std::to_string(row->level_max) : "");
    screen::SetText(*this, "Page1/TextLevelMaxNext", next ? std::to_string(next->level_max) : "");

    // The preview is worked out on a local monster built from the same data, so the star count of
    // the one on display is not touched.
    MonsterInfo promoted;
    promoted.Init(monster.roleInfo, monster.GetMonsterData());
    promoted.id_quality += 1;
    // Must follow the raised star count, since the promoted stats are read from the attributes
    // computed here.
    promoted.UpdateAttr();
    const std::vector<int32_t> now = Stats(monster);
    const std::vector<int32_t> after = Stats(promoted);
    for (int i = 0; i < 6; ++i) {
        const std::string stat = Indexed("Page1/NodeStat/Stat", i);
        screen::SetText(*this, stat + "/TextNum", std::to_string(now[i]));
        screen::SetText(*this, stat + "/TextNext", std::to_string(after[i]));
        screen::SetTextColor(*this, stat + "/TextName", StatColor(monster, i));
    }

    const std::vector<ItemInfo> needed =
        row ? ItemModule::StringToListItemInfo(row->useItem) : std::vector<ItemInfo>{};
    // The tile list is brought to the right length first, because the loop below pairs tile i with
    // item i.
    FillItems(engine::FindNode(*this, "Page1/NodeUseItem"), m_StarItemTiles, needed.size());
    for (size_t i = 0; i < needed.size(); ++i) {
        const int32_t owned = ItemModule::GetItemInfoById(Role().listItemInfo, needed[i].id).num;
        m_StarItemTiles[i]->Init(needed[i], ItemActiveType::Use, true);
        // Comes after the tile's Init to put owned against needed in the count text, for example 3
        // owned where the row asks for 5.
        m_StarItemTiles[i]->SetCountText(screen::Ratio(owned, needed[i].num));
    }
    // The slots come from listStarSlot rather than from the table row, so choices made earlier
    // appear again after each redraw.
    FillStarSlots(listStarSlot.size());
    for (size_t i = 0; i < listStarSlot.size(); ++i)
        m_StarSlotTiles[i]->Init(listStarSlot[i], monster);
    screen::SetText(*this, "Page1/TextGold", row ? std::to_string(row->useGold) : "");
}

void Item_PanelMonster::RefreshRace(const MonsterInfo& monster) {
    const std::array<float, 6> race = RaceValues(monster);
    float sum = 0;
    for (int i = 0; i < 6; ++i) {
        screen::SetText(*this, Indexed("Page2/NodeRace/Race", i) + "/TextNum", Whole(race[i]));
        screen::SetFill(*this, Indexed("Page2/NodeRace/Race", i) + "/Bar/ImgFill", race[i] / kRaceBarTop);
        // Adds the unrounded values and rounds once at the end. Two values of 10.4 both read 10,
        // yet add 20.8 to the total, so the sum can differ from the figures above it.
        sum += race[i];
    }
    screen::SetText(*this, "Page2/TextSum", Whole(sum));
}

void Item_PanelMonster::RefreshAttr(const MonsterInfo& monster) {
    const std::array<int32_t, 6> values = AttrValues(monster);
    // Place is the position on the page and kAttrOrder gives the value to put there: place 3 shows
    // values[5], the speed, and place 5 shows values[3], the special attack.
    for (size_t place = 0; place < kAttrOrder.size(); ++place)
        screen::SetText(*this, Indexed("Page3/NodeAttr/Attr", static_cast<int>(place)) + "/TextNum",
                        std::to_string(values[kAttrOrder[place]]));
    screen::SetText(*this, "Page3/TextSum", std::to_string(monster.GetSumAttr()));
    auto* chart = engine::FindComponent<engine::PolygonChart>(*this, "Page3/AttrChart");
    if (!chart)
        return;
    // The chart grows in a moment after the page opens.
    chart->SetValues({});
    // Drops a call still waiting from an earlier redraw, so quick changes of monster or page leave
    // one pending update instead of several.
    CancelInvoke("AttrChart");
    Invoke("AttrChart", kAttrChartDelay, [this, chart] {
        // Looks the monster up again instead of capturing the reference, since it may have left
        // the collection or been replaced in the panel during the delay. The values are read
        // afresh for the same reason.
        const MonsterInfo* shown = Monster();
        if (!shown)
            return;
        const std::array<int32_t, 6> now = AttrValues(*shown);
        std::vector<float> shares;
        for (int index : kAttrOrder)
            shares.push_back(static_cast<float>(now[index]) / kAttrTop);
        chart->SetValues(std::move(shares));
    });
}

void Item_PanelMonster::RefreshDecompose(const MonsterInfo& monster) {
    // The reward is worked out from the monster itself and is only displayed here; nothing is
    // decomposed until ClickDecompose.
    const std::vector<ItemInfo> reward = monster.GetDecomposReward();
    FillItems(engine::FindNode(*this, "Page4/NodeReward"), m_DecomposeTiles, reward.size());
    for (size_t i = 0; i < reward.size(); ++i)
        m_DecomposeTiles[i]->Init(reward[i], ItemActiveType::Nomal, true);
}

// Adjusts the number of pooled tiles to count and leaves their content to the caller. Tiles
// already in place are reused across redraws: going from 3 to 1 returns two to the pool, and going
// back to 3 fetches two. The star and reward pages pass separate lists, so neither takes the
// other's tiles.
void Item_PanelMonster::FillItems(engine::Node* parent, std::vector<Item_Item*>& tiles, size_t count) {
    while (tiles.size() > count) {
        // The node goes back to the pool before its pointer is dropped from the list, as back() is
        // needed to reach it.
        PoolManager::Instance()->putPoolObj(tiles.back()->GetNode(), PoolType::GameUI);
        tiles.pop_back();
    }
    while (tiles.size() < count) {
        auto* tile = PoolManager::Instance()->GetPoolObj<Item_Item>("Item_Item", PoolType::GameUI, parent);
        if (!tile)
            return;
        tiles.push_back(tile);
    }
}

void Item_PanelMonster::FillStarSlots(size_t count) {
    // Works like FillItems for the material slots, whose tiles are another component type under
    // another parent.
    engine::Node* parent = engine::FindNode(*this, "Page1/NodeUseMonster");
    while (m_StarSlotTiles.size() > count) {
        PoolManager::Instance()->putPoolObj(m_StarSlotTiles.back()->GetNode(), PoolType::GameUI);
        m_StarSlotTiles.pop_back();
    }
    while (m_StarSlotTiles.size() < count) {
        auto* tile = PoolManager::Instance()->GetPoolObj<Item_StarUseMonster>("Item_StarUseMonster",
                                                                              PoolType::GameUI, parent);
        if (!tile)
            return;
        m_StarSlotTiles.push_back(tile);
    }
}

void Item_PanelMonster::ClickUp() {
    screen::PlaySound(SoundType::Button_Click);
    // The click sound plays either way, but the request is made only if the monster is still in
    // the collection.
    if (const MonsterInfo* monster = Monster())
        ClientMonsterModule::Instance().PutUpFightMonster(*monster);
}

void Item_PanelMonster::ClickDown() {
    screen::PlaySound(SoundType::Button_Click);
    if (const MonsterInfo* monster = Monster())
        ClientMonsterModule::Instance().TakeDownFightMonster(*monster);
}

void Item_PanelMonster::ClickUseItem() {
    screen::PlaySound(SoundType::Button_Click);
    // Opening the item screen for a monster that has gone would be pointless, so the id is checked
    // against the collection first; the screen is then given the id, not the pointer.
    if (Monster() == nullptr)
        return;
    if (auto* useItem = PoolManager::Instance()->ShowUI<UI_MonsterUseItem>("UI_MonsterUseItem"))
        useItem->Init(m_MonsterId);
}

void Item_PanelMonster::ClickSkill() {
    screen::PlaySound(SoundType::Button_Click);
    if (Monster() == nullptr)
        return;
    if (auto* skills = PoolManager::Instance()->ShowUI<UI_MonsterSkill>("UI_MonsterSkill"))
        skills->Init(m_MonsterId);
}

void Item_PanelMonster::ClickNature() {
    screen::PlaySound(SoundType::Button_Click);
    const MonsterInfo* monster = Monster();
    if (!monster)
        return;
    // Passes the multipliers for attacks against this monster, not its own natures.
    if (auto* chart = PoolManager::Instance()->ShowUI<UI_NatureTips>("UI_NatureTips"))
        chart->Init(monster->listDefNature);
}

void Item_PanelMonster::ClickRefreshAttr() {
    screen::PlaySound(SoundType::Button_Click);
    // Copied to a local so that the confirmation callback rerolls the monster the player asked
    // about, even if the panel shows another one by then. Capturing the member through this would
    // follow the panel.
    const int32_t id = m_MonsterId;
    if (Monster() == nullptr)
        return;
    PoolManager::Instance()->ShowUIAdConfirm(
        AdType::Video_Attr,
        [id] { ClientMonsterModule::Instance().MonsterRefreshAttr_C2S(id, kRerollByDiamonds); },
        {std::to_string(id)});
}

void Item_PanelMonster::ClickStarUp() {
    screen::PlaySound(SoundType::Button_Click);
    // Hands over the slots as they stand, filled or not; no check for completeness is made here.
    if (const MonsterInfo* monster = Monster())
        ClientMonsterModule::Instance().StarUpMonster(*monster, listStarSlot);
}

void Item_PanelMonster::ClickDecompose() {
    screen::PlaySound(SoundType::Button_Click);
    if (Monster() != nullptr)
        ClientMonsterModule::Instance().ClickDecompose(m_MonsterId);
}

void Item_PanelMonster::OnChooseMonster(int slotIndex, const std::vector<int32_t>& chosen) {
    // Replaces the slot's whole choice, so an empty list clears it. An index that matches no slot
    // changes nothing.
    for (StarMaterialSlot& slot : listStarSlot) {
        if (slot.index == slotIndex)
            slot.listUseMonsterId = chosen;
    }
    // The slot tiles hold copies of the slots, so they must be filled again to show the new
    // counts. Calling Refresh directly keeps the other slots' choices.
    Refresh();
}
