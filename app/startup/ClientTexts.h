#pragma once

#include <string>
#include <vector>

// Every text the client can show, so that the window's font holds their characters: the strings
// of every table, prefab and scene in the data folder's packages and files, and the notices the
// code writes itself.
class ClientTexts {
public:
    static std::vector<std::string> Collect(const std::string& dataDir);
};
