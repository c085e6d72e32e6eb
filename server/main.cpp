/*
 * Parses the command line, then runs one GameServer until Wait returns. The exit status is 0 after
 * a normal stop or a request for help, 1 after an exception and 2 for a command line without
 * usable options.
 */
#include "base/Log.h"
#include "server/CommandLine.h"
#include "server/GameServer.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    server::CommandLineResult parsed =
        server::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
        return parsed.helpAsked ? 0 : 2;
    }
    Log::AddStandardErrorReceiver();
    try {
        server::GameServer gameServer(*parsed.options);
        gameServer.StopOnSignals();
        gameServer.Start();
        gameServer.Wait();
    } catch (const std::exception& error) {
        Log::Error(std::string("sealbound-server: ") + error.what());
        return 1;
    }
    Log::Info("sealbound-server stopped");
    return 0;
}
