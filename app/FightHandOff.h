#pragma once

#include "net/proto/ProtoRecords.h"
#include "state/Define.h"
#include "state/RoleInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The world's controller and the battle's controller live in screen libraries that may not
// include each other. Each installs its half here when it starts and clears it when destroyed;
// a call whose half is missing does nothing.
class FightHandOff {
public:
    using Opponents = std::vector<std::unique_ptr<RoleInfo>>;

    struct BattleSide {
        // A battle described by a whole server record: a wild start or a resume.
        std::function<void(const FightData&)> enterFight;
        // A battle from a begin-battle reply, with the opposing roles the world prepared.
        std::function<void(int32_t id_fight, FightType fightType, Opponents opponents)> enterFightWithRoles;
        std::function<void()> hide;
    };

    struct WorldSide {
        // The battle is left: hide it and walk the map again.
        std::function<void()> switchFightBack;
    };

    static void SetBattleSide(BattleSide side) { Battle() = std::move(side); }
    static void SetWorldSide(WorldSide side) { World() = std::move(side); }

    static void EnterFight(const FightData& fightData) {
        if (Battle().enterFight)
            Battle().enterFight(fightData);
    }
    static void EnterFight(int32_t id_fight, FightType fightType, Opponents opponents) {
        if (Battle().enterFightWithRoles)
            Battle().enterFightWithRoles(id_fight, fightType, std::move(opponents));
    }
    static void HideFight() {
        if (Battle().hide)
            Battle().hide();
    }
    static void SwitchFightBack() {
        if (World().switchFightBack)
            World().switchFightBack();
    }

private:
    static BattleSide& Battle() {
        static BattleSide side;
        return side;
    }
    static WorldSide& World() {
        static WorldSide side;
        return side;
    }
};
