/*
 * Reads battle records in the client's text format and applies them to a roster built from
 * FightData, so a test can compare hit points, positions and states with the server's.
 * ParseRoundRecord turns a text into a ClientRecord or nothing, and PlayRound and PlaySwitch apply
 * such records one after another to the same m_Roles, so their order matters. Both stop at the
 * first record that cannot be played and keep the changes made before it. The roster owns the
 * monsters that ById and AtPos point to.
 */
#include "ClientPicture.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FlatStringError.h"

namespace {

// Splits actor, code and content at '|'. A text such as "101|1" has too few parts and gives
// nothing; parts beyond the third are not read.
std::optional<std::vector<std::string>> Parts(const std::string& text) {
    std::vector<std::string> parts = Common::StringToListString(text, '|');
    if (text.empty() || parts.size() < 3)
        return std::nullopt;
    return parts;
}

// Skill and item codes occupy separate ranges, and both lie far from the small codes 0, 1, 3 and
// 11, so a code fits one kind at most.
bool IsSkill(int32_t code) {
    return code >= 10001 && code <= 20000;
}

bool IsItem(int32_t code) {
    return code >= 20001 && code <= 30000;
}

MonsterAbStateData State(int32_t id, int32_t num) {
    MonsterAbStateData data;
    data.id = id;
    data.num = num;
    return data;
}

} // namespace

// The code decides how the content is split: at ',' for code 11, otherwise at '_', with a skill's
// fourth piece split again at ','. So "101|10005|-1_1_5_1,1" gives actor 101, pieces {-1, 1, 5}
// and inflicted {1, 1}.
std::optional<ClientRecord> ParseRoundRecord(const std::string& text) {
    const auto parts = Parts(text);
    if (!parts)
        return std::nullopt;
    // A FlatStringError from the number helpers also ends as an empty result, so callers have one
    // kind of failure to check.
    try {
        ClientRecord record;
        record.actor = Common::ParseInt((*parts)[0]);
        record.code = Common::ParseInt((*parts)[1]);
        const std::string& content = (*parts)[2];
        if (record.code == 11) {
            record.pieces = Common::StringToListInt(content, ',');
            // The size checks here and below let PlayOne and the tests index the numbers without
            // checking again.
            return record.pieces.size() >= 2 ? std::optional(record) : std::nullopt;
        }
        if (IsSkill(record.code)) {
            const std::vector<std::string> pieces = Common::StringToListString(content, '_');
            if (pieces.size() < 4)
                return std::nullopt;
            for (size_t i = 0; i < 3; ++i)
                record.pieces.push_back(Common::ParseInt(pieces[i]));
            record.inflicted = Common::StringToListInt(pieces[3], ',');
            return record.inflicted.size() >= 2 ? std::optional(record) : std::nullopt;
        }
        record.pieces = Common::StringToListInt(content, '_');
        // A catch, code 0, needs both a position and a result; the other codes here need one
        // number.
        const size_t wanted = record.code == 0 ? 2 : 1;
        // Code 3 is accepted as readable although PlayOne changes nothing for it; an unlisted code
        // is refused.
        const bool known = record.code == 0 || record.code == 1 || record.code == 3 || IsItem(record.code);
        return known && record.pieces.size() >= wanted ? std::optional(record) : std::nullopt;
    } catch (const FlatStringError&) {
        return std::nullopt;
    }
}

std::optional<ClientRecord> ParseSwitchRecord(const std::string& text) {
    const auto parsed = ParseRoundRecord(text);
    if (!parsed || parsed->code != 1)
        return std::nullopt;
    return parsed;
}

ClientPicture::ClientPicture(const FightData& data) {
    for (const FightTeamData& team : data.listTeamData) {
        for (const FightRoleData& roleData : team.listFRData) {
            auto role = std::make_unique<RoleInfo>();
            role->userName = roleData.userName.value_or("");
            for (const FightMonsterData& fmData : roleData.listFMData) {
                auto fm = std::make_unique<FightMonsterInfo>();
                // The monster is given the address of the role object itself, which stays the same
                // when the unique_ptr moves into m_Roles below.
                fm->Init(role.get(), fmData);
                role->listFightingFMInfo.push_back(std::move(fm));
            }
            m_Roles.push_back(std::move(role));
        }
    }
}

// Searches both sides, so ids have to differ across the whole battle, as 101 and -1 do. An unknown
// id gives null.
FightMonsterInfo* ClientPicture::ById(int32_t id) const {
    for (const auto& role : m_Roles) {
        for (const auto& fm : role->listFightingFMInfo) {
            if (fm->monsterInfo->id == id)
                return fm.get();
        }
    }
    return nullptr;
}

// Position 0 is shared by all monsters off the field, so only another number picks out a single
// monster.
FightMonsterInfo* ClientPicture::AtPos(int32_t id_fightPos) const {
    for (const auto& role : m_Roles) {
        for (const auto& fm : role->listFightingFMInfo) {
            if (fm->id_fightPos == id_fightPos)
                return fm.get();
        }
    }
    return nullptr;
}

