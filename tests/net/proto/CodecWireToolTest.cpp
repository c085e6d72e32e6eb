/*
 * Runs the built command-line tool as a separate process and checks its exit code, standard output
 * and standard error. RunWire passes input and both outputs through files in a temporary folder
 * and returns them in a ToolRun. The tests cover encoding JSON to hex, decoding hex to one line of
 * JSON, chaining both through standard input, and the form of error reports.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
    // Stays -1 when no normal exit status could be had.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs the built tool through the shell, with optional standard input, and collects both outputs.
ToolRun RunWire(const std::string& arguments, const std::string& input = "") {
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the folder name, so they must run one after another.
    const auto folder = std::filesystem::temp_directory_path() / ("sb_wire_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // tool starts.
    std::ofstream(folder / "in") << input;
    // The arguments go in unquoted, since they hold several words; callers quote the parts that
    // need it.
    const std::string command = Quote(SB_WIRE_TOOL) + " " + arguments + " <" +
                                Quote((folder / "in").string()) + " >" + Quote((folder / "out").string()) +
                                " 2>" + Quote((folder / "err").string());
    // This is a wait status, not the exit code: on Linux an exit code of 1 arrives as 256 and has
    // to be unpacked.
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(folder / "out");
    run.err = ReadFile(folder / "err");
    std::filesystem::remove_all(folder);
    return run;
}

TEST(CodecWireTool, EncodesTheWorkedExamples) {
    struct Case {
        const char* name;
        const char* json;
        const char* hex;
    };
    // An empty text such as the password is left out, while an int of 0 is still written: {} for
    // GetAllMissionInfo_S2C gives a seven-byte entry for its code.
    const Case cases[] = {
        {"HeartBeat_C2S", R"({"id_info":7})", "0700650000010407000000"},
        {"Login_C2S", R"({"account":"ab","password":""})", "050003000003026162"},
        {"MonsterStarUp_C2S", R"({"id_info":1,"id_monsterSql":2,"listUseMonsterId":[5,6]})",
         "1f00f903000104010000000101040200000002040e0001040500000001010406000000"},
        {"GetAllMissionInfo_S2C", "{}", "0700ae0d00010400000000"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunWire(std::string("encode ") + c.name + " " + Quote(c.json));
        EXPECT_EQ(run.exitCode, 0) << c.name << run.err;
        EXPECT_EQ(run.out, std::string(c.hex) + "\n") << c.name;
    }
}

TEST(CodecWireTool, DecodesAFrameToOneLineOfJson) {
    // Upper-case hex digits are accepted. 1F 00 is length 31 and F9 03 is 0x03F9 = 1017.
    const ToolRun run =
        RunWire("decode 1F00F903000104010000000101040200000002040E0001040500000001010406000000");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, R"({"id":1017,"name":"MonsterStarUp_C2S","length":31,)"
                       R"("record":{"id_info":1,"id_monsterSql":2,"listUseMonsterId":[5,6]}})"
                       "\n");

    // Id 5 is not in the catalog, so the name is null and the record key is left out. The frame
    // also carries one byte more than its length of 7, which is no error.
    const ToolRun unknown = RunWire("decode 070005000001040700000000");
    EXPECT_EQ(unknown.exitCode, 0) << unknown.err;
    EXPECT_EQ(unknown.out, "{\"id\":5,\"name\":null,\"length\":7}\n");
}

TEST(CodecWireTool, EncodeThenDecodeFromStandardInputRoundTrips) {
    const std::string json =
        R"({"code":1,"fightData":{"id_fight":9,"fightType":2,"curFightState":1,"curRound":3,)"
        R"("listTeamData":[{"listFRData":[{"userName":"勇者","listFMData":[)"
        R"({"id_monsterSql":5,"fightMonsterData":"1$2$3"}]}]}]},"listRoundData":["a_b",""]})";
    const ToolRun encoded = RunWire("encode RoundInfo_S2C -", json);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    // The encoder's output goes in as it is, so the decoder has to accept the newline at its end.
    const ToolRun decoded = RunWire("decode -", encoded.out);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;

    auto expected = nlohmann::json::parse(json);
    expected["listRoundData"] = {"a_b"}; // an empty string in a list does not travel
    const auto record = nlohmann::json::parse(decoded.out)["record"];
    // Comparing parsed JSON leaves the order of the keys out of it.
    EXPECT_EQ(record, expected);
    EXPECT_EQ(nlohmann::json::parse(decoded.out)["name"], "RoundInfo_S2C");
}

TEST(CodecWireTool, DecodedRecordsShowDefaultsButNotAbsentValues) {
    const ToolRun run = RunWire("decode 0000e007");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An int and a list show their defaults, but fightData, which the frame does not carry, gets
    // no key at all.
    EXPECT_EQ(run.out, "{\"id\":2016,\"name\":\"RoundInfo_S2C\",\"length\":0,\"record\":{\"code\":0,"
                       "\"listRoundData\":[]}}\n");
}

TEST(CodecWireTool, ErrorsExitOneWithOneLine) {
    // The first six fail in the JSON or the message name; 4294967296 is 2^32, too large for an
    // int32_t. The decode cases are a non-hex digit, an odd digit count, a frame of 3 bytes, and
    // one with 4 of its 7 payload bytes.
    const char* cases[] = {
        "encode NoSuchMessage '{}'",
        "encode HeartBeat_C2S '{\"id_info\":'",
        "encode HeartBeat_C2S '{\"id_info\":\"seven\"}'",
        "encode HeartBeat_C2S '{\"no_such_property\":1}'",
        "encode HeartBeat_C2S '{\"id_info\":4294967296}'",
        "encode HeartBeat_C2S '[1]'",
        "decode 07006500zz",
        "decode 0700650",
        "decode 070065",
        "decode 0700650000010407",
        "frobnicate",
    };
    for (const char* arguments : cases) {
        const ToolRun run = RunWire(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
        ASSERT_FALSE(run.err.empty()) << arguments;
        // The first newline must be the last character, which proves exactly one complete line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    }
}

} // namespace
