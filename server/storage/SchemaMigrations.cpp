#include "server/storage/SchemaMigrations.h"

#include "server/storage/Database.h"
#include "server/storage/Transaction.h"

#include <array>

namespace server {

namespace {

constexpr const char* kVersion1 = R"sql(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    last_login INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE roles (
    id INTEGER PRIMARY KEY REFERENCES accounts(id),
    name TEXT NOT NULL UNIQUE,
    user_state INTEGER NOT NULL,
    id_transmit INTEGER NOT NULL,
    pos TEXT NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    id_icon INTEGER NOT NULL,
    gold INTEGER NOT NULL,
    diamond INTEGER NOT NULL,
    count_monster INTEGER NOT NULL,
    count_item INTEGER NOT NULL,
    npc_blocks TEXT NOT NULL
);
CREATE TABLE monsters (
    id INTEGER PRIMARY KEY,
    role_id INTEGER NOT NULL REFERENCES roles(id),
    id_monster INTEGER NOT NULL,
    id_quality INTEGER NOT NULL,
    id_stage INTEGER NOT NULL,
    id_characteristic INTEGER NOT NULL,
    id_character INTEGER NOT NULL,
    state INTEGER NOT NULL,
    state_num INTEGER NOT NULL,
    ab_states TEXT NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    cur_hp INTEGER NOT NULL,
    attribute TEXT NOT NULL,
    effort TEXT NOT NULL,
    skills TEXT NOT NULL,
    dec_reward TEXT NOT NULL
);
CREATE INDEX monsters_by_role ON monsters(role_id);
CREATE TABLE items (
    id INTEGER PRIMARY KEY,
    role_id INTEGER NOT NULL REFERENCES roles(id),
    item_id INTEGER NOT NULL,
    num INTEGER NOT NULL,
    content TEXT NOT NULL
);
CREATE INDEX items_by_role ON items(role_id);
CREATE TABLE arenas (
    role_id INTEGER PRIMARY KEY REFERENCES roles(id),
    score INTEGER NOT NULL,
    score_max INTEGER NOT NULL,
    money INTEGER NOT NULL,
    team TEXT NOT NULL,
    cur_box_index INTEGER NOT NULL,
    box_count INTEGER NOT NULL,
    unlock_box_info TEXT NOT NULL
);
CREATE TABLE others (
    role_id INTEGER PRIMARY KEY REFERENCES roles(id),
    id_guide INTEGER NOT NULL,
    ad_counts TEXT NOT NULL
);
CREATE TABLE dailies (
    role_id INTEGER PRIMARY KEY REFERENCES roles(id),
    num_day INTEGER NOT NULL,
    num_week INTEGER NOT NULL
);
CREATE TABLE missions (
    role_id INTEGER NOT NULL REFERENCES roles(id),
    mission_id INTEGER NOT NULL,
    mission_type INTEGER NOT NULL,
    num INTEGER NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY (role_id, mission_id)
);
)sql";

// The day (local days since 1970) the advertisement counters were counted on.
constexpr const char* kVersion2 = R"sql(
ALTER TABLE others ADD COLUMN ad_day INTEGER NOT NULL DEFAULT 0;
)sql";

// The local day and Monday-based week the activity points and daily missions were counted in.
constexpr const char* kVersion3 = R"sql(
ALTER TABLE dailies ADD COLUMN day INTEGER NOT NULL DEFAULT 0;
ALTER TABLE dailies ADD COLUMN week INTEGER NOT NULL DEFAULT 0;
)sql";

// Battles in progress: each one's setup and the messages its engine accepted, replayed after a restart.
constexpr const char* kVersion4 = R"sql(
CREATE TABLE fights (
    id INTEGER PRIMARY KEY,
    role_id INTEGER NOT NULL REFERENCES roles(id),
    id_npc INTEGER NOT NULL,
    setup TEXT NOT NULL
);
CREATE TABLE fight_messages (
    fight_id INTEGER NOT NULL REFERENCES fights(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    message_id INTEGER NOT NULL,
    payload TEXT NOT NULL,
    PRIMARY KEY (fight_id, seq)
);
CREATE INDEX fights_by_role ON fights(role_id);
)sql";

// Missions and battle messages are always read by their key's first column: kept in key order,
// without a separate rowid table, a role's rows are read from one place.
constexpr const char* kVersion5 = R"sql(
CREATE TABLE missions_by_key (
    role_id INTEGER NOT NULL REFERENCES roles(id),
    mission_id INTEGER NOT NULL,
    mission_type INTEGER NOT NULL,
    num INTEGER NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY (role_id, mission_id)
) WITHOUT ROWID;
INSERT INTO missions_by_key SELECT role_id, mission_id, mission_type, num, state FROM missions;
DROP TABLE missions;
ALTER TABLE missions_by_key RENAME TO missions;
CREATE TABLE fight_messages_by_key (
    fight_id INTEGER NOT NULL REFERENCES fights(id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    message_id INTEGER NOT NULL,
    payload TEXT NOT NULL,
    PRIMARY KEY (fight_id, seq)
) WITHOUT ROWID;
INSERT INTO fight_messages_by_key SELECT fight_id, seq, message_id, payload FROM fight_messages;
DROP TABLE fight_messages;
ALTER TABLE fight_messages_by_key RENAME TO fight_messages;
)sql";

// Account names are compared without regard to case; names that already differ only in case stay.
constexpr const char* kVersion6 = R"sql(
CREATE INDEX accounts_by_folded_name ON accounts (name COLLATE NOCASE);
)sql";

// Roles were made with no box slots, so their arena screens showed none of the boxes they won.
constexpr const char* kVersion7 = R"sql(
UPDATE arenas SET box_count = 4 WHERE box_count = 0;
)sql";

constexpr std::array kSteps = {kVersion1, kVersion2, kVersion3, kVersion4, kVersion5, kVersion6, kVersion7};

} // namespace

int SchemaMigrations::Latest() {
    return static_cast<int>(kSteps.size());
}

void SchemaMigrations::Apply(Database& db) {
    db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, applied_at INTEGER "
               "NOT NULL DEFAULT (strftime('%s','now')))");
    int current = db.SchemaVersion();
    if (current > Latest())
        throw StorageError("the save was written by a newer server (schema " + std::to_string(current) + ")");
    for (int version = current + 1; version <= Latest(); ++version) {
        Transaction transaction(db);
        db.Execute(kSteps[static_cast<size_t>(version - 1)]);
        db.Prepare("INSERT INTO schema_version (version) VALUES (?)").Bind(1, version).Run();
        transaction.Commit();
    }
}

} // namespace server
