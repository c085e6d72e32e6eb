/*
 * Prepares a role on the server, lets a test rewrite its save, and then brings the headless client
 * into the game with that role. SetUp records the role and starter ids that the later steps depend
 * on. Save edits work directly on the database file between a server stop and start. After
 * EnterGame, the accessors read the client's mirrored state, not the save.
 */
#include "support/ModuleSessionFixture.h"

#include "app/GameManager.h"
#include "server/game/MonsterFactory.h"
#include "server/storage/Transaction.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"

void ModuleSessionFixture::SetUp() {
    SessionFixture::SetUp();
    RoleSnapshot pushed;
    // The returned connection is not kept, so it ends with this statement, before the client logs
    // in to the same account.
    EnterWithRole("keeper", "Keeper", kStarterSpecies, &pushed);
    ASSERT_TRUE(pushed.info.info);
    m_RoleId = pushed.info.info->id;
    ASSERT_EQ(pushed.monsters.list.size(), 1u);
    m_StarterId = pushed.monsters.list.front().id;
    // Created last, so lines logged while the role was being made do not enter the counts.
    m_Log = std::make_unique<CapturedLog>();
}

void ModuleSessionFixture::EditSave(const std::function<void(server::Database&, server::RoleStore&)>& edit) {
    StopServer();
    {
        // The inner block ends the transaction, the store and the database, in that order, before
        // the server starts again.
        server::Database db(m_DbPath.string());
        server::RoleStore roles(db);
        server::Transaction transaction(db);
        edit(db, roles);
        transaction.Commit();
    }
    StartServer();
}

std::vector<int32_t> ModuleSessionFixture::AddMonsters(int32_t species, int32_t count, int32_t level,
                                                       int32_t stars) {
    std::vector<int32_t> ids;
    // One edit covers the whole batch, so the server restarts once whatever the count. The ids
    // come back in the order of adding.
    EditSave([&](server::Database&, server::RoleStore& roles) {
        for (int32_t i = 0; i < count; ++i)
            ids.push_back(
                roles.AddMonster(m_RoleId, server::MonsterFactory::Make(species, m_RoleId, level, stars,
                                                                        MonsterRandomAttrType::Wild)));
    });
    return ids;
}

void ModuleSessionFixture::EnterGame() {
    StartClient();
    SubmitLogin("keeper", "pwkeeper");
    ASSERT_TRUE(Client().WaitFor([this] {
        // The id is compared first because the two checks after it go through roleInfo. An empty
        // bag never meets the condition, so a save used here needs at least one item.
        const GameManager* game = GameManager::Instance();
        return game && game->otherInfo.id_info == m_RoleId && Monster(m_StarterId) &&
               !game->roleInfo->listItemInfo.empty();
    }));
    // The game scene closes every screen as it starts, some frames after the role arrives: a
    // screen opened before that would vanish under the test. A role still in a battle comes back
    // to the battle screen instead of the main one.
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_Game") || Client().Shown("UI_Fight"); }));
}

RoleInfo& ModuleSessionFixture::Role() const {
    return *GameManager::Instance()->roleInfo;
}

MonsterInfo* ModuleSessionFixture::Monster(int32_t id) const {
    return MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id);
}

bool ModuleSessionFixture::WaitForLog(LogLevel level, const std::string& text, int before) {
    // With the default of 0, a matching line from earlier in the test is enough at once. To wait
    // for a new one, pass the count taken before the action: with 1, the second line ends the
    // wait.
    return Client().WaitFor([&] { return m_Log->Count(level, text) > before; });
}
