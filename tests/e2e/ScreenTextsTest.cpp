/*
 * Checks that the client shows no Chinese when its language is English. One group of helpers
 * gathers texts from built prefabs and scenes, another scans the client's C++ source as plain text
 * for literals passed to certain calls, and the fixture runs the gathered sets through
 * ScreenTexts::Translate. The scan is no parser: it relies on the call names listed here and on
 * simple argument shapes, so a new notice function must be added to the list to be covered. The
 * last test starts a real client and server and reads the screens themselves.
 */
#include "ClientHarness.h"
#include "TestServer.h"

#include "app/ScreenTexts.h"
#include "base/TextTranslation.h"
#include "base/Utf8.h"
#include "config/AssetPackage.h"
#include "config/LanguageSetting.h"
#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/Common.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

namespace {

// The ranges reach beyond ideographs to CJK punctuation and full-width forms, so an English text
// that keeps a full-width comma (U+FF0C) still counts as Chinese.
bool HasChinese(std::string_view text) {
    for (char32_t c : Utf8::DecodeLenient(text))
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts a prefab or scene shows of itself: labels, placeholders, 3D labels.
void AddShownTexts(const nlohmann::json& node, std::set<std::string>& texts) {
    // Also stops at JSON that failed to parse, since the callers parse without exceptions and pass
    // on a discarded value, which is no object.
    if (!node.is_object())
        return;
    if (node.contains("components"))
        for (const nlohmann::json& component : node["components"])
            for (const char* key : {"text", "placeholder"})
                if (component.contains(key) && component[key].is_string())
                    texts.insert(component[key].get<std::string>());
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            AddShownTexts(child, texts);
}

// Every prefab package and scene of the built data folder: what new screens add is walked too.
std::set<std::string> PrefabAndSceneTexts() {
    std::set<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SB_DATA_DIR)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".bundle3d" && file.string().find("/templates/") != std::string::npos) {
            std::string error;
            // A package that does not open is skipped here; the test's minimum count notices if
            // the walk finds too little.
            if (auto package = AssetPackage::Open(file.string(), error))
                for (const AssetEntry& asset : package->Entries())
                    AddShownTexts(nlohmann::json::parse(asset.data, nullptr, false), texts);
        } else if (file.extension() == ".json" && file.string().find("/scenes/") != std::string::npos) {
            AddShownTexts(nlohmann::json::parse(ReadWhole(file), nullptr, false), texts);
        }
    }
    return texts;
}

// Turns a literal as written in source into the text the program holds, so it can match a table
// key. Backslash-n becomes a newline, another escape yields the character after the backslash, and
// a lone backslash at the end is kept.
std::string Unescaped(const std::string& literal) {
    std::string text;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            ++i;
            text += literal[i] == 'n' ? '\n' : literal[i];
        } else {
            text += literal[i];
        }
    }
    return text;
}

bool IsNameCharacter(char c) {
    // The cast matters because the bytes of UTF-8 Chinese can be negative as char, which isalnum
    // does not accept.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literal that opens at the quote, escapes kept.
std::string LiteralAt(const std::string& source, size_t quote) {
    // An escape advances two places, so an escaped quote does not end the literal. That step can
    // overshoot the source, hence the clamp when cutting the text out.
    size_t end = quote + 1;
    while (end < source.size() && source[end] != '"')
        end += source[end] == '\\' ? 2 : 1;
    return source.substr(quote + 1, std::min(end, source.size()) - quote - 1);
}

// The literals a call's first argument holds (after a plain argument before it, or each a condition
// chooses between); none when the argument is built by another call (a format, a concatenation).
std::vector<std::string> LiteralArguments(const std::string& source, size_t open) {
    // In `f(a ? "x" : "y")` both literals are taken. In `f(*this, "Page0/Text", "z")` the path
    // comes along too, and callers drop it by keeping just Chinese texts.
    std::vector<std::string> literals;
    for (size_t i = open + 1; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '"') {
            literals.push_back(LiteralAt(source, i));
            // Lands on the closing quote, and the loop's own step moves past it: a two-character
            // literal opening at 5 sets i to 8.
            i += literals.back().size() + 1;
        } else if (c == '(' || c == ')' || c == ';' || c == '{') {
            break;
        }
    }
    return literals;
}

