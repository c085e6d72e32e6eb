#pragma once

#include "server/battle/BattleEngine.h"

#include "config/JsonModule.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A wild battle on the built game's tables: two full teams of six real species at level 40, the
// player's side chosen like a client (a skill with uses left, against the enemy), the other side
// played by the engine. The battle restarts with the next seed once it ends.
class RealBattle {
public:
    static constexpr int32_t kPlayer = 7;
    static constexpr int32_t kTeamSize = 6;

    // Loads every table of DATA_DIR/json; false when one fails (the reason is logged).
    explicit RealBattle(const std::string& dataDir);

    bool Loaded() const { return m_Loaded; }
    const JsonModule& Tables() const { return m_Tables; }
    int64_t Battles() const { return m_Battles; }

    // One round cycle as a session drives it: the choices, the resolution, the end of the playback,
    // and the replacement phase a fallen monster brings. Returns every message the engine sent.
    BattleReply PlayRound();

private:
    struct SkillUses {
        int32_t id = 0;
        int32_t left = 0;
    };

    void Restart();
    // Skills are tracked here, as a client knows its own monsters, so no picture is read each round.
    MonsterChooseData ChoiceForOnField();
    void ReplaceFallen(BattleReply& sent);

    JsonModule m_Tables;
    bool m_Loaded = false;
    std::unique_ptr<BattleEngine> m_Engine;
    std::vector<MonsterData> m_Species;
    std::map<int32_t, std::vector<SkillUses>> m_Skills;
    int32_t m_OnField = 0;
    uint64_t m_Seed = 0;
    int64_t m_Battles = 0;
};
