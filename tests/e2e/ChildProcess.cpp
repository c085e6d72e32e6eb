/*
 * Forks and executes a program with its output and error on two pipes, each drained by its own
 * thread into a list of lines. Readers and callers share the lists and the count of open pipes
 * under m_Mutex, and m_Changed wakes the waiters. Both pipes reaching their end is taken as the
 * sign that the process is ending, after which waitpid collects its status. A set m_ExitCode means
 * the pid is already reaped, so it is neither signalled nor waited for again.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_Pid = ::fork();
    if (m_Pid < 0)
        throw std::runtime_error("fork failed");
    if (m_Pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        // Added to the inherited environment; a variable of the same name is replaced.
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> pointers;
        for (std::string& argument : argv)
            pointers.push_back(argument.data());
        // execv needs the closing null. It returns only on failure, and the child then exits with
        // 127.
        pointers.push_back(nullptr);
        ::execv(program.c_str(), pointers.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent closed its write ends first, or read would never see the end of the pipe.
    m_OutReader = std::thread([this, fd = out[0]] { Read(fd, m_Out); });
    m_ErrReader = std::thread([this, fd = err[0]] { Read(fd, m_Err); });
}

ChildProcess::~ChildProcess() {
    // Killing precedes the joins, as the readers return only once the write ends are closed.
    if (!m_ExitCode) {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    m_OutReader.join();
    m_ErrReader.join();
}

void ChildProcess::Read(int fd, std::vector<std::string>& lines) {
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        std::lock_guard lock(m_Mutex);
        pending.append(buffer, static_cast<size_t>(n));
        // Reading "ab\ncd" stores "ab" and keeps "cd" until its newline or the end arrives.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            lines.push_back(pending.substr(0, end));
        m_Changed.notify_all();
    }
    ::close(fd);
    // A last line without a newline is stored before the count drops, so a waiter seeing zero has
    // every line.
    std::lock_guard lock(m_Mutex);
    if (!pending.empty())
        lines.push_back(pending);
    --m_OpenPipes;
    m_Changed.notify_all();
}

// The caller must hold m_Mutex. Output is searched before error.
bool ChildProcess::HasLine(const std::string& text, std::string& found) const {
    for (const auto* lines : {&m_Out, &m_Err})
        for (const std::string& line : *lines)
            if (line.find(text) != std::string::npos) {
                found = line;
                return true;
            }
    return false;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& text, std::chrono::seconds bound) {
    std::unique_lock lock(m_Mutex);
    std::string found;
    if (m_Changed.wait_for(lock, bound, [&] { return HasLine(text, found) || m_OpenPipes == 0; }) &&
        HasLine(text, found))
        return found;
    return std::nullopt;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::seconds bound) {
    if (m_ExitCode)
        return m_ExitCode;
    {
        std::unique_lock lock(m_Mutex);
        if (!m_Changed.wait_for(lock, bound, [this] { return m_OpenPipes == 0; }))
            return std::nullopt;
    }
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    // Death by signal 9 gives 137, as in a shell.
    m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_ExitCode;
}

void ChildProcess::Signal(int signal) {
    if (!m_ExitCode)
        ::kill(m_Pid, signal);
}

std::vector<std::string> ChildProcess::OutputLines() const {
    std::lock_guard lock(m_Mutex);
    return m_Out;
}

std::string ChildProcess::ErrorText() const {
    std::lock_guard lock(m_Mutex);
    std::string text;
    for (const std::string& line : m_Err)
        text += line + "\n";
    return text;
}