// The whole argument list of the call whose parenthesis opens at `open`, literals skipped whole.
std::string ArgumentsOf(const std::string& source, size_t open) {
    // The scan begins on the opening parenthesis itself, so depth is 1 at once and returns to 0 at
    // its partner. Parentheses inside literals do not count. Without a partner, the rest of the
    // source is returned.
    int depth = 0;
    for (size_t i = open; i < source.size(); ++i) {
        if (source[i] == '"')
            i += LiteralAt(source, i).size() + 1;
        else if (source[i] == '(')
            ++depth;
        else if (source[i] == ')' && --depth == 0)
            return source.substr(open + 1, i - open - 1);
    }
    return source.substr(open + 1);
}

// Calls each position of `name(` in the source, skipping longer names that end with it.
void ForEachCall(const std::string& source, const std::string& name,
                 const std::function<void(size_t)>& visit) {
    // The character before the match decides: "Tip(" inside "ClickTip(" is passed over, while
    // "Format(" after "Common::" counts because a colon is no name character. The visitor receives
    // the position of the parenthesis, which is what LiteralArguments and ArgumentsOf expect.
    const std::string call = name + "(";
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1))
        if (at == 0 || !IsNameCharacter(source[at - 1]))
            visit(at + call.size() - 1);
}

// The calls that show their text in the player's language: a notice, a battle dialog line, or the
// translation itself. Each fixed Chinese text handed to one needs its English row.
const char* const kTranslatingCalls[] = {"AddTips",    "ShowUIClickTips", "ShowUIConfirm", "Tip",
                                         "ClickTip",   "ShowLostNotice",  "ShowNotice",    "ExitOnClose",
                                         "ShowDialog", "Dialog",          "SetDiaLog",     "Translate"};
// Labels show their text as given: a Chinese text reaches one only translated or formatted.
const char* const kLabelCalls[] = {"SetText"};

// The Chinese literals the client's code hands to a notice (queued tip, tip box, confirmation,
// connection notice, local refusal), a battle dialog line or the translation, and its named notice texts
// (`constexpr const char* ...Text = "..."`). Log lines are the developer's and stay Chinese.
void AddCodeTexts(const std::string& source, std::set<std::string>& texts) {
    // Paths, keys and English literals fall out here, so the calls need no rule about which
    // argument holds the text.
    auto add = [&texts](const std::string& literal) {
        if (std::string text = Unescaped(literal); HasChinese(text))
            texts.insert(text);
    };
    for (const char* name : kTranslatingCalls)
        ForEachCall(source, name, [&](size_t open) {
            for (const std::string& literal : LiteralArguments(source, open))
                add(literal);
        });
    const std::string constant = "constexpr const char* ";
    for (size_t at = source.find(constant); at != std::string::npos; at = source.find(constant, at + 1)) {
        size_t nameEnd = at + constant.size();
        while (nameEnd < source.size() && IsNameCharacter(source[nameEnd]))
            ++nameEnd;
        const std::string name = source.substr(at + constant.size(), nameEnd - at - constant.size());
        const size_t quote = source.find('"', nameEnd);
        // Just spaces and an equals sign may stand between the name and the quote. Otherwise the
        // next quote found could belong to an unrelated later statement.
        if (name.find("Text") != std::string::npos && quote != std::string::npos &&
            source.find_first_not_of(" =", nameEnd) == quote)
            add(LiteralAt(source, quote));
    }
}

// The Chinese patterns the code fills with Common::Format: each is translated before it is filled.
void AddFormatPatterns(const std::string& source, std::set<std::string>& patterns) {
    // The values to fill in usually follow in braces, where LiteralArguments stops, so the pattern
    // is collected without them. A pattern chosen by a condition gives both of its alternatives.
    ForEachCall(source, "Format", [&](size_t open) {
        for (const std::string& literal : LiteralArguments(source, open))
            if (std::string pattern = Unescaped(literal); HasChinese(pattern))
                patterns.insert(pattern);
    });
}

