#pragma once

#include "server/storage/Statement.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One SQLite connection in WAL mode with foreign keys on. Every statement that carries a value is
// prepared and bound; Execute takes only fixed text written in this program.
class Database {
public:
    // Opens (creating if needed) the file and brings its schema to the newest version.
    // Throws StorageError when the file cannot be opened or migrated.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Statements are kept prepared by their text and handed out again once the last user is done;
    // a text in use twice at once gets a second statement.
    Statement Prepare(std::string_view sql);
    void Execute(const char* fixedSql);
    int64_t LastInsertId() const;
    // Rows the last finished writing statement changed.
    int Changes() const;
    int SchemaVersion();

    // Grouped commits: from now on the first change while no group is open begins one and calls
    // `opened`; every change (a Transaction or a single writing statement) then belongs to the group,
    // a Transaction as a savepoint of it, and CommitGroup makes them durable together.
    void GroupChanges(std::function<void()> opened);
    // Called by Transaction: true when the change is part of a group (opened if needed).
    bool JoinGroup();
    // A change of the group could not be undone on its own: the whole group has to go.
    void SpoilGroup() { m_GroupSpoiled = true; }
    // Commits the open group, if any. Throws StorageError when that fails; the group's changes
    // are then undone.
    void CommitGroup();

    // Memory kept beside the save follows it: `undo` runs if the change in progress (the innermost
    // open Transaction, else the open group) is rolled back, and is dropped once that change is
    // durable. Outside any transaction the write is already committed and `undo` is dropped at once.
    void OnUndo(std::function<void()> undo);
    // Called by Transaction around each change.
    void ChangeBegun();
    void ChangeKept();
    void ChangeUndone();

private:
    // A statement from the pool of its text, without joining the group.
    Statement Pooled(std::string_view sql);
    void FinalizeIdle();
    void RollBackGroup();
    void RunUndo(size_t from);

    // Looks texts up without copying them into a string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* m_Db = nullptr;
    // By text, the prepared statements not in use; the nodes stay put, so statements in use point
    // at their pool.
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> m_Idle;
    std::function<void()> m_GroupOpened;
    bool m_GroupOpen = false;
    bool m_GroupSpoiled = false;
    // What to run, newest last, if the open changes are rolled back; one mark per open Transaction
    // where its own entries begin.
    std::vector<std::function<void()>> m_Undo;
    std::vector<size_t> m_ChangeMarks;
};

} // namespace server
