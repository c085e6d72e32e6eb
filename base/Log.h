#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

// The developer log. Lines go to every receiver added; with none added they go nowhere.
// Safe to write from any thread: the socket workers log while the main thread does.
class Log {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;
    using ReceiverId = int;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static ReceiverId AddReceiver(Receiver receiver);
    static void RemoveReceiver(ReceiverId id);
    static void RemoveAllReceivers();

    // Echoes every line to standard error, prefixed with its level; programs add it in main().
    static ReceiverId AddStandardErrorReceiver();
};

// A receiver that keeps every line it sees while it lives; for tests.
class CapturedLog {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    // How many lines of the level hold the text (as a part of the line).
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    Log::ReceiverId m_Id;
};
