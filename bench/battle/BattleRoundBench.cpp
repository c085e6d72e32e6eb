#include "server/battle/BattleEngine.h"

#include "config/JsonModule.h"
#include "state/FightMonsterInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPlayer = 7;

MonsterData Monster(int32_t id, int32_t species) {
    MonsterData data;
    data.id = id;
    data.id_monster = species;
    data.id_quality = 5;
    data.id_character = 1;
    data.level = 60;
    data.curHp = -1;
    data.attribute = MonsterAttribute{};
    data.attribute->hp = data.attribute->att = data.attribute->def = 31;
    data.attribute->satt = data.attribute->sdef = data.attribute->speed = 20;
    data.effort = MonsterEffort{};
    data.listSkillId = {10001, 10002, 10003, -1};
    return data;
}

// A wild battle of two teams of three that lasts many rounds: the skills are weak for the level.
struct Arena {
    JsonModule tables;

    Arena() {
        tables.listNatureInfoJson = {{.id = 0, .listDefPer = "1_1_2"}, {.id = 1, .listDefPer = "1_0.5_1"}};
        tables.listCharacterInfoJson = {{.id = 1, .index_up = 1, .index_down = 2}};
        tables.listMonsterInfoJson = {{.id = 1, .nature = "0", .raceInfo = "250_40_90_40_90_60"},
                                      {.id = 2, .nature = "1", .raceInfo = "250_40_90_40_90_70"}};
        tables.listSkillInfoJson = {
            {.id = 10001,
             .targetType = 0,
             .attPer = 5,
             .pro = 95,
             .abState = 1,
             .abPro = 5,
             .pp = 9999,
             .nature = 1,
             .attType = 1},
            {.id = 10002, .targetType = 0, .attPer = 4, .pro = -1, .pp = 9999, .nature = 0, .attType = 1},
            {.id = 10003,
             .targetType = 0,
             .attPer = 6,
             .pro = 80,
             .abState = 7,
             .abPro = 10,
             .pp = 9999,
             .nature = 2,
             .attType = 2},
        };
        tables.listMonsterStarInfoJson = {{.star = 5, .level_max = 70}};
    }

    std::unique_ptr<BattleEngine> Start(uint64_t seed) {
        BattleSetup setup;
        setup.id_fight = 1;
        setup.seed = seed;
        setup.sides[0].push_back({.id_info = kPlayer,
                                  .userName = "bench",
                                  .monsters = {Monster(1, 1), Monster(2, 2), Monster(3, 1)},
                                  .items = {}});
        setup.sides[1].push_back({.id_info = 0,
                                  .userName = "wild",
                                  .isServerControlled = true,
                                  .monsters = {Monster(-1, 2), Monster(-2, 1), Monster(-3, 2)},
                                  .items = {}});
        auto engine = std::make_unique<BattleEngine>(tables, std::move(setup));
        engine->Begin();
        return engine;
    }
};

struct PlayerSide {
    int32_t onField = 0;
    bool fallen = false;
    std::vector<int32_t> waiting;
};

// The player's side as the client reads it from the picture.
PlayerSide ReadPlayerSide(const BattleEngine& engine) {
    PlayerSide side;
    const FightData data = engine.GetFightData();
    for (const FightMonsterData& record : data.listTeamData[0].listFRData[0].listFMData) {
        FightMonsterInfo fm;
        fm.Init(nullptr, record);
        if (fm.id_fightPos != 0) {
            side.onField = record.id_monsterSql;
            side.fallen = fm.monsterInfo->IsDie();
        } else if (fm.IsWaitToFight()) {
            side.waiting.push_back(record.id_monsterSql);
        }
    }
    return side;
}

MonsterChooseData Choice(int32_t id, int32_t code, const std::string& info) {
    MonsterChooseData choice;
    choice.id_monsterSql = id;
    choice.id_choose = code;
    choice.info_choose = info;
    return choice;
}

// One round cycle as a session drives it: the choices, the resolution with its records and picture, and
// the end of the playback; the replacement phases that fallen monsters bring are run too.
void BM_RoundsResolved(benchmark::State& state) {
    Arena arena;
    uint64_t seed = 1;
    std::unique_ptr<BattleEngine> engine = arena.Start(seed);
    int32_t onField = 1;
    int64_t rounds = 0;
    for (auto _ : state) {
        if (engine->IsFinished()) {
            engine = arena.Start(++seed);
            onField = 1;
        }
        ChooseFinish_C2S choose;
        choose.id_fight = 1;
        choose.listMCData = {Choice(onField, 10001 + static_cast<int32_t>(rounds % 3), "-1")};
        benchmark::DoNotOptimize(engine->ChooseFinish(kPlayer, choose));
        ++rounds;
        if (engine->IsFinished())
            continue;
        RoundFinish_C2S finish;
        finish.id_fight = 1;
        benchmark::DoNotOptimize(engine->RoundFinish(kPlayer, finish));
        if (engine->State() != FightState::ChooseSwitchMonster)
            continue;
        const PlayerSide side = ReadPlayerSide(*engine);
        ChooseFMFinish_C2S replace;
        replace.id_fight = 1;
        if (side.fallen && !side.waiting.empty()) {
            replace.listMCData = {Choice(side.onField, 1, std::to_string(side.waiting.front()))};
            onField = side.waiting.front();
        }
        engine->ChooseFMFinish(kPlayer, replace);
        SwitchFinish_C2S switched;
        switched.id_fight = 1;
        engine->SwitchFinish(kPlayer, switched);
    }
    state.SetItemsProcessed(rounds);
    state.counters["battles"] = static_cast<double>(seed);
}
BENCHMARK(BM_RoundsResolved);

} // namespace

BENCHMARK_MAIN();
