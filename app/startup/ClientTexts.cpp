#include "app/startup/ClientTexts.h"

#include "config/AssetPackage.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Notices written by the code rather than read from the data.
const std::vector<std::string> kCodeTexts = {
    "请输入账号",
    "请输入密码",
    "账号或密码错误",
    "账号、密码只能使用英文或数字",
    "密码不一致",
    "账号已存在",
    "注册成功",
    "请输入玩家名称",
    "玩家名已存在",
    "创建角色出错",
    "无法使用,未拥有该精灵",
    "修改头像失败",
    "连接服务器超时",
    "无法连接服务器a ",
    "和服务器握手失败",
    "详情请加Q群了解",
    "群号503817260",
    "账号在其他地方登陆",
    "0123456789%",
};

void AddStrings(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_string())
        texts.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& member : value)
            AddStrings(member, texts);
}

void AddJsonText(std::string_view text, std::vector<std::string>& texts) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded())
        AddStrings(document, texts);
}

void AddFile(const std::filesystem::path& file, std::vector<std::string>& texts) {
    if (file.extension() == ".bundle3d") {
        std::string error;
        if (auto package = AssetPackage::Open(file.string(), error))
            for (const AssetEntry& entry : package->Entries())
                AddJsonText(entry.data, texts);
    } else if (file.extension() == ".json") {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        AddJsonText(text.str(), texts);
    }
}

} // namespace

std::vector<std::string> ClientTexts::Collect(const std::string& dataDir) {
    std::vector<std::string> texts = kCodeTexts;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir, error))
        if (entry.is_regular_file())
            AddFile(entry.path(), texts);
    return texts;
}
