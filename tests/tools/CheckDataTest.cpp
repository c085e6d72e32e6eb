/*
 * Runs the data checker as a separate program over folders of JSON tables and compares its output
 * lines and exit code with what is expected. ContentFolder lays out a temporary folder for a case,
 * RunCheckData runs the program on it and collects an Outcome, and the folder goes away with its
 * object. The tests expect exit code 0 for good content, 1 for problems and 2 for wrong usage. The
 * asset test uses the built tables directly but copies the packaged folder, because it deletes
 * files from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the program could not be started or did not end by itself, a value
// that no test expects.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The command goes through the shell, so the paths are quoted to keep spaces in them whole. The
// second argument is left out altogether when no packaged folder is given.
Outcome RunCheckData(const fs::path& directory, const fs::path& packaged = {}) {
    std::string command = std::string(SB_CHECK_DATA_PROGRAM) + " '" + directory.string() + "'";
    if (!packaged.empty())
        command += " '" + packaged.string() + "'";
    Outcome outcome;
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return outcome;
    std::string line;
    // The character is kept as an int so that the end of the output stays distinct from a byte of
    // value 255.
    for (int c = fgetc(output); c != EOF; c = fgetc(output)) {
        if (c == '\n') {
            outcome.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // The result is a wait status and not the exit code itself, so it has to be taken apart; a
    // program ended by a signal gives -1.
    const int status = pclose(output);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The good set with a broken set's files laid over it and some files taken away, in a folder of its own.
class ContentFolder {
public:
    ContentFolder(const std::string& overlay, const std::vector<std::string>& removed) {
        const fs::path fixtures = SB_CHECK_DATA_FIXTURES;
        // The process id keeps test runs at the same time out of each other's folders.
        m_Path = fs::temp_directory_path() / ("check_data_" + overlay + "_" + std::to_string(getpid()));
        // Clears what an earlier run with the same id may have left, since the plain copy below
        // fails on files that exist.
        fs::remove_all(m_Path);
        fs::copy(fixtures / "good", m_Path);
        if (!overlay.empty())
            fs::copy(fixtures / overlay, m_Path,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        for (const std::string& name : removed)
            fs::remove(m_Path / name);
    }
    ~ContentFolder() { fs::remove_all(m_Path); }
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

TEST(CheckData, GoodContentPassesSilently) {
    ContentFolder folder("", {});
    const Outcome outcome = RunCheckData(folder.Path());
    EXPECT_EQ(outcome.exitCode, 0);
    // The message is evaluated only when the check fails, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(outcome.lines.empty()) << outcome.lines.front();
}

TEST(CheckData, EveryProblemIsOneLine) {
    struct Case {
        std::string overlay;
        std::vector<std::string> removed;
        std::vector<std::string> expected;
    };
    // The lines stand in the order the program prints them, and the whole list is compared, so a
    // missing, extra or moved line fails the case. Equal lines are not merged: bad_documents
    // expects the line for skill 10003 twice.
    const Case cases[] = {
        {"missing_ids",
         {},
         {
             "monsterinfojson id=1001 nature: nature 7 does not exist",
             "monsterinfojson id=1001 listLevelSkill: skill 10009 does not exist",
             "monsterinfojson id=1002 id_exchange: item 39999 does not exist",
             "npcinfojson id=5001 listDialogId: dialog 2 does not exist",
             "npcinfojson id=5002 type_num: transmit point 4 does not exist",
             "plotlevelinfojson id=1 listReward: item entry \"555_1\" is not an existing item with a count",
             "missioninfojson id=1 num_finish: npc 5009 does not exist",
             "missioninfojson id=2 listReward: item entry \"777_1\" is not an existing item with a count",
         }},
        {"bad_texts",
         {},
         {
             "monsterinfojson id=1002 raceInfo: \"50_50_50\" holds 3 numbers, not 6",
             "monsterstarinfojson id=1 useItem: item entry \"1_1000_gift_x\" is not an existing item with a "
             "count",
             "skillinfojson id=10003 listEffectId: \"1_\" does not parse: not a whole number: \"\"",
             "npcinfojson id=5001 listMonsterInfo: \"1001_3_x\" does not parse: not a whole number: \"x\"",
             "npcinfojson id=5001 listMonsterInfo: entry \"1002_4\" has fewer than 3 numbers",
             "transmitinfojson id=1 pos: \"61,10\" does not parse: fewer than three coordinates: \"61,10\"",
         }},
        {"bad_language",
         {},
         {
             "buttoninfojson id=2 id: appears twice; the later row is never found",
             "npcinfojson id=5002 idL_name: language 702 does not exist",
             "languageinfojson id=202 str_EN: is empty",
             "languageinfojson id=301 str_CN: is empty",
         }},
        {"bad_documents",
         {"adinfojson.json"},
         {
             "arenagradeinfojson: does not read into rows: arenagradeinfojson: listArenaGradeInfoJson[0].id: "
             "expected a 32-bit integer, found string \"zero\"",
             "", // the missing file's line names the folder, checked below
             "effectinfojson: does not read into rows: effectinfojson: not a valid JSON document",
             "skillinfojson id=10001 listEffectId: effect 1 does not exist",
             "skillinfojson id=10003 listEffectId: effect 1 does not exist",
             "skillinfojson id=10003 listEffectId: effect 1 does not exist",
         }},
    };
    for (const Case& c : cases) {
        ContentFolder folder(c.overlay, c.removed);
        std::vector<std::string> expected = c.expected;
        // The path holds the process id, so this line cannot stand in the table. A case that
        // removes a file must keep its second entry free for it.
        if (!c.removed.empty())
            expected[1] = "adinfojson: missing file " + (folder.Path() / "adinfojson.json").string();
        const Outcome outcome = RunCheckData(folder.Path());
        EXPECT_EQ(outcome.exitCode, 1) << c.overlay;
        EXPECT_EQ(outcome.lines, expected) << c.overlay;
    }
}

// The packaged folder the build made, with one model package and one sprite file taken away and
// an effect folder that holds nothing.
TEST(CheckData, MissingModelsSpritesAndEffectsAreOneLineEach) {
    const fs::path built = SB_TEST_DATA_DIR;
    const fs::path copy = fs::temp_directory_path() / ("check_data_assets_" + std::to_string(getpid()));
    fs::remove_all(copy);
    for (const char* folder : {"image", "resources", "templates/model/monster"}) {
        fs::create_directories(copy / folder);
        fs::copy(built / folder, copy / folder, fs::copy_options::recursive);
    }
    // Shows that the untouched copy is without problems, so the lines found later come from the
    // changes below. The copy has no effect folder yet, and that alone is not reported.
    EXPECT_EQ(RunCheckData(SB_TABLE_DIR, copy).lines, std::vector<std::string>{});

    fs::remove(copy / "templates/model/monster/monster_rimeowl.bundle3d");
    fs::remove(copy / "resources/icon_gold.png");
    // An effect folder that exists but is empty makes the checker report effect packages it cannot
    // find.
    fs::create_directories(copy / "templates/effect");
    const Outcome outcome = RunCheckData(SB_TABLE_DIR, copy);
    // Removed before the checks, which need only the collected lines and the path text.
    fs::remove_all(copy);
    EXPECT_EQ(outcome.exitCode, 1);
    auto has = [&outcome](const std::string& line) {
        return std::find(outcome.lines.begin(), outcome.lines.end(), line) != outcome.lines.end();
    };
    // One deleted picture shows up twice: at the image entry that names the file and at the item
    // that uses the sprite.
    EXPECT_TRUE(has("image: icon_gold names the missing file icon_gold.png"));
    EXPECT_TRUE(has("iteminfojson id=1 iconName: names the sprite icon_gold, which no image package holds"));
    EXPECT_TRUE(has("monsterinfojson id=11 modelName: has no model package " +
                    (copy / "templates/model/monster/monster_rimeowl.bundle3d").string()));
    EXPECT_TRUE(has("effectinfojson id=1 effectName: has no effect package " +
                    (copy / "templates/effect/fx_common_hit.bundle3d").string()));
}

TEST(CheckData, UsageErrorWithoutAFolder) {
    // The program's name is joined to the redirection as string literals, so the macro must be
    // one. The usage text is dropped to keep it out of the test's output.
    FILE* output = popen(SB_CHECK_DATA_PROGRAM " 2>/dev/null", "r");
    ASSERT_NE(output, nullptr);
    const int status = pclose(output);
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
