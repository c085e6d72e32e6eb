/*
 * Keeps one process-wide list of receivers and calls them in the order they were added, on the
 * thread that writes. The registry's mutex is held throughout, so lines from two threads reach the
 * receivers one after the other. CapturedLog is such a receiver, storing copies under a mutex of
 * its own.
 */
#include "base/Log.h"

#include <cstdio>
#include <utility>

namespace {

struct Registry {
    // Recursive, so that a receiver may itself write to the log.
    std::recursive_mutex mutex;
    std::vector<std::pair<Log::ReceiverId, Log::Receiver>> receivers;
    Log::ReceiverId nextId = 1;
};

// Built on first use, so logging works even during static initialisation.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A receiver may log from here, but must not add or remove receivers, which would change the
    // vector during the loop.
    for (auto& [id, receiver] : registry.receivers)
        receiver(level, text);
}

Log::ReceiverId Log::AddReceiver(Receiver receiver) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Ids are not reused, so removing an old one can't hit a later receiver.
    ReceiverId id = registry.nextId++;
    registry.receivers.emplace_back(id, std::move(receiver));
    return id;
}

void Log::RemoveReceiver(ReceiverId id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.receivers, [id](const auto& entry) { return entry.first == id; });
}

void Log::RemoveAllReceivers() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.receivers.clear();
}

Log::ReceiverId Log::AddStandardErrorReceiver() {
    return AddReceiver([](LogLevel level, std::string_view text) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Error ? "error" : "info",
                     static_cast<int>(text.size()), text.data());
    });
}

// m_Id is declared last, so the mutex and the lines exist before the first call can arrive.
CapturedLog::CapturedLog()
    : m_Id(Log::AddReceiver([this](LogLevel level, std::string_view text) {
          std::lock_guard lock(m_Mutex);
          m_Lines.push_back({level, std::string(text)});
      })) {}

CapturedLog::~CapturedLog() {
    // Waits for a write in progress on another thread, so no callback outlives the members.
    Log::RemoveReceiver(m_Id);
}

std::vector<CapturedLog::Line> CapturedLog::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> CapturedLog::Texts(LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_Lines)
        if (line.level == level)
            texts.push_back(line.text);
    return texts;
}

int CapturedLog::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    int count = 0;
    // An empty text is found in every line, so it counts all lines of the level.
    for (const Line& line : m_Lines)
        if (line.level == level && line.text.find(text) != std::string::npos)
            ++count;
    return count;
}

void CapturedLog::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}
