#pragma once

#include "server/ServerOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

struct CommandLineResult {
    std::optional<ServerOptions> options; // empty when the arguments were refused or help was asked
    std::string message;                  // usage or the reason for refusing
    bool helpAsked = false;
};

// --listen ADDR:PORT, --db FILE, --data DIR, the connection caps, the operator settings, --help.
class CommandLine {
public:
    static CommandLineResult Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace server
