#pragma once

#include "engine/core/Component.h"

#include <array>

class Item_Monster;

// The player's screen: portrait, name, level and experience, the music and sound switches, the
// portrait chooser, and two pages of six tiles: the team and the arena team.
class UI_User : public engine::Component {
public:
    static constexpr int kTeamPlaces = 6;

    int curPage = 0;

    void ShowPage(int page);
    void ClickIcon();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void RefreshTeams();

    std::array<Item_Monster*, kTeamPlaces> m_Team{};
    std::array<Item_Monster*, kTeamPlaces> m_Arena{};
};
