/*
 * Checks parts of the server and the shared input rules on their own, with no connection and no
 * running server. The frame tests build byte streams with Frame and push them through a cutter by
 * the same cycle: ask for room, copy bytes in, commit them, take out finished frames. Some of them
 * also share one memory account between cutters to see what unfinished frames cost. The other
 * tests feed plain values to name checks, parsers, limits and hashing, with time passed in as an
 * argument and thread order fixed by promises, so no test sleeps.
 */
#include "server/CommandLine.h"
#include "server/auth/HashWorkerPool.h"
#include "server/auth/PasswordHasher.h"
#include "server/core/LogThrottle.h"
#include "server/core/OpenFileLimit.h"
#include "server/game/RolePosition.h"
#include "server/net/FrameCutter.h"
#include "state/InputRules.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <future>
#include <numeric>

namespace {

// The header is two little-endian numbers, payload size and id, so the payload may hold at most
// 65535 bytes. The filling depends on position and id, which makes shifted or mixed-up bytes show:
// Frame(3, 10) starts 0A 00 03 00, then 03 0A 11.
std::vector<uint8_t> Frame(uint16_t id, size_t payloadSize) {
    std::vector<uint8_t> frame = {static_cast<uint8_t>(payloadSize & 0xff),
                                  static_cast<uint8_t>(payloadSize >> 8), static_cast<uint8_t>(id & 0xff),
                                  static_cast<uint8_t>(id >> 8)};
    for (size_t i = 0; i < payloadSize; ++i)
        frame.push_back(static_cast<uint8_t>(i * 7 + id));
    return frame;
}

// Feeds the stream in pieces of `chunk` bytes and collects the frames cut.
std::vector<std::vector<uint8_t>> Cut(const std::vector<uint8_t>& stream, size_t chunk) {
    server::FrameCutter cutter;
    std::vector<std::vector<uint8_t>> frames;
    for (size_t at = 0; at < stream.size();) {
        std::span<uint8_t> space = cutter.WritableSpan();
        // A piece is cut down to the room the cutter offers and to what is left of the stream, so
        // the last one may be short.
        size_t n = std::min({chunk, space.size(), stream.size() - at});
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, space.begin());
        cutter.Commit(n);
        at += n;
        // One commit can finish several frames, so they are taken until none is left. A frame
        // without payload still has its 4 header bytes and is not mistaken for the end.
        for (auto frame = cutter.NextFrame(); !frame.empty(); frame = cutter.NextFrame())
            frames.emplace_back(frame.begin(), frame.end());
    }
    // The stream ends on a frame boundary, so a leftover would mean the cutter lost count.
    EXPECT_FALSE(cutter.HasPartialFrame());
    return frames;
}

TEST(FrameCutterTest, CutsFramesWhateverThePiecesTheyArriveIn) {
    std::vector<std::vector<uint8_t>> sent = {Frame(0, 0),     Frame(3, 10),  Frame(101, 4),
                                              Frame(7, 65535), Frame(9, 600), Frame(1, 1)};
    std::vector<uint8_t> stream;
    for (const auto& frame : sent)
        stream.insert(stream.end(), frame.begin(), frame.end());
    // Pieces of 1 and 3 bytes split the header, 4 can end exactly on it and 5 carries one payload
    // byte along. The stream is 66174 bytes long, so at 70000 only the cutter's own room limits a
    // piece.
    for (size_t chunk : {1, 3, 4, 5, 511, 512, 4096, 70000}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(Cut(stream, chunk), sent);
    }
}

// The room offered at the start is the yardstick: once the largest frame has been taken out, the
// cutter must offer exactly that much again, so an idle session does not keep the big buffer.
TEST(FrameCutterTest, GivesBackTheRoomOfALargeFrame) {
    server::FrameCutter cutter;
    size_t small = cutter.WritableSpan().size();
    std::vector<uint8_t> big = Frame(3, 65535);
    for (size_t at = 0; at < big.size();) {
        std::span<uint8_t> space = cutter.WritableSpan();
        // Even while growing, the cutter never offers more than one largest frame could fill.
        EXPECT_LE(space.size(), server::FrameCutter::kMaxFrame);
        size_t n = std::min(space.size(), big.size() - at);
        std::copy_n(big.begin() + static_cast<std::ptrdiff_t>(at), n, space.begin());
        cutter.Commit(n);
        at += n;
    }
    EXPECT_EQ(cutter.NextFrame().size(), big.size());
    EXPECT_EQ(cutter.WritableSpan().size(), small);
}

