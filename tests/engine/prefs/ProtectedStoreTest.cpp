/*
 * Checks a store that encrypts secrets into a PreferenceStore under a key kept in a separate file.
 * Set puts the ciphertext into the preferences in memory, so it reaches the disk when the
 * preferences are saved; Get decrypts it, or returns nothing if the value or the key does not fit.
 * The key file is made on first use and reused afterwards. The tests reopen both stores to act as
 * a restart, and alter the value or the key in between.
 */
#include "engine/prefs/ProtectedStore.h"
#include "base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

class ProtectedStoreTest : public ::testing::Test {
protected:
    std::filesystem::path PrefsPath() const { return m_Folder.Path() / "config" / "preferences.json"; }
    std::filesystem::path KeyPath() const { return m_Folder.Path() / "data" / "protected.key"; }

    // Opens both stores anew, as a launch would, and lets them go again, so that callers start
    // from what is on disk. The preferences are declared first because the secrets work on them by
    // reference.
    void StorePassword(const std::string& password) const {
        PreferenceStore preferences(PrefsPath());
        ProtectedStore secrets(preferences, KeyPath());
        ASSERT_TRUE(secrets.IsReady());
        ASSERT_TRUE(secrets.Set("userPassword", password));
        ASSERT_TRUE(preferences.Save());
    }

    test::TemporaryFolder m_Folder;
};

TEST_F(ProtectedStoreTest, SecretSurvivesARestartAndIsNeverPlainOnDisk) {
    // Mixes ASCII with multi-byte characters and runs past 16 bytes, so more than one cipher block
    // is covered.
    const std::string password = "hunter2-密码-longer-than-a-block-of-sixteen";
    StorePassword(password);

    PreferenceStore preferences(PrefsPath());
    ProtectedStore secrets(preferences, KeyPath());
    EXPECT_EQ(secrets.Get("userPassword"), password);
    EXPECT_EQ(secrets.Get("neverStored"), std::nullopt);

    std::string onDisk = AtomicFile::Read(PrefsPath()).value();
    // The key's name stays readable; finding it shows that the searches below look at a file that
    // really holds the entry.
    EXPECT_NE(onDisk.find("userPassword"), std::string::npos);
    for (const std::string& part : {password, std::string("hunter2"), std::string("密码")}) {
        EXPECT_EQ(onDisk.find(part), std::string::npos) << part;
        EXPECT_EQ(AtomicFile::Read(KeyPath()).value().find(part), std::string::npos) << part;
    }
}

TEST_F(ProtectedStoreTest, KeyFileIsPrivateAndMadeOnce) {
    StorePassword("a");
    struct stat info {};
    ASSERT_EQ(::stat(KeyPath().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner alone read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string key = AtomicFile::Read(KeyPath()).value();
    EXPECT_EQ(key.size(), 32u);
    // A second launch must keep the key, since a new one would make every stored secret
    // unreadable.
    StorePassword("b");
    EXPECT_EQ(AtomicFile::Read(KeyPath()).value(), key);
}

TEST_F(ProtectedStoreTest, SameSecretTwiceGivesDifferentCiphertexts) {
    PreferenceStore preferences(PrefsPath());
    ProtectedStore secrets(preferences, KeyPath());
    secrets.Set("first", "same");
    secrets.Set("second", "same");
    // Equal texts would reveal that two secrets are the same, so the encryption has to vary with
    // each Set.
    EXPECT_NE(preferences.Get("first"), preferences.Get("second"));
    EXPECT_EQ(secrets.Get("first"), secrets.Get("second"));
}

TEST_F(ProtectedStoreTest, TamperedValueOrForeignKeyIsRefused) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&, const std::filesystem::path&)> tamper;
    };
    // Wraps an edit of the stored text into the signature that Case expects, ignoring the key
    // path. The edit is captured by value because the returned lambda outlives this call.
    auto editValue = [](std::function<void(std::string&)> edit) {
        return [edit](PreferenceStore& preferences, const std::filesystem::path&) {
            std::string value = preferences.Get("userPassword");
            edit(value);
            preferences.Set("userPassword", value);
        };
    };
    // The flip picks 'B' for an 'A' and 'A' for anything else, so the character always changes.
    // Cutting 8 base64 characters removes whole groups of four, and "AAAA" decodes to just three
    // bytes. Removing the key file makes the store create another key that cannot open the old
    // value.
    const Case cases[] = {
        {"flipped byte",
         editValue([](std::string& v) { v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A'; })},
        {"truncated", editValue([](std::string& v) { v.resize(v.size() - 8); })},
        {"too short", editValue([](std::string& v) { v = "AAAA"; })},
        {"not base64", editValue([](std::string& v) { v = "plain password"; })},
        {"other key",
         [](PreferenceStore&, const std::filesystem::path& key) { std::filesystem::remove(key); }},
    };
    for (const Case& c : cases) {
        StorePassword("secret");
        PreferenceStore preferences(PrefsPath());
        // Runs before the ProtectedStore is made, so that its constructor meets the changed key
        // file. The edited value is not saved; both stores share it in memory.
        c.tamper(preferences, KeyPath());
        CapturedLog log;
        ProtectedStore secrets(preferences, KeyPath());
        EXPECT_EQ(secrets.Get("userPassword"), std::nullopt) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "userPassword")) << c.name;
    }
}

TEST_F(ProtectedStoreTest, DamagedKeyFileStoresNothing) {
    std::filesystem::create_directories(KeyPath().parent_path());
    // Five bytes where a key has 32. The file must be refused and not replaced, or earlier secrets
    // would be lost.
    ASSERT_TRUE(AtomicFile::Write(KeyPath(), "short", 0600));
    PreferenceStore preferences(PrefsPath());
    CapturedLog log;
    ProtectedStore secrets(preferences, KeyPath());
    EXPECT_FALSE(secrets.IsReady());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "key file"));
    EXPECT_FALSE(secrets.Set("userPassword", "secret"));
    // A refused Set leaves no entry at all, not even an unencrypted one.
    EXPECT_FALSE(preferences.Has("userPassword"));
}

} // namespace
} // namespace engine
