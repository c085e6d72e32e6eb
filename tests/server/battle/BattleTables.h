#pragma once

#include "server/battle/BattleSetup.h"

#include "config/JsonModule.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

// Small hand-made tables for the battle tests, installed as the table instance while the fixture lives.
// Natures: 0 plain, 1 fire, 2 water, 3 ghost. Every species has race values of 50, so a level-10,
// one-star monster with individual values of 31 has 40 hit points and 22 in every other stat.
class BattleTables : public ::testing::Test {
protected:
    static constexpr int32_t kFire = 1001;
    static constexpr int32_t kWater = 1002;
    static constexpr int32_t kPlain = 1003;
    static constexpr int32_t kGhost = 1004;
    static constexpr int32_t kSwift = 1005;

    static constexpr int32_t kEmberBite = 10001;
    static constexpr int32_t kTackle = 10002;
    static constexpr int32_t kSplashJet = 10003;
    static constexpr int32_t kSleepDust = 10004;
    static constexpr int32_t kPoisonSting = 10005;
    static constexpr int32_t kScorch = 10006;
    static constexpr int32_t kStatic = 10007;
    static constexpr int32_t kFrost = 10008;
    static constexpr int32_t kDaze = 10009;
    static constexpr int32_t kWildSwing = 10010;
    static constexpr int32_t kFocus = 10011;

    static constexpr int32_t kPotion = 20001;
    static constexpr int32_t kWeakCard = 20002;
    static constexpr int32_t kMasterCard = 20003;
    static constexpr int32_t kPlainCard = 20004;
    static constexpr int32_t kExpCandy = 20005;
    static constexpr int32_t kBigPotion = 20006;

    BattleTables();

    // A level-10 (unless given), one-star monster of a species in team slot `slot`, at full hit points
    // unless curHp is given.
    static MonsterData Monster(int32_t id, int32_t species, std::initializer_list<int32_t> skills,
                               int32_t curHp = -1, int32_t level = 10, int32_t star = 1);

    // The player (role 7, "Rin") on side 0 against one role the server plays.
    static BattleSetup Setup(FightType fightType, std::vector<MonsterData> mine,
                             std::vector<MonsterData> theirs, std::map<int32_t, int32_t> items = {},
                             uint64_t seed = 1);

    JsonModule tables;
};