// The arguments without the translations and formats nested in them: what remains shows as written.
std::string WithoutTranslatedParts(std::string arguments) {
    // Taken by value because the calls are cut out of the copy. The search resumes at the same
    // position, where the following text has moved up.
    for (const std::string call : {"Translate(", "Format("})
        for (size_t at = arguments.find(call); at != std::string::npos; at = arguments.find(call, at)) {
            const size_t open = at + call.size() - 1;
            // The length covers the name, the arguments and both parentheses. For `Translate("x")`
            // that is 9 + 3 + 2 = 14 characters. A qualifier such as `TextTranslation::` stays
            // behind, which does no harm since it has neither a quote nor a plus.
            arguments.erase(at, open - at + ArgumentsOf(arguments, open).size() + 2);
        }
    return arguments;
}

// The Chinese literals of arguments that join them to other text with `+`: the English cannot place
// the joined parts, so such a text is a Format pattern.
std::vector<std::string> JoinedChinese(const std::string& arguments) {
    std::vector<std::string> chinese;
    // A plus on either side of the literal counts, so the decision waits until the whole list is
    // read. One inside a literal does not, because literals are jumped over. `"购买" + name` gives
    // 购买; without the plus the result is empty.
    bool joined = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == '"') {
            const std::string literal = LiteralAt(arguments, i);
            if (HasChinese(Unescaped(literal)))
                chinese.push_back(Unescaped(literal));
            i += literal.size() + 1;
        } else {
            joined = joined || arguments[i] == '+';
        }
    }
    return joined ? chinese : std::vector<std::string>{};
}

// The Chinese texts the code shows untranslated: handed straight to a label, or pieced together
// by concatenation in what a notice, dialog line or label is given.
std::vector<std::string> UntranslatedTexts(const std::string& source) {
    // Two passes with different rules: a label may take no bare Chinese literal at all, while the
    // joining rule covers labels and translating calls alike. A joined text that opens a label's
    // argument is found by both and appears twice.
    std::vector<std::string> found;
    for (const char* name : kLabelCalls)
        ForEachCall(source, name, [&](size_t open) {
            for (const std::string& literal : LiteralArguments(source, open))
                if (HasChinese(Unescaped(literal)))
                    found.push_back(Unescaped(literal));
        });
    std::vector<const char*> shown(std::begin(kTranslatingCalls), std::end(kTranslatingCalls));
    shown.insert(shown.end(), std::begin(kLabelCalls), std::end(kLabelCalls));
    for (const char* name : shown)
        ForEachCall(source, name, [&](size_t open) {
            for (const std::string& text : JoinedChinese(WithoutTranslatedParts(ArgumentsOf(source, open))))
                found.push_back(text);
        });
    return found;
}

void ForEachClientSource(const std::function<void(const std::filesystem::path&, const std::string&)>& visit) {
    for (const char* folder : {"app", "net", "features", "state", "battle", "world"}) {
        const std::filesystem::path root = std::filesystem::path(SB_SOURCE_DIR) / folder;
        // A folder that does not exist is skipped, as the directory iterator would throw on it.
        if (!std::filesystem::is_directory(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                visit(entry.path(), ReadWhole(entry.path()));
    }
}

std::set<std::string> CodeNoticeTexts() {
    std::set<std::string> texts;
    ForEachClientSource(
        [&texts](const std::filesystem::path&, const std::string& source) { AddCodeTexts(source, texts); });
    return texts;
}

// Formatted developer log lines: they stay Chinese, as every log line does.
const std::set<std::string> kLogPatterns = {
    "战场id:{0},替补精灵:\n",
    "第{0}个精灵替补:{1}\n",
    "竞技场信息:id:{0},id_info:{1},分数:{2},最高分:{3},竞技币:{4},strlistMonster:{5}\n",
};

// Includes the developer log patterns, which the test takes out before asking for English.
std::set<std::string> CodeFormatPatterns() {
    std::set<std::string> patterns;
    ForEachClientSource([&patterns](const std::filesystem::path&, const std::string& source) {
        AddFormatPatterns(source, patterns);
    });
    return patterns;
}

// Loads the translation table for each test and resets the language afterwards, because that
// setting is shared by the whole process. A failed load ends the test before its body runs.
class ScreenTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ScreenTexts::Load(SB_DATA_DIR)); }
    void TearDown() override { LanguageSetting::Reset(); }

    // Chinese left in the translation is taken as a missing row. The check does not stop at the
    // first failure, so one run lists all the rows to add. The language stays English until
    // TearDown.
    static void ExpectEnglish(const std::set<std::string>& texts) {
        LanguageSetting::SetLanguage(SystemLanguage::English);
        for (const std::string& text : texts)
            EXPECT_FALSE(HasChinese(ScreenTexts::Translate(text)))
                << "no English for \"" << text << "\": add a row to data/json/" << ScreenTexts::kTableName
                << ".json";
    }
};

} // namespace

