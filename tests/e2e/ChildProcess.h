#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A program run as a user runs it: its standard output and error collected line by line from
// pipes, waited for with a bound, killed if it outlives the test.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until a line of standard output or error holds the text; that line, or none on time out
    // or when the process ended without it.
    std::optional<std::string> WaitForLine(const std::string& text, std::chrono::seconds bound);
    // The exit code once the process ended within the bound; none otherwise (it is then killed).
    std::optional<int> WaitForExit(std::chrono::seconds bound);
    void Signal(int signal);

    std::vector<std::string> OutputLines() const;
    std::string ErrorText() const;

private:
    void Read(int fd, std::vector<std::string>& lines);
    bool HasLine(const std::string& text, std::string& found) const;

    pid_t m_Pid = -1;
    std::thread m_OutReader;
    std::thread m_ErrReader;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::string> m_Out;
    std::vector<std::string> m_Err;
    int m_OpenPipes = 2;
    std::optional<int> m_ExitCode;
};