// Pours bytes [from, to) of `stream` into the cutter as fast as it takes them.
void Pour(server::FrameCutter& cutter, const std::vector<uint8_t>& stream, size_t from, size_t to) {
    // Needs a range that fits within what the cutter may hold, because no frames are taken out
    // here.
    for (size_t at = from; at < to;) {
        std::span<uint8_t> space = cutter.WritableSpan();
        // With no room, n would be 0 and the loop would never end. The assertion leaves only this
        // helper; the calling test goes on.
        ASSERT_FALSE(space.empty()) << at;
        size_t n = std::min(space.size(), to - at);
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, space.begin());
        cutter.Commit(n);
        at += n;
    }
}

// A header may announce the largest frame; what the server holds follows the bytes that came.
TEST(FrameCutterTest, AHalfSentLargestFrameCostsNoMoreThanItsBytes) {
    auto memory = std::make_shared<server::FrameMemory>();
    std::vector<uint8_t> largest = Frame(3, 65535);
    // The first size is the bare header: it announces 65535 bytes, yet none of them has come.
    for (size_t sent : {4, 100, 3000, 20000, 65000}) {
        SCOPED_TRACE(sent);
        server::FrameCutter cutter(memory);
        Pour(cutter, largest, 0, sent);
        // The limit is the bytes received, or the small buffer if that is larger, plus one growth
        // step, because the buffer grows ahead of the data in steps.
        EXPECT_LE(cutter.Capacity(),
                  std::max(server::FrameCutter::kSmallBuffer, sent) + server::FrameCutter::kGrowthStep);
        // The shared account counts only growth; the small buffer each cutter starts with is not
        // charged.
        EXPECT_EQ(memory->InUse(), cutter.Capacity() - server::FrameCutter::kSmallBuffer);
    }
    // Each pass destroyed its cutter with the frame unfinished, and that must return the charge
    // too.
    EXPECT_EQ(memory->InUse(), 0u);
}

TEST(FrameCutterTest, UnfinishedFramesOfAllSessionsShareOneBound) {
    constexpr size_t kStep = server::FrameCutter::kGrowthStep;
    constexpr size_t kSmall = server::FrameCutter::kSmallBuffer;
    // Room for 20 growth steps in all, shared by the two cutters below.
    auto memory = std::make_shared<server::FrameMemory>(20 * kStep);
    std::vector<uint8_t> largest = Frame(3, 65535);
    auto first = std::make_unique<server::FrameCutter>(memory);
    // The small buffer fills first and is free of charge, so this takes 15 steps of the account.
    Pour(*first, largest, 0, kSmall + 15 * kStep);
    server::FrameCutter second(memory);
    // Five more steps use the account up: 15 + 5 = 20. The second cutter is far from its own
    // largest size, so only the shared bound can stop it now.
    Pour(second, largest, 0, kSmall + 5 * kStep);
    EXPECT_EQ(memory->InUse(), 20 * kStep);
    // An empty span is how the cutter says it cannot grow. The bytes it already holds stay, and
    // the same frame is completed further down.
    EXPECT_TRUE(second.WritableSpan().empty()) << "grew past the bound";

    // Destroying the first cutter frees its 15 steps, which lets the second one go on from where
    // it stopped.
    first.reset();
    Pour(second, largest, kSmall + 5 * kStep, largest.size());
    EXPECT_EQ(second.NextFrame().size(), largest.size());
    EXPECT_EQ(second.WritableSpan().size(), kSmall);
    // The second cutter is still alive, so the account is empty because the frame was taken out,
    // not because the owner went away.
    EXPECT_EQ(memory->InUse(), 0u);
}

