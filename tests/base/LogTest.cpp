/*
 * Checks that log lines reach the receivers registered at that moment, that CapturedLog can be
 * searched by level and text, and that logging works from inside a receiver and from several
 * threads.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Log, ReceiversSeeLinesWhileAddedOnly) {
    std::vector<std::string> seen;
    Log::ReceiverId id = Log::AddReceiver([&](LogLevel level, std::string_view text) {
        seen.push_back((level == LogLevel::Error ? "E:" : "I:") + std::string(text));
    });
    Log::Info("协议");
    Log::Error("value 是 null");
    // The receiver refers to a local vector, so it must be removed before the vector goes.
    Log::RemoveReceiver(id);
    Log::Info("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"I:协议", "E:value 是 null"}));
}

TEST(Log, CapturedLogCountsByLevelAndPart) {
    CapturedLog log;
    Log::Error("反序列化出错, type = Login_C2S");
    Log::Error("反序列化出错, type = Handshake");
    Log::Info("反序列化出错, type = Handshake");
    // Count matches part of a line: two errors contain this text, and the info line with the same
    // text is left out by its level.
    EXPECT_EQ(log.Count(LogLevel::Error, "反序列化出错, type = "), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Handshake"), 1);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"反序列化出错, type = Handshake"});
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Log, ReceiverMayWriteToTheLog) {
    CapturedLog log;
    Log::ReceiverId id = Log::AddReceiver([](LogLevel, std::string_view text) {
        // The receiver also gets its own "inner" line, and this test keeps it from answering
        // without end. A plain lock held during delivery would deadlock here.
        if (text == "outer")
            Log::Info("inner");
    });
    Log::Info("outer");
    Log::RemoveReceiver(id);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "inner"));
}

TEST(Log, LinesFromSeveralThreadsAreAllKept) {
    CapturedLog log;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                Log::Info("line");
        });
    // All writers must finish before the 4 × 100 lines are counted.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(log.Count(LogLevel::Info, "line"), 400);
}
