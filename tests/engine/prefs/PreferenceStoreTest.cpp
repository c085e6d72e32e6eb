/*
 * Exercises a text key-value store kept in a JSON file, above all what it does when that file is
 * missing, damaged or half written. Changes stay in memory until Save, and constructing a store or
 * calling Reload reads the file, so a second store on the same path stands for a restart. Save
 * goes through a temporary file beside the real one, and two tests target that step: one leaves a
 * broken temporary file behind, the other kills a process that is saving.
 */
#include "engine/prefs/PreferenceStore.h"
#include "base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The subfolder does not exist in a fresh temporary folder, so Save has to create it.
    std::filesystem::path FilePath() const { return m_Folder.Path() / "prefs" / "preferences.json"; }

    void WriteRaw(const std::string& contents) const {
        // An ofstream creates files but not folders, so without this the write would silently do
        // nothing.
        std::filesystem::create_directories(FilePath().parent_path());
        std::ofstream(FilePath(), std::ios::binary) << contents;
    }

    test::TemporaryFolder m_Folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    {
        PreferenceStore store(FilePath());
        store.Set("isOpenMusic", "False");
        store.Set("userAccount", "玩家abc");
        store.Set("empty", "");
        store.SetInt("level", -12);
        store.SetFloat("volume", 0.75f);
        store.Set("dropped", "x");
        store.Delete("dropped");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(FilePath());
    EXPECT_EQ(reopened.Get("isOpenMusic"), "False");
    EXPECT_EQ(reopened.Get("userAccount"), "玩家abc");
    EXPECT_TRUE(reopened.Has("empty"));
    EXPECT_EQ(reopened.Get("empty"), "");
    EXPECT_EQ(reopened.GetInt("level"), -12);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume"), 0.75f);
    EXPECT_FALSE(reopened.Has("dropped"));
    // A missing key reads as an empty string just like a stored empty one; only Has tells them
    // apart.
    EXPECT_FALSE(reopened.Has("isOpenSound"));
    EXPECT_EQ(reopened.Get("isOpenSound"), "");
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotWritten) {
    PreferenceStore store(FilePath());
    store.Set("a", "1");
    ASSERT_TRUE(store.Save());
    store.Set("a", "2");
    // A separate store sees just the file, which still holds the saved value; Reload then drops
    // the unsaved "2" from the first store.
    EXPECT_EQ(PreferenceStore(FilePath()).Get("a"), "1");
    store.Reload();
    EXPECT_EQ(store.Get("a"), "1");
}

TEST_F(PreferenceStoreTest, NumbersFallBackWhenTheTextIsNotOne) {
    struct Case {
        const char* stored;
        int wholeNumber;
        float number;
    };
    // The whole text must be a number of the wanted kind, or the fallback of -1 comes back. "2.5"
    // is no whole number, "12x" has a tail that spoils both readings, and 99999999999 exceeds a
    // 32-bit int (at most 2147483647) but still fits a float.
    const Case cases[] = {
        {"42", 42, 42.0f},
        {"-7", -7, -7.0f},
        {"2.5", -1, 2.5f},
        {"abc", -1, -1.0f},
        {"", -1, -1.0f},
        {"12x", -1, -1.0f},
        {"99999999999", -1, 99999999999.0f},
    };
    PreferenceStore store(FilePath());
    for (const Case& c : cases) {
        store.Set("n", c.stored);
        EXPECT_EQ(store.GetInt("n", -1), c.wholeNumber) << c.stored;
        EXPECT_FLOAT_EQ(store.GetFloat("n", -1.0f), c.number) << c.stored;
    }
    EXPECT_EQ(store.GetInt("missing", 5), 5);
}

TEST_F(PreferenceStoreTest, DamagedFileIsReportedAndReadAsEmpty) {
    // Cut inside a string, bytes that are not JSON, valid JSON that is a list and not an object,
    // an empty file, and a key without its value.
    const std::string damaged[] = {
        R"({"isOpenMusic": "Tr)", "\x01\xff\xfe garbage", R"(["a", "b"])", "", R"({"a": )",
    };
    for (const std::string& contents : damaged) {
        WriteRaw(contents);
        // Must exist before the store, because the constructor reads the file and reports the
        // damage.
        CapturedLog log;
        PreferenceStore store(FilePath());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << contents;
        EXPECT_FALSE(store.Has("isOpenMusic"));
        // Damage must not block later use: the next Save replaces the file with a whole one.
        store.Set("isOpenMusic", "True");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(FilePath()).Get("isOpenMusic"), "True");
    }
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFileDoesNotHideTheSavedOne) {
    PreferenceStore store(FilePath());
    store.Set("userAccount", "kept");
    ASSERT_TRUE(store.Save());
    std::ofstream(AtomicFile::TemporaryPathFor(FilePath()), std::ios::binary) << R"({"userAccount": "ha)";
    EXPECT_EQ(PreferenceStore(FilePath()).Get("userAccount"), "kept");
}

// A process killed while saving must leave either the old or the new file, whole.
TEST_F(PreferenceStoreTest, ProcessKilledMidSaveLeavesAWholeFile) {
    // 4 MiB makes each write last long enough for the polling parent to see the temporary file.
    const std::string bulk(4 * 1024 * 1024, 'v');
    {
        PreferenceStore store(FilePath());
        store.Set("version", "old");
        store.Set("bulk", bulk);
        ASSERT_TRUE(store.Save());
    }
    const std::filesystem::path temporary = AtomicFile::TemporaryPathFor(FilePath());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(FilePath());
        // The child never leaves this loop, so it cannot run on into the rest of the test; SIGKILL
        // ends it.
        for (int round = 0;; ++round) {
            store.Set("version", round % 2 ? "odd" : "even");
            store.Save();
        }
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool caughtWriting = false;
    while (!caughtWriting && std::chrono::steady_clock::now() < giveUp) {
        // Save renames the temporary file away when it finishes, so its presence means that the
        // child is in the middle of one.
        caughtWriting = std::filesystem::exists(temporary);
        std::this_thread::yield();
    }
    ::kill(child, SIGKILL);
    // Waiting for the child guarantees that nothing writes any more when the file is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(caughtWriting);

    CapturedLog log;
    PreferenceStore reopened(FilePath());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(reopened.Get("bulk"), bulk);
    // The kill may land before or after any rename, so each of the three versions is valid; the
    // error-free log and the complete bulk value show that the file is whole.
    EXPECT_TRUE(reopened.Get("version") == "old" || reopened.Get("version") == "odd" ||
                reopened.Get("version") == "even")
        << reopened.Get("version");
}

TEST_F(PreferenceStoreTest, SaveIntoAnUnwritablePlaceFailsAndSaysSo) {
    WriteRaw("{}");
    // The parent in this path is a regular file, so no folder can be made there, whatever the
    // user's rights.
    PreferenceStore store(FilePath() / "below-a-file.json");
    store.Set("a", "1");
    CapturedLog log;
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace engine
