/*
 * Names the codes used by screens and scene objects and holds the fixed positions of the two
 * battle stands.
 */
#pragma once

#include "base/Vec3.h"

#include <cstdint>
#include <map>

// The vocabulary of the screens and scene objects.

enum class PoolType : int32_t { GameObj = 0, FightObj = 1, Effect = 2, Model = 3, GameUI = 4 };

enum class GameState : int32_t { Loading = 0, Game = 1, Fighting = 2 };

enum class RoleType : int32_t { Infantry1 = 0, Cavalry1 = 1, Cavalry_Spear = 2, Archer1 = 3 };

enum class RoleState : int32_t { Idle = 0, MovePos = 1, MoveGO = 2 };

// Each body position exists for both sides, ten apart: EnemyTop is 1 and MyTop is 11.
enum class EffectType : int32_t {
    EnemyBody = 0,
    EnemyTop = 1,
    EnemyBottom = 2,
    EnemyFront = 3,
    MyBody = 10,
    MyTop = 11,
    MyBottom = 12,
    MyFront = 13,
    Move1 = 20
};

enum class ChooseMonsterType : int32_t { MonsterStar = 0 };

enum class ItemActiveType : int32_t { Nomal = 0, BagInfo = 1, Use = 2 };

// CommonClient::GetColor turns these into colour codes. While is the entry for #ffffff, and Red
// and Diamond share one code.
enum class ColorType : int32_t { While = 0, Green = 1, Blue = 2, Pink = 3, Orange = 4, Red = 5, Diamond = 6 };

enum class MusicType : int32_t { GameBG = 0, FightBG = 1 };

enum class SoundType : int32_t { Button_Click = 0, Button_Close = 1 };

// The map is const and so has no operator[]. Use find for a marker that may be missing, since at
// throws for a key such as 0.
struct DefineClient {
    // The battle stands by side marker; only 1 and -1 are stands.
    inline static const std::map<int32_t, Vec3> dicFightPos = {{1, {-2, 0, -2}}, {-1, {2, 0, 2}}};
};
