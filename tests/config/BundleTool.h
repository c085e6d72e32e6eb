/*
 * Runs the packer through the shell and returns its exit code with stdout and stderr in one
 * string, so tests can compare messages as text.
 */
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

// exitCode stays -1 if the pipe cannot be opened, and is -1 as well when the shell does not exit
// normally.
struct BundleToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the real sb-bundle program with the arguments, each quoted for the shell.
inline BundleToolRun RunBundleTool(const std::vector<std::string>& arguments) {
    std::string command = "'" SB_BUNDLE_TOOL "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    BundleToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[512];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, count);
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
