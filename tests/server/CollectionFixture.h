#pragma once

#include "ServerFixture.h"
#include "config/JsonModule.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"

#include <functional>
#include <memory>
#include <vector>

// A player with a role whose collection and bag the test lays into the save while the server is
// down, then logged in again; the tables stay loaded for the rules the test checks with.
class CollectionFixture : public ServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stops the server, lets `edit` change the save in one transaction, starts it again and logs
    // the player back in, reading the pushed state into m_State.
    void EditSave(const std::function<void(server::Database&, server::RoleStore&)>& edit);
    // Adds monsters of the species outside the team; returns their ids.
    std::vector<int32_t> AddMonsters(int32_t species, int32_t count, int32_t level = 5, int32_t stars = 1);
    void SetCurHp(int32_t monsterId, int32_t curHp);
    const MonsterData* Monster(int32_t monsterId) const;
    int32_t StarterId() const { return m_State.monsters.list.front().id; }
    // Applies pushed SendAnyMonsterData_S2C records to m_State.
    void Merge(const SendAnyMonsterData_S2C& changed);

    // The next record of the kind, passing over the mission lists that progress pushes in between.
    template <class Record> std::optional<Record> Next() {
        for (;;) {
            std::unique_ptr<NetMsgData> message = m_Client->Receive();
            if (!message) {
                ADD_FAILURE() << "expected " << Record::RecordName << ", the connection gave nothing";
                return std::nullopt;
            }
            if (message->ProtoId == static_cast<uint16_t>(GetAllMissionInfo_S2C::Id))
                continue;
            if (Record* record = RecordCast<Record>(message->ProtoData.get()))
                return *record;
            ADD_FAILURE() << "expected " << Record::RecordName << ", got message " << message->ProtoId;
            return std::nullopt;
        }
    }

    std::unique_ptr<JsonModule> m_Tables;
    std::unique_ptr<TestClient> m_Client;
    RoleSnapshot m_State;
    int32_t m_Id = -1;
};
