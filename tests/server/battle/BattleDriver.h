#pragma once

#include "ClientPicture.h"

#include "server/battle/BattleEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

MonsterChooseData Choice(int32_t id_monsterSql, int32_t code, const std::string& info);
std::vector<ProtoDefine> Ids(const BattleReply& reply);

template <class Record> const Record& At(const BattleReply& reply, size_t index) {
    const auto* record = RecordCast<Record>(reply.at(index).record.get());
    if (record == nullptr)
        throw std::runtime_error("message " + std::to_string(index) + " is not " +
                                 std::string(Record::RecordName));
    return *record;
}

// Plays a battle as the player's client does: sends its messages, and checks that every picture the
// engine sends, played over with its records by the client's rules, turns into the next picture.
class BattleDriver {
public:
    static constexpr int32_t kPlayer = 7;

    BattleDriver(const JsonModule& tables, BattleSetup setup);

    BattleReply Choose(std::vector<MonsterChooseData> choices);
    BattleReply FinishRound();
    BattleReply Replace(std::vector<MonsterChooseData> choices);
    BattleReply FinishSwitch();
    // The picture the client holds after the last records were played.
    std::map<int32_t, int32_t> ClientHp() const;
    const FightData& LastPicture() const { return *m_Picture; }
    const std::vector<std::string>& LastRecords() const { return m_Records; }

    BattleEngine engine;
    BattleReply begin;

private:
    void Check(const FightData& next, bool finished);
    void Take(const FightData& picture, const std::vector<std::string>& records, bool isSwitch);

    std::optional<FightData> m_Picture;
    std::vector<std::string> m_Records;
    bool m_IsSwitch = false;
};
