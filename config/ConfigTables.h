#pragma once

#include "config/AbStateInfoJson.h"
#include "config/AdInfoJson.h"
#include "config/ArenaGradeInfoJson.h"
#include "config/ArenaNpcInfoJson.h"
#include "config/ButtonInfoJson.h"
#include "config/CharacterInfoJson.h"
#include "config/DialogInfoJson.h"
#include "config/EffectInfoJson.h"
#include "config/GoldShopInfoJson.h"
#include "config/ItemInfoJson.h"
#include "config/LanguageInfoJson.h"
#include "config/MissionInfoJson.h"
#include "config/MonsterGroupInfoJson.h"
#include "config/MonsterInfoJson.h"
#include "config/MonsterStarInfoJson.h"
#include "config/NatureInfoJson.h"
#include "config/NpcInfoJson.h"
#include "config/PlotLevelInfoJson.h"
#include "config/SkillInfoJson.h"
#include "config/TransmitInfoJson.h"

// The twenty tables in load order: T(DocumentType, listField).
#define SB_CONFIG_TABLES(T)                                                                                  \
    T(AbStateInfoJson, listAbStateInfoJson)                                                                  \
    T(ArenaGradeInfoJson, listArenaGradeInfoJson)                                                            \
    T(AdInfoJson, listAdInfoJson)                                                                            \
    T(ArenaNpcInfoJson, listArenaNpcInfoJson)                                                                \
    T(ButtonInfoJson, listButtonInfoJson)                                                                    \
    T(CharacterInfoJson, listCharacterInfoJson)                                                              \
    T(MissionInfoJson, listMissionInfoJson)                                                                  \
    T(DialogInfoJson, listDialogInfoJson)                                                                    \
    T(EffectInfoJson, listEffectInfoJson)                                                                    \
    T(GoldShopInfoJson, listGoldShopInfoJson)                                                                \
    T(PlotLevelInfoJson, listPlotLevelInfoJson)                                                              \
    T(MonsterInfoJson, listMonsterInfoJson)                                                                  \
    T(MonsterStarInfoJson, listMonsterStarInfoJson)                                                          \
    T(NatureInfoJson, listNatureInfoJson)                                                                    \
    T(NpcInfoJson, listNpcInfoJson)                                                                          \
    T(SkillInfoJson, listSkillInfoJson)                                                                      \
    T(ItemInfoJson, listItemInfoJson)                                                                        \
    T(LanguageInfoJson, listLanguageInfoJson)                                                                \
    T(MonsterGroupInfoJson, listMonsterGroupInfoJson)                                                        \
    T(TransmitInfoJson, listTransmitInfoJson)
