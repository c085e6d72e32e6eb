#pragma once

#include "app/startup/ClientOptions.h"

#include <optional>
#include <string>
#include <vector>

struct ClientCommandLineResult {
    std::optional<ClientOptions> options; // empty when refused or when help was asked
    std::string message;                  // the usage, or the reason for refusing
    bool helpAsked = false;
};

// --server HOST[:PORT], --headless, --autoplay[=GOAL], --account NAME, --password P,
// --timeout S, --data DIR, --lang zh|en, --help.
class ClientCommandLine {
public:
    static constexpr const char* kDefaultGoal = "world";

    static ClientCommandLineResult Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};
