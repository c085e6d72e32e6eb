/*
 * Parses the command line, runs the client and returns its result as the exit code.
 */
#include "app/startup/ClientCommandLine.h"
#include "app/startup/ClientProgram.h"
#include "base/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Skips argv[0], the program's name.
    ClientCommandLineResult parsed =
        ClientCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.helpAsked ? stdout : stderr);
        // Asking for help counts as success; unusable arguments give 2.
        return parsed.helpAsked ? 0 : 2;
    }
    Log::AddStandardErrorReceiver();
    ClientProgram program(*parsed.options);
    return program.Run();
}