TEST(InputRulesTest, RoleNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The length cases fit one rule: a last character may start only while the width so far is
    // below 14, with the Chinese characters counting 2. Thirteen letters and one of them pass, as
    // 13 is below 14, though the sum is 15; a fifteenth letter or an eighth Chinese character
    // would start at 14 and fails.
    const Case cases[] = {
        {"Hero", true},
        {"abcdefghijklmn", true},   // 14
        {"abcdefghijklmno", false}, // 15 characters
        {"一二三四五六七", true},   // width 14
        {"abcdefghijklm一", true},  // width 15: the client's cut keeps the crossing character
        {"一二三四五六七八", false},
        {"a b", true},
        {"Zoe\u0308", true}, // a mark after its letter
        {"\u00e9t\u00e9", true},
        {" ", false},
        {"", false},
        {"\xc0\xaf", false},     // overlong
        {"\xed\xa0\x80", false}, // surrogate
        {"abc\xe4\xb8", false},  // cut short
        // control characters
        {"tab\there", false},
        {"a\u0085b", false},
        {"a\u2028b", false},
        // format characters: zero-width, byte-order mark, direction overrides and marks, soft hyphen
        {"\u200b", false},
        {"A\u200b", false},
        {"\ufeffA", false},
        {"ab\u202ecd", false},
        {"ab\u200fcd", false},
        {"ab\u2066cd", false},
        {"ab\u00adcd", false},
        {"a\u200db", false},
        // invisible letters and fillers, variation selectors, tags
        {"\u3164", false},
        {"A\u3164", false},
        {"\u115fA", false},
        {"A\ufe0f", false},
        {"A\U000E0041", false},
        // private use, unassigned, non-characters
        {"A\ue000", false},
        {"A\u0378", false},
        {"A\uffff", false},
        // spaces at either end, of any kind
        {" A", false},
        {"A ", false},
        {"A\u3000", false},
        {"\u00a0A", false},
        {"A\u2003", false},
        // only marks
        {"\u0301", false},
        {"\u0301\u0308\u20dd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputRules::IsValidRoleName(c.name), c.valid) << c.name;
}

TEST(InputRulesTest, RoleNamesAreKeptInComposedForm) {
    // Both spellings look the same on screen; bringing them to one byte sequence lets names be
    // compared as plain strings.
    EXPECT_EQ(InputRules::NormalizedRoleName("Zoe\u0308"), "Zo\u00eb");
    // A name already composed comes back unchanged, so normalizing twice does no harm.
    EXPECT_EQ(InputRules::NormalizedRoleName("Zo\u00eb"), "Zo\u00eb");
    EXPECT_EQ(InputRules::NormalizedRoleName("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
              "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9")
        << "16 code points, 8 characters once composed";
}

// The form is a map number, an underscore and three numbers parted by commas, with nothing before,
// between or after them.
TEST(RolePositionTest, ParsesOnlyTheExactForm) {
    // Signs, fractions and exponents are allowed in the coordinates: 2e1 reads as 20.
    auto position = server::RolePosition::Parse("3_-1.5,0,2e1");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->mapId, 3);
    EXPECT_FLOAT_EQ(position->x, -1.5f);
    EXPECT_FLOAT_EQ(position->z, 20.0f);
    // Besides missing, doubled and extra parts, two entries are well formed but out of range:
    // 9999999999 is beyond a 32-bit integer and 1e99 beyond a float. They must be refused, not
    // clipped.
    for (const char* bad : {"", "1", "1_", "_1,2,3", "1_1,2", "1_1,,3", "1_1,2,3,", "1_ 1,2,3", "1__1,2,3",
                            "1_1,2,3x", "9999999999_1,2,3", "1_1e99,2,3"})
        EXPECT_FALSE(server::RolePosition::Parse(bad)) << bad;
}

// This changes the limit of the whole test process and does not set it back, so tests that run
// later see the raised value.
TEST(OpenFileLimitTest, IsRaisedToTheHardLimit) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    size_t raised = server::RaiseOpenFileLimit();
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
    EXPECT_GE(after.rlim_cur, before.rlim_cur);
    // With an unlimited hard limit the resulting number depends on the system, so then the test
    // asks only that the limit did not go down.
    if (before.rlim_max != RLIM_INFINITY) {
        EXPECT_EQ(after.rlim_cur, before.rlim_max);
        EXPECT_EQ(raised, static_cast<size_t>(after.rlim_cur));
    }
}

TEST(LogThrottleTest, OneLineAPeriodWithTheCountHeldBack) {
    using std::chrono::milliseconds;
    // Pass gives an empty result while lines are held back, and otherwise the number held back
    // since the last line. So 0 with a value means write it, which differs from no value.
    server::LogThrottle throttle(std::chrono::seconds(10));
    server::Clock::TimePoint start{};
    EXPECT_EQ(throttle.Pass(start), 0u);
    // These calls fall at 100 to 9900 ms, all inside the 10 second period that the first line
    // opened.
    for (int i = 1; i <= 99; ++i)
        EXPECT_FALSE(throttle.Pass(start + milliseconds(i * 100))) << i;
    // The period is over at exactly 10000 ms. This line reports the 99 held back and opens a new
    // period, so the call 1 ms later is refused again.
    EXPECT_EQ(throttle.Pass(start + milliseconds(10000)), 99u);
    EXPECT_FALSE(throttle.Pass(start + milliseconds(10001)));
}

TEST(CommandLineTest, Options) {
    // No arguments at all is valid and gives the defaults, with the server listening on loopback
    // only.
    auto parsed = server::CommandLine::Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->listenAddress, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, 11086);

    parsed = server::CommandLine::Parse({"--listen", "0.0.0.0:9000", "--db", "x.db", "--data", "d"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->listenAddress, "0.0.0.0");
    EXPECT_EQ(parsed.options->port, 9000);
    EXPECT_EQ(parsed.options->dbPath, "x.db");
    EXPECT_EQ(parsed.options->dataDir, "d");

    parsed = server::CommandLine::Parse({"--max-connections", "2000", "--max-per-address", "1000"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->maxConnections, 2000u);
    EXPECT_EQ(parsed.options->maxConnectionsPerAddress, 1000u);
    EXPECT_EQ(parsed.options->arenaBoxSeconds, std::nullopt) << "the box items' own minutes";
    EXPECT_EQ(parsed.options->startingStockFile, "") << "no stock beyond the starter kit";

    // Zero is a value of its own here, unlike the missing option above, which leaves the setting
    // empty.
    parsed = server::CommandLine::Parse({"--arena-box-seconds", "0"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->arenaBoxSeconds, 0);

    parsed = server::CommandLine::Parse({"--starting-stock", "stock.json"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->startingStockFile, "stock.json");

    // The brackets keep the colons of an IPv6 address apart from the one before the port, and they
    // are dropped from the stored address. Port 0 is accepted.
    parsed = server::CommandLine::Parse({"--listen", "[::1]:0"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->listenAddress, "::1");

    // The list covers a missing or empty value, an unknown option, a port above 65535, numbers
    // below the allowed range and digits followed by other text. Zero is refused for the
    // connection limit although the box seconds take it.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--listen"},
                                                                              {"--listen", "9000"},
                                                                              {"--listen", "host:70000"},
                                                                              {"--listen", "host:"},
                                                                              {"--db", ""},
                                                                              {"--verbose"},
                                                                              {"--max-connections", "0"},
                                                                              {"--max-per-address", "-1"},
                                                                              {"--max-per-address", "9x"},
                                                                              {"--arena-box-seconds", "-1"},
                                                                              {"--arena-box-seconds", "3s"},
                                                                              {"--starting-stock", ""},
                                                                              {"--listen", "h:1x"}}) {
        parsed = server::CommandLine::Parse(bad);
        EXPECT_FALSE(parsed.options) << bad[0];
        // A mistake must not look like a request for help, so a caller can tell the two apart.
        EXPECT_FALSE(parsed.helpAsked);
    }
    parsed = server::CommandLine::Parse({"--help"});
    EXPECT_TRUE(parsed.helpAsked);
    EXPECT_NE(parsed.message.find("--listen"), std::string::npos);
}

TEST(HashWorkerPoolTest, RefusesWorkBeyondItsBacklog) {
    // One worker and a backlog of one: a job running and a job waiting are all the pool may hold.
    server::HashWorkerPool pool(1, 1);
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(pool.Submit([&] {
        started.set_value();
        released.wait();
    }));
    // The first job must have left the backlog before the next Submit. Without this wait it might
    // still fill the only place, and the second job would be refused.
    started.get_future().wait();
    std::promise<int> queuedRan;
    EXPECT_TRUE(pool.Submit([&] { queuedRan.set_value(1); }));
    // The worker is blocked and the one place is taken, so this job has to be turned away at once.
    EXPECT_FALSE(pool.Submit([] {}));
    release.set_value();
    // The accepted job was kept while the worker was busy and runs after the release.
    EXPECT_EQ(queuedRan.get_future().get(), 1);
}

TEST(PasswordHasherTest, VerifiesAndNoticesChangedLimits) {
    // The smallest limits keep the test quick, as hashing is made to be slow.
    server::PasswordLimits limits = server::PasswordLimits::Minimum();
    std::optional<std::string> hash = server::PasswordHasher::Hash("letmein1", limits);
    ASSERT_TRUE(hash);
    EXPECT_TRUE(server::PasswordHasher::Verify(*hash, "letmein1"));
    EXPECT_FALSE(server::PasswordHasher::Verify(*hash, "letmein2"));
    EXPECT_FALSE(server::PasswordHasher::NeedsRehash(*hash, limits));
    // The hash still verifies, but its limits no longer match the wanted ones, and one step of
    // difference is enough to ask for a new hash.
    limits.opsLimit += 1;
    EXPECT_TRUE(server::PasswordHasher::NeedsRehash(*hash, limits));
    // Minimum is called afresh because limits was raised above; with other limits the hashes would
    // differ even without a salt.
    EXPECT_NE(server::PasswordHasher::Hash("letmein1", server::PasswordLimits::Minimum()), hash); // salted
}

} // namespace
