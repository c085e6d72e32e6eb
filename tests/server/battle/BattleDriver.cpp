/*
 * Sends a player's messages to a BattleEngine and replays what comes back as a client would. An
 * accepted choice or replacement brings a picture of the field and the records that lead on from
 * it, and the driver keeps both. When the next picture arrives, the old records are played over
 * the old picture and the outcome is compared with the new one. Choose and FinishRound make up a
 * round, Replace and FinishSwitch the exchange of fallen monsters after it.
 */
#include "BattleDriver.h"

#include "net/proto/NetUtilcs.h"

namespace {

// The record as the client receives it: encoded and decoded by the codec.
template <class Record> Record OverTheWire(const Record& record) {
    const std::vector<uint8_t> bytes = NetUtilcs::Serialize(&record);
    const std::unique_ptr<Record> decoded = NetUtilcs::Deserialize<Record>(bytes);
    // The null test comes first, as a failed decode leaves nothing to compare. The failure is not
    // fatal, so the caller still gets a record to go on with.
    EXPECT_TRUE(decoded != nullptr && *decoded == record)
        << Record::RecordName << " does not survive the codec";
    return decoded ? *decoded : record;
}

} // namespace

MonsterChooseData Choice(int32_t id_monsterSql, int32_t code, const std::string& info) {
    MonsterChooseData choice;
    choice.id_monsterSql = id_monsterSql;
    choice.id_choose = code;
    choice.info_choose = info;
    return choice;
}

std::vector<ProtoDefine> Ids(const BattleReply& reply) {
    std::vector<ProtoDefine> ids;
    for (const BattleMessage& message : reply)
        ids.push_back(message.id);
    return ids;
}

// engine is declared before begin, so it is built by the time Begin() is called on it.
BattleDriver::BattleDriver(const JsonModule& tables, BattleSetup setup)
    : engine(tables, std::move(setup)), begin(engine.Begin()) {}

void BattleDriver::Check(const FightData& next, bool finished) {
    if (!m_Picture)
        return;
    ClientPicture played(*m_Picture);
    const std::string why = m_IsSwitch ? played.PlaySwitch(m_Records) : played.PlayRound(m_Records);
    EXPECT_EQ(why, "");
    ClientPicture expected(next);
    EXPECT_EQ(played.Hp(), expected.Hp()) << "records do not explain the hit points";
    // A caught monster leaves the client's field but stays in the server's last picture.
    if (!finished) {
        EXPECT_EQ(played.Stands(), expected.Stands()) << "records do not explain the stands";
    }
}

void BattleDriver::Take(const FightData& picture, const std::vector<std::string>& records, bool isSwitch) {
    // The old picture and records must be checked before they are overwritten below.
    Check(picture, false);
    m_Picture = picture;
    m_Records = records;
    m_IsSwitch = isSwitch;
    // No later picture follows the end, so the last records are checked against the engine's own
    // state at once.
    if (engine.IsFinished())
        Check(engine.GetFightData(), true);
}

BattleReply BattleDriver::Choose(std::vector<MonsterChooseData> choices) {
    ChooseFinish_C2S message;
    message.id_fight = engine.Id();
    message.id_info = kPlayer;
    message.listMCData = std::move(choices);
    BattleReply reply = engine.ChooseFinish(kPlayer, message);
    // A refusal is a single message and leaves the kept picture as it was.
    if (reply.size() >= 2 && reply[1].id == ProtoDefine::RoundInfo_S2C) {
        const RoundInfo_S2C info = OverTheWire(At<RoundInfo_S2C>(reply, 1));
        Take(*info.fightData, info.listRoundData, false);
    }
    return reply;
}

BattleReply BattleDriver::FinishRound() {
    RoundFinish_C2S message;
    message.id_fight = engine.Id();
    message.id_info = kPlayer;
    return engine.RoundFinish(kPlayer, message);
}

BattleReply BattleDriver::Replace(std::vector<MonsterChooseData> choices) {
    ChooseFMFinish_C2S message;
    message.id_fight = engine.Id();
    message.id_info = kPlayer;
    message.listMCData = std::move(choices);
    BattleReply reply = engine.ChooseFMFinish(kPlayer, message);
    if (reply.size() >= 2 && reply[1].id == ProtoDefine::SwitchInfo_S2C) {
        const SwitchInfo_S2C info = OverTheWire(At<SwitchInfo_S2C>(reply, 1));
        Take(*info.fightData, info.listSwitchData, true);
    }
    return reply;
}

BattleReply BattleDriver::FinishSwitch() {
    SwitchFinish_C2S message;
    message.id_fight = engine.Id();
    message.id_info = kPlayer;
    return engine.SwitchFinish(kPlayer, message);
}

// Needs an accepted Choose or Replace before it, as m_Picture is empty until then.
std::map<int32_t, int32_t> BattleDriver::ClientHp() const {
    ClientPicture played(*m_Picture);
    if (m_IsSwitch)
        played.PlaySwitch(m_Records);
    else
        played.PlayRound(m_Records);
    return played.Hp();
}
