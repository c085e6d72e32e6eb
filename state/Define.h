/*
 * Names the integer codes that battles, items, missions, NPCs and money share, so that code can
 * switch on a name where a table row or flat string holds a number. Conversion is a plain
 * static_cast in both directions, which does not check the range, so a switch over a converted
 * value needs a path for numbers without an enumerator. Several values are also compared with
 * table columns or used in sums, so renumbering one changes more than its name.
 */
#pragma once

#include <cstdint>

// The game's shared vocabulary. Every value is a 32-bit signed integer on the wire and in the tables;
// the values are fixed, gaps included.

enum class UserState : int32_t { CreateRole = 0, Nomal = 1, Actor = 2 };

enum class AdType : int32_t { Null = 0, Video_Attr = 1 };

enum class SpecialId : int32_t { Catch = 0, SwitchMonster = 1, RunAway = 3, AbState = 11 };

enum class WildMonsterType : int32_t { Nomal = 0, Hard = 1 };

enum class MonsterState : int32_t { Nomal = 0, Fight = 1, BeCatch = 2, Hide = 3 };

enum class MonsterAbState : int32_t {
    Nomal = 0,
    Poisoning = 1,
    HighPoisoning = 2,
    Burn = 3,
    Numb = 4,
    Sleep = 5,
    Ice = 6,
    Confusion = 7
};

enum class MonsterRandomAttrType : int32_t { CreateRole = 0, Wild = 1, Npc = 2, ArenaNpc = 3, AdSwitch = 4 };

enum class MonsterStateType : int32_t { Nomal = 0, Fight = 1 };

enum class PlotType : int32_t { Null = 0, PlotLevel = 1 };

enum class NpcType : int32_t { Func_Restore = 1, Func_Transmit = 2, Block_Arena = 100, Block_Npc = 200 };

enum class FightType : int32_t { PlotLevel = 0, WildMonster = 1, Arena = 2, NpcBlock = 3 };

// The number itself is written into a battle entry's text and cast back when it is read, so Team_2
// travels as "1".
enum class Team : int32_t { Team_1 = 0, Team_2 = 1 };

enum class TriggerType : int32_t {
    Idle_Trigger = 0,
    Att_Trigger = 1,
    Satt_Trigger = 2,
    Hit_Trigger = 3,
    Die_Trigger = 4
};

enum class MonsterTargetType : int32_t {
    Enemy_One = 0,
    Enemy_All = 1,
    Our_One = 2,
    Our_All = 3,
    Me = 4,
    All = 5,
    Other = 6
};

// CharacterFactor compares these numbers with a character row's index_up and index_down, so their
// order must match the table: an index_up of 5 raises speed.
enum class TypeAttribute : int32_t { hp = 0, att = 1, def = 2, satt = 3, sdef = 4, speed = 5 };

enum class FightState : int32_t {
    Ready = 0,
    Choose = 1,
    ChooseFinish = 2,
    Fighting = 3,
    ChooseSwitchMonster = 4,
    WaitOtherSwitchMonster = 5,
    SwitchMonster = 6,
    Finish = 7
};

enum class FinishType : int32_t {
    Lose = 0,
    win_one = 1,
    win_two = 2,
    win_three = 3,
    finish = 4,
    catchMonster = 5
};

// GetNumString casts an item's id to this type once IsMoney has confirmed the item, so these
// numbers are item ids as well.
enum class MoneyId : int32_t { gold = 1, diamond = 2, arena_score = 3, arena_gold = 4, role_exp = 5 };

// Matched against the itemType column of an item row, not the item's id. Only monster_hp and
// monster_revive pass FightMonsterCanUseItem.
enum class ItemType : int32_t {
    money = 1,
    monster_exp = 41,
    monster_hp = 42,
    monster_revive = 43,
    role_expItem = 50,
    patch_monster = 90,
    arena_box_1 = 91,
    arena_box_2 = 92,
    arena_box_3 = 93,
    arena_box_4 = 94,
    sealcard = 100,
    monster_rough = 101,
    monster_gem = 102
};

enum class ArenaBoxState : int32_t { state_lock = 0, state_unlocking = 1, state_unlock = 2 };

// Also an offset into the language table: CatchMonster, 8, is named by text 10008 and described by
// text 11008. NpcBlock alone makes CommonClient read num_finish as an NPC id.
enum class MissionType : int32_t {
    Null = 0,
    NpcBlock = 1,
    KillWildMonster = 2,
    Arena_Fight = 3,
    Arena_Score = 4,
    Arena_BoxOpen = 5,
    LevelUp_Role = 6,
    MonsterExp = 7,
    CatchMonster = 8,
    GoldShop_Buy = 9,
    Refresh_MonsterAttr = 10,
    Monster_Resume = 11,
    Comming_Soon = 100
};

enum class MyLogType : int32_t { fight = 0 };

struct Define {
    // Where a role is born; also replaces a stored position that lacks its map or coordinate part.
    static constexpr const char* strPosBorn = "1_61,10,65";
};