TEST_F(ScreenTextsTest, UnderChineseEveryTextStaysExactlyAsWritten) {
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(ScreenTexts::English().empty());
    for (const auto& [chinese, english] : ScreenTexts::English()) {
        EXPECT_EQ(ScreenTexts::Translate(chinese), chinese);
        EXPECT_FALSE(HasChinese(english)) << chinese;
    }
}

TEST_F(ScreenTextsTest, EveryPrefabAndSceneTextHasItsEnglish) {
    std::set<std::string> texts = PrefabAndSceneTexts();
    // Without a lower bound, a wrong data folder would yield an empty set and a passing test.
    EXPECT_GT(texts.size(), 40u) << "the walk reaches the built prefabs and scenes";
    ExpectEnglish(texts);
}

TEST_F(ScreenTextsTest, EveryNoticeTheCodeWritesHasItsEnglish) {
    std::set<std::string> texts = CodeNoticeTexts();
    // These samples each stand for one way a text is found. If the scan loses one of those ways,
    // its sample fails here instead of the set silently shrinking.
    EXPECT_TRUE(texts.contains("账号或密码错误")) << "the walk reaches the code's notices";
    EXPECT_TRUE(texts.contains("和服务器握手失败\n详情请加Q群了解\n群号503817260"));
    EXPECT_TRUE(texts.contains("账号在其他地方登陆")) << "a literal chosen by a condition";
    EXPECT_TRUE(texts.contains("请选择刷新个体值的方式")) << "a literal after a plain argument";
    EXPECT_TRUE(texts.contains("玩家名称不能只有空格")) << "a named notice text";
    EXPECT_TRUE(texts.contains("差一点就成功了")) << "a battle dialog line";
    EXPECT_TRUE(texts.contains("选择完毕")) << "a dialog line chosen by a condition";
    EXPECT_TRUE(texts.contains("无")) << "a text translated for a label";
    ExpectEnglish(texts);
}

TEST_F(ScreenTextsTest, EveryFormattedTextHasItsEnglishPattern) {
    std::set<std::string> patterns = CodeFormatPatterns();
    EXPECT_TRUE(patterns.contains("{0}阶竞技场")) << "the walk reaches the code's formats";
    EXPECT_TRUE(patterns.contains("是否使用{0}个{1}和{2}个{3}进行兑换?"));
    EXPECT_TRUE(patterns.contains("{0}{1}逃跑失败")) << "a pattern chosen by a condition";
    // A log pattern has to be found in the source to be removed, so the exception list cannot keep
    // stale entries. Anything left over needs an English row.
    for (const std::string& log : kLogPatterns) {
        EXPECT_EQ(patterns.erase(Unescaped(log)), 1u) << "a log pattern no longer in the code: " << log;
    }
    ExpectEnglish(patterns);
}

// Works on source text alone and needs no translation table, so it does not use the fixture. The
// small cases prove the scanner first, then the real source must give an empty list.
TEST(ScreenTextsCode, NoTextReachesTheScreenUntranslatedOrPiecedTogether) {
    struct Case {
        const char* source;
        std::vector<std::string> untranslated;
    };
    // In the third case the first-argument scan stops at `Side(`, and the plus signs are what
    // expose the literal behind the condition. In the last one the plus remains after the
    // translation is cut out, but no Chinese literal does.
    for (const Case& c : {
             Case{R"(screen::SetText(*this, "Page0/Text", "无");)", {"无"}},
             Case{R"(SetText(label, TextTranslation::Translate("无"));)", {}},
             Case{R"(ShowDialog(Side(actor) + Name(actor) + (escaped ? "逃跑了" : "x"));)", {"逃跑了"}},
             Case{R"(AddTips("购买" +
                         name);)",
                  {"购买"}},
             Case{R"(ShowDialog(Common::Format(escaped ? "{0}逃跑了" : "{0}逃跑失败", {name}));)", {}},
             Case{R"(AddTips(TextTranslation::Translate("视频未准备好") + std::to_string(code));)", {}},
         })
        EXPECT_EQ(UntranslatedTexts(c.source), c.untranslated) << c.source;

    std::vector<std::string> found;
    ForEachClientSource([&found](const std::filesystem::path& file, const std::string& source) {
        // The file name is added so that a failure shows where each text stands.
        for (const std::string& text : UntranslatedTexts(source))
            found.push_back(file.filename().string() + ": \"" + text + "\"");
    });
    EXPECT_EQ(found, std::vector<std::string>{})
        << "route these through TextTranslation::Translate, or make the joined text a Common::Format pattern";
}

