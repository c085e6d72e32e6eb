#pragma once

// Every event of the event center. The comment after a member names the arguments its
// broadcasts carry.
enum class EventListenerType {
    Handle_OK = 0,
    Register_OK = 1,
    Login_OK = 2, // int
    Change_language = 3,
    SwitchGameState = 4,
    Update_Camera = 5,
    UpdateRoleInfo = 6,
    CloseAllUI = 7,
    ToFight = 8,         // int, int
    ToFightNpc = 9,      // BeginFightNpc_S2C
    ToFightArena = 10,   // BeginFightArena_S2C
    ToFightMonster = 11, // BeginFightMonster_S2C
    SwitchFightState = 12,
    UpdateFightRoundData = 13, // FightData, list of string
    RoundFinish = 14,
    SwitchToFightState = 15,     // int
    SwitchMonsterData = 16,      // list of FightMonsterData
    SwitchOneMonsterFinish = 17, // FightMonsterInfo
    FightChangeHp = 18,
    UpdateFightFinishData = 19, // FightFinish_S2C
    UpdateFightSwitchData = 20, // FightData, list of string
    SwitchMonsterFinish = 21,
    UpdateFightCatchMonsterId = 22, // int
    UpdateConnectAgain = 23,        // bool, FightData
    LogicConnectAgain = 24,         // bool, FightData
    UpdateArenaInfo = 25,
    UpdateArenaRank = 26,
    UpdateArenaRankItem = 27,
    CreateMap_Finish = 28,
    ObjHide = 29,
    FightMonsterObjHide = 30,
    FightAllAction_NextAction = 31,
    FightChooseMonster = 32, // int
    UpdateAllItemInfo = 33,
    UpdateAllMonsterInfo = 34,
    Monster_LevelUp = 35, // list of int
    Monster_Release = 36,
    Monster_AddStarUseMonster = 37,
    ChooseMonster_OK = 38,      // ChooseMonsterType, UI_ChooseMonster
    ChangeSkillFinish_S2C = 39, // int, int
    UpdateNpcBlock = 40,
    ClickUseItem = 41, // int, int
    ClickBagItem = 42, // int
    CreateRole_OK = 43,
    Click_UIGameMissionItem = 44, // Item_UIGame_Mission
    ClickMonsterItem = 45,        // int
    ClickFightMonsterItem = 46,   // int
    TouchUpFightMonsterItem = 47, // int, Vec3
    UpdateUIMonsterChoose = 48,   // int, MonsterInfo
    UpdateOtherInfo = 49,
    ClickGoldShopItem = 50, // int
    ClickRoleIconItem = 51, // int
    UpdateMissionInfo = 52,
    HandshakeAnswered = 53,  // any handshake answer, refusals included
    FightChoiceRefused = 54, // the server refused a round's choices or replacements whole
};
