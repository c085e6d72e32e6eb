#pragma once

#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine
class Item_FMIcon;
class MonsterInfo;

// The monster tile of every list: the species icon, the star pictures, "Lv " and the level, and on
// request the team marks and the state light. Without a monster it is an empty tile.
class Item_Monster : public engine::Component {
public:
    static constexpr int kStarPlaces = 5;

    // Stars 1-5 yellow, 6-10 red, 11-15 diamond.
    static std::string StarSpriteName(int32_t stars);
    // stars mod 5, or 5 when nothing remains.
    static int StarPictureCount(int32_t stars);
    // Red when fallen, yellow with abnormal states, else green.
    static std::string LightSpriteName(const MonsterInfo& monster);

    void Init(const MonsterInfo* monster, bool showTeamMarks = false, bool showLight = false);
    const MonsterInfo* Monster() const { return m_Monster; }

protected:
    void Awake() override;

private:
    void FindWidgets();

    const MonsterInfo* m_Monster = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::Text* m_Level = nullptr;
    std::array<engine::Image*, kStarPlaces> m_Stars{};
    Item_FMIcon* m_Team = nullptr;
    Item_FMIcon* m_Arena = nullptr;
    engine::Image* m_Light = nullptr;
};