TEST_F(ScreenTextsTest, AFormatFillsThePatternOfThePlayersLanguage) {
    ScreenTexts::Install();
    struct Case {
        SystemLanguage language;
        std::string expected;
    };
    // The lookup uses the pattern with {0} still in place, and the 3 is filled in afterwards. That
    // is why the English may put the number at the end.
    for (const Case& c :
         {Case{SystemLanguage::Chinese, "3阶竞技场"}, Case{SystemLanguage::English, "Arena tier 3"}}) {
        LanguageSetting::SetLanguage(c.language);
        EXPECT_EQ(Common::Format("{0}阶竞技场", {"3"}), c.expected);
    }
    LanguageSetting::SetLanguage(SystemLanguage::English);
    EXPECT_EQ(Common::Format("{0}_{1}", {"7", "阶"}), "7_阶")
        << "a wire pattern and its arguments stay as given";
    EXPECT_EQ(Common::Format("第{0}个精灵替补:{1}\n", {"5", "x"}), "第5个精灵替补:x\n")
        << "log lines stay Chinese";
    // TearDown resets just the language, so the translator is cleared here to keep it from
    // reaching later tests.
    TextTranslation::SetTranslator({});
}

TEST(ScreenTextsScreens, UnderEnglishTheLoginAndRegisterScreensAndTheirTipsShowNoChinese) {
    // Declaration order matters: the client is destroyed before the server it talks to, and the
    // folder both use goes last.
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port(), SystemLanguage::English);
    ASSERT_TRUE(client.PumpUntil([&] { return client.Screens().Shown("LoginUI") != nullptr; }));
    auto expectNoChinese = [&client](const std::string& screen) {
        std::vector<std::string> shown;
        // A std::function, because the lambda has to call itself by name for the children.
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            // Leaves out the whole branch under an inactive node, since the player does not see
            // it.
            if (!node.IsActiveInHierarchy())
                return;
            if (const auto* text = node.GetComponent<engine::Text>())
                shown.push_back(text->GetText());
            if (const auto* field = node.GetComponent<engine::InputField>())
                shown.push_back(field->DisplayText());
            for (const auto& child : node.Children())
                walk(*child);
        };
        // The screen must already be shown, as the pointer is dereferenced unchecked; each call
        // follows an assertion of that.
        walk(*client.Screens().Shown(screen));
        EXPECT_GT(shown.size(), 5u) << screen;
        for (const std::string& text : shown)
            EXPECT_FALSE(HasChinese(text)) << screen << ": " << text;
    };
    expectNoChinese("LoginUI");
    EXPECT_EQ(
        client.Screens().Shown("LoginUI/InputAccount")->GetComponent<engine::InputField>()->Placeholder(),
        "Please enter your account");

    // Login is clicked with the account field still empty, which provokes the tip checked below.
    ASSERT_TRUE(client.Screens().Click("LoginUI/BtnLogin"));
    // Three frames of 0.1 seconds, since tips need game time and the waiting frames do not advance
    // it.
    client.Advance(0.3f);
    EXPECT_EQ(client.Screens().NewTips(), std::vector<std::string>{"Please enter your account"});

    ASSERT_TRUE(client.Screens().Click("LoginUI/BtnRegister"));
    ASSERT_TRUE(client.Screens().Shown("RegisterUI"));
    expectNoChinese("RegisterUI");
}
