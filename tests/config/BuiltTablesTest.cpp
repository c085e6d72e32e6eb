#include "TableText.h"
#include "base/Log.h"
#include "config/FastTableReader.h"
#include "config/JsonModule.h"
#include "config/JsonTableReader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Every table the game's data folder has as JSON must come out of the build as a package that
// loads with no error; tables not written yet are skipped.
TEST(BuiltTables, EveryTableOfTheDataFolderLoadsFromItsPackage) {
    JsonModule module(SB_BUILT_DATA_DIR);
    CapturedLog log;
    int checked = 0;
    auto check = [&]<class Document>(std::vector<typename Document::Row>& list) {
        std::string name(Document::kDocumentName);
        if (!std::filesystem::exists(std::string(SB_SOURCE_DATA_DIR) + "/json/" + name + ".json")) {
            return;
        }
        ++checked;
        std::optional<std::string> text = module.LoadJson(name);
        ASSERT_TRUE(text) << name;
        std::string error;
        std::optional<Document> document = JsonTableReader::Read<Document>(*text, error);
        ASSERT_TRUE(document) << error;
        EXPECT_FALSE(document->Rows().empty()) << name << " has no rows";
        // The game's own tables never need the careful reader, and read the same either way.
        std::optional<Document> fast = FastTableReader::TryRead<Document>(*text);
        std::optional<Document> checked = JsonTableReader::ReadChecked<Document>(*text, error);
        ASSERT_TRUE(fast) << name << " is not read by the fast reader";
        ASSERT_TRUE(checked) << error;
        EXPECT_EQ(TableText::Of(*fast), TableText::Of(*checked)) << name;
        list = std::move(document->Rows());
    };
#define SB_CHECK_TABLE(Document, list) check.template operator()<Document>(module.list);
    SB_CONFIG_TABLES(SB_CHECK_TABLE)
#undef SB_CHECK_TABLE
    if (checked == 0) {
        GTEST_SKIP() << "no table in " SB_SOURCE_DATA_DIR "/json yet";
    }
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
