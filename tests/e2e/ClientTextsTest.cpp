#include "app/startup/ClientTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

bool Holds(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
}

// The font is built from these texts, so a notice missing here draws with missing characters.
TEST(ClientTexts, HoldTheTablesThePrefabsAndTheNoticesTheCodeWrites) {
    std::vector<std::string> texts = ClientTexts::Collect(SB_DATA_DIR);
    for (const char* wanted : {"激励视频奖励出了问题", "精灵在竞技场队伍内", "连接服务器超时", "请输入账号"})
        EXPECT_TRUE(Holds(texts, wanted)) << wanted;
}

// Characters are read from the bytes: written out or escaped (a pair for one beyond the basic
// plane), and an escaped backslash before a "u" is no escape.
TEST(ClientTexts, TakeTheCharactersOfADocumentWrittenOrEscaped) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sb_client_texts_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "table.json")
        << R"({"name": "\u7cbe\u7075", "plain": "请输入", "far": "\ud83d\ude00", "path": "C:\\u4e00", )"
        << R"("bad": "\ud83d!", "id": 7})";
    std::vector<std::string> texts = ClientTexts::Collect(folder.string());
    std::filesystem::remove_all(folder);
    for (const char* wanted : {"精灵", "请输入", "\xF0\x9F\x98\x80"})
        EXPECT_TRUE(Holds(texts, wanted)) << wanted;
    EXPECT_FALSE(Holds(texts, "一"));
    EXPECT_FALSE(Holds(texts, "\xED\xA0\xBD")) << "a lone surrogate";
}

} // namespace
