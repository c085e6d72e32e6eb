#include "app/startup/ClientTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