void ClientPicture::SendIn(FightMonsterInfo& outgoing, FightMonsterInfo& incoming) {
    // The position has to be copied before the outgoing monster is set to 0, or the incoming one
    // would get 0 as well.
    incoming.id_fightPos = outgoing.id_fightPos;
    outgoing.SetFightPos(0, true);
}

std::string ClientPicture::PlayRound(const std::vector<std::string>& records) {
    for (const std::string& text : records) {
        const auto record = ParseRoundRecord(text);
        if (!record)
            return "unreadable record " + text;
        if (std::string why = PlayOne(*record); !why.empty())
            return why + " in " + text;
    }
    return "";
}

std::string ClientPicture::PlayOne(const ClientRecord& record) {
    FightMonsterInfo* actor = ById(record.actor);
    // Being in the roster is not enough: a monster that was caught or sent out earlier in the same
    // round has position 0 and may not act.
    if (actor == nullptr || actor->id_fightPos == 0)
        return "the actor is not on the field";
    MonsterInfo& self = *actor->monsterInfo;
    if (record.code == 0) {
        FightMonsterInfo* target = AtPos(record.pieces[0]);
        if (target == nullptr)
            return "no monster to catch";
        // Only result 1 takes the target off the field; after any other result the picture stays
        // the same.
        if (record.pieces[1] == 1)
            target->SetFightPos(0, true);
    } else if (record.code == 1) {
        FightMonsterInfo* incoming = ById(record.pieces[0]);
        if (incoming == nullptr)
            return "no incoming monster";
        SendIn(*actor, *incoming);
    } else if (record.code == 11) {
        const int32_t state = record.pieces[0];
        const int32_t number = record.pieces[1];
        // For poison (1) and burn (3) the number is the loss. For confusion (7) it is a loss only
        // when positive, so 7,5 takes 5 hit points.
        if (state == 1 || state == 3 || (state == 7 && number > 0))
            self.ChangeCurHp(-number);
        // Number 0 ends sleep or confusion, so the state is taken off by passing false where the
        // skill branch passes true.
        if ((state == 5 || state == 7) && number == 0)
            self.ChangeAbState(State(state, 0), false);
    } else if (IsSkill(record.code)) {
        const SkillInfoJsonItem* skill = JsonModule::Instance()->GetSkillInfoJsonItemById(record.code);
        FightMonsterInfo* target = AtPos(record.pieces[0]);
        if (skill == nullptr || target == nullptr)
            return "no skill row or no target";
        const float c = target->monsterInfo->GetDefNatureNumById(skill->nature);
        // With result 2 or a nature factor of 0, neither damage nor state is applied. The record
        // is still valid, so this returns the empty string that means success.
        if (record.pieces[1] == 2 || c == 0)
            return "";
        target->monsterInfo->ChangeCurHp(-record.pieces[2]);
        // State id 0 means that nothing was inflicted.
        if (record.inflicted[0] != 0)
            target->monsterInfo->ChangeAbState(State(record.inflicted[0], record.inflicted[1]), true);
    } else if (IsItem(record.code)) {
        const ItemInfoJsonItem* item = JsonModule::Instance()->GetItemInfoJsonItemById(record.code);
        // The receiver is looked up by id, not by position, so it may be off the field.
        FightMonsterInfo* receiver = ById(record.pieces[0]);
        if (item == nullptr || receiver == nullptr)
            return "no item row or no receiver";
        // The cast drops the fraction, so 30.7 restores 30; items of another type leave the
        // picture unchanged.
        if (item->itemType == 42)
            receiver->monsterInfo->ChangeCurHp(static_cast<int32_t>(item->value));
    }
    return "";
}

std::string ClientPicture::PlaySwitch(const std::vector<std::string>& records) {
    for (const std::string& text : records) {
        const auto record = ParseSwitchRecord(text);
        if (!record)
            return "unreadable replacement " + text;
        FightMonsterInfo* fallen = ById(record->actor);
        FightMonsterInfo* incoming = ById(record->pieces[0]);
        // Each swap takes effect at once, so a second record naming the same fallen monster is
        // refused because its position is now 0.
        if (fallen == nullptr || fallen->id_fightPos == 0 || incoming == nullptr)
            return "cannot send in " + text;
        SendIn(*fallen, *incoming);
    }
    return "";
}

std::map<int32_t, int32_t> ClientPicture::Hp() const {
    std::map<int32_t, int32_t> hp;
    for (const auto& role : m_Roles) {
        for (const auto& fm : role->listFightingFMInfo)
            hp[fm->monsterInfo->id] = fm->monsterInfo->curHp;
    }
    return hp;
}

std::map<int32_t, int32_t> ClientPicture::Stands() const {
    std::map<int32_t, int32_t> stands;
    for (const auto& role : m_Roles) {
        for (const auto& fm : role->listFightingFMInfo)
            stands[fm->monsterInfo->id] = fm->id_fightPos;
    }
    return stands;
}

// An unknown id gives an empty list, just as a monster without states does.
std::vector<int32_t> ClientPicture::StateIds(int32_t id) const {
    std::vector<int32_t> ids;
    if (FightMonsterInfo* fm = ById(id)) {
        for (const MonsterAbStateData& state : fm->monsterInfo->listAbState)
            ids.push_back(state.id);
    }
    return ids;
}
