#pragma once

#include "state/Define.h"
#include "state/FlatText.h"
#include "state/ItemInfo.h"
#include "state/LevelSkill.h"
#include "state/RaceInfo.h"
#include "state/SkillInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class FightMonsterInfo;
class RoleInfo;
struct MonsterInfoJsonItem;

// One monster: an owned one copied from the server, a generated one (NPC team, sample) or a battle copy.
// Stats are computed here from the species row; everything else is the server's and only copied.
class MonsterInfo {
public:
    static constexpr int32_t kSkillSlots = 4;
    static constexpr int32_t kDecomposeBonusItem = 20112;
    static constexpr int32_t kDecomposeBonusSumAttr = 150;

    int32_t id = -1;
    int32_t id_monster = -1;
    int32_t id_info = -1;
    int32_t id_quality = 1;
    int32_t id_stage = 1;
    int32_t id_characteristic = 1;
    int32_t id_character = 1;
    MonsterState state = MonsterState::Nomal;
    int32_t num_state = 0;
    std::vector<MonsterAbStateData> listAbState;
    int32_t level = 1;
    int32_t exp = 0;
    std::vector<int32_t> listNature;
    std::vector<float> listDefNature;
    RaceInfo raceInfo;
    MonsterAttribute attr{};
    MonsterEffort effo{};
    RoleInfo* roleInfo = nullptr;
    const MonsterInfoJsonItem* infoJson = nullptr;
    int32_t maxHp = 100;
    int32_t curHp = 100;
    float att = 10;
    float def = 10;
    float satt = 10;
    float sdef = 10;
    float speed = 10;
    std::vector<LevelSkill> listLevelSkill;
    std::vector<SkillInfo> listSkillInfo;
    std::vector<ItemInfo> listDecReward;

    // An owned monster from its server record.
    void Init(RoleInfo* role, const MonsterData& data);
    // An NPC team member from its "species_level_star" entry; the collection id becomes -id.
    void Init(RoleInfo* role, int32_t npcId, const FlatText& data);
    // A generated monster; effo_coe is accepted and has no effect, effort values are all 0.
    void Init(RoleInfo* role, int32_t newId, int32_t monsterId, int32_t newLevel, int32_t star,
              MonsterRandomAttrType attrType, int32_t effo_coe);
    // A battle copy read from its battle string; stats are taken as sent.
    void InitByFight(RoleInfo* role, const FlatText& sData);

    void CreateNature();
    void CreateRaceInfo();
    void CreateLevelSkill();
    void CreateAttr(MonsterRandomAttrType attrType);
    void CreateEffo(int32_t effo_coe);
    void InitSkill(const std::vector<int32_t>& listSkillId);
    void CreateSkill();
    void UpdateAttr();

    bool IsDie() const { return curHp <= 0; }
    void ChangeCurHp(int32_t num);
    void BeFull();
    // Whether the list of states changed in length (added or removed).
    bool ChangeAbState(const MonsterAbStateData& data, bool isAdd);
    bool IsFullSkill() const;
    int32_t GetNullSkillIndex() const;
    SkillInfo GetAttSkillInfo(const FightMonsterInfo& enemyInfo) const;
    int32_t GetMaxExp() const;
    float GetDefNatureNumById(int32_t natureId) const;
    int32_t GetSumAttr() const;
    std::vector<ItemInfo> GetDecomposReward() const;

    MonsterData GetMonsterData() const;
    std::string GetStringFightData() const;
    // GetStringFightData's text appended in place, for the pictures a battle sends every round.
    void AppendFightData(std::string& text) const;

    std::string LevelToShowString() const;
    std::string HpToShowString() const;
    std::string NatureToShowString() const;
    std::string StateToString() const;
    std::string AbStateToString() const;
    std::string GetSkillIdString() const;

private:
    void BuildFromSpecies();
    void ReadBattleFields(const std::vector<std::string>& fields);
};
