#pragma once

namespace server {

class Database;

// The schema as a numbered list of steps. A file records the steps it has in schema_version;
// opening it runs the missing ones, each in its own transaction, in order. Steps are never edited
// once shipped: a change is a new step at the end.
class SchemaMigrations {
public:
    static void Apply(Database& db);
    static int Latest();
};

} // namespace server
