/*
 * Gives a test one logged-in player and a way to change that player's save while the server is
 * down. EditSave does the work, and AddMonsters and SetCurHp go through it. Each call replaces
 * m_Client and m_State, so references taken from them earlier no longer hold.
 */
#include "CollectionFixture.h"

#include "server/game/MonsterFactory.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"

#include <algorithm>

void CollectionFixture::SetUp() {
    ServerFixture::SetUp();
    m_Tables = std::make_unique<JsonModule>(SB_DATA_DIR);
    ASSERT_TRUE(m_Tables->Init());
    StartServer();
    m_Client = EnterWithRole("keeper", "Keeper", 27, &m_State);
    m_Id = m_State.info.info->id;
}

void CollectionFixture::TearDown() {
    m_Client.reset();
    ServerFixture::TearDown();
}

void CollectionFixture::EditSave(const std::function<void(server::Database&, server::RoleStore&)>& edit) {
    // The client and server go first, so the edit has the database to itself.
    m_Client.reset();
    StopServer();
    {
        // The block closes the database before the server opens the file again.
        server::Database db(m_DbPath.string());
        server::RoleStore roles(db);
        server::Transaction transaction(db);
        edit(db, roles);
        // An ASSERT that fails inside the edit only leaves the edit, so what it wrote until then
        // is still committed.
        transaction.Commit();
    }
    StartServer();
    m_Client = Connect();
    m_Client->Handshake();
    ASSERT_EQ(m_Client->Login("keeper", "pwkeeper").code, 1);
    std::optional<RoleSnapshot> state = RoleSnapshot::Read(*m_Client);
    ASSERT_TRUE(state);
    m_State = *state;
}

std::vector<int32_t> CollectionFixture::AddMonsters(int32_t species, int32_t count, int32_t level,
                                                    int32_t stars) {
    std::vector<int32_t> ids;
    // All the monsters go in with a single restart. The edit runs before EditSave returns, so the
    // ids are complete afterwards.
    EditSave([&](server::Database&, server::RoleStore& roles) {
        for (int32_t i = 0; i < count; ++i)
            ids.push_back(roles.AddMonster(m_Id, server::MonsterFactory::Make(species, m_Id, level, stars,
                                                                              MonsterRandomAttrType::Wild)));
    });
    return ids;
}

void CollectionFixture::SetCurHp(int32_t monsterId, int32_t curHp) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        std::optional<MonsterData> monster = roles.LoadMonster(m_Id, monsterId);
        ASSERT_TRUE(monster);
        monster->curHp = curHp;
        roles.UpdateMonster(*monster);
    });
}

// The pointer leads into m_State and is valid until the next EditSave; an unknown id gives null.
const MonsterData* CollectionFixture::Monster(int32_t monsterId) const {
    const auto& list = m_State.monsters.list;
    auto found = std::ranges::find(list, monsterId, &MonsterData::id);
    return found == list.end() ? nullptr : &*found;
}

void CollectionFixture::Merge(const SendAnyMonsterData_S2C& changed) {
    for (const MonsterData& monster : changed.list) {
        auto& list = m_State.monsters.list;
        auto found = std::ranges::find(list, monster.id, &MonsterData::id);
        // The first unknown monster ends the merge, leaving later records unapplied.
        ASSERT_NE(found, list.end()) << "pushed monster " << monster.id << " is not in the collection";
        *found = monster;
    }
}
