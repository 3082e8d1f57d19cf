/*
 * Exercises PrefsStore against real files in a temporary folder: typed values written by key, read
 * back with a default, deleted, and kept across a reopen. A store is opened through one helper,
 * and what matters is then checked from outside it too, through the captured log and the files
 * left in the folder. The remaining cases cover opening and writing under trouble: a disk that
 * refuses writes, a file that is no preferences database, and a path that cannot hold a file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/PrefsStore.h"
#include "support/FailingVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hh {
namespace {

using test::TempDir;

// A failed open is recorded as a test failure and comes back as null, so a test that could see one
// should assert on the pointer before using it.
std::unique_ptr<PrefsStore> OpenStore(const std::filesystem::path& file) {
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store) << (store ? "" : store.ErrorMessage());
    return store ? std::move(*store) : nullptr;
}

TEST(PrefsStore, AFailingDiskLogsOnceUntilAWriteWorksAgain) {
    TempDir dir;
    // Set up before the store is opened, because SQLite ties a connection to its VFS at the moment
    // of opening.
    test::FailingVfs vfs(true);
    auto store = OpenStore(dir / "prefs.db");
    test::LogCapture log;
    vfs.FailAll(SQLITE_FULL);
    // Five failures in a row, so a store that logged on each write would leave five lines where
    // one is expected.
    for (int step = 0; step < 5; ++step)
        EXPECT_FALSE(store->SetInt("count", step));
    vfs.Heal();
    EXPECT_TRUE(store->SetInt("count", 9));
    EXPECT_EQ(store->GetInt("count", 0), 9);
    const std::string logged = log.Text();
    const std::string line = "cannot store 'count'";
    ASSERT_NE(logged.find(line), std::string::npos) << logged;
    // The first and the last occurrence being at the same position means the line was logged
    // exactly once.
    EXPECT_EQ(logged.find(line), logged.rfind(line)) << logged;
    EXPECT_NE(logged.find("writes work again"), std::string::npos) << logged;
}

TEST(PrefsStore, ValuesSurviveReopeningTheFile) {
    TempDir dir;
    {
        // The inner scope destroys this store before the next one opens, so the values read below
        // must come from the file and not from memory.
        auto store = OpenStore(dir / "prefs.db");
        store->SetInt("count", 7);
        store->SetFloat("ratio", 0.25);
        store->SetString("name", "héllo");
    }
    auto store = OpenStore(dir / "prefs.db");
    EXPECT_EQ(store->GetInt("count", 0), 7);
    EXPECT_DOUBLE_EQ(store->GetFloat("ratio", 0.0), 0.25);
    EXPECT_EQ(store->GetString("name", ""), "héllo");
}

TEST(PrefsStore, AValueOfAnotherTypeReadsAsTheDefault) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.db");
    store->SetString("key", "12");
    // The stored text "12" would convert to a number, so getting -1 shows that the read goes by
    // stored type and does not parse.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_DOUBLE_EQ(store->GetFloat("key", -1.0), -1.0);
    store->SetInt("key", 12); // a write replaces the type too
    EXPECT_EQ(store->GetInt("key", -1), 12);
    EXPECT_EQ(store->GetString("key", "none"), "none");
    EXPECT_TRUE(store->HasKey("key"));
    EXPECT_FALSE(store->HasKey("other"));
}

TEST(PrefsStore, DeleteKeyAndDeleteAll) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.db");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3); // still usable after a wipe
    EXPECT_EQ(store->GetInt("c", 0), 3);
}

TEST(PrefsStore, KeysAreTakenLiterallyNotAsSql) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.db");
    // Pasted into a statement unescaped, this key would close the string literal and empty the
    // table; the "kept" row is there to notice that.
    const std::string key = "x'); DELETE FROM prefs; --";
    store->SetInt("kept", 1);
    store->SetString(key, "value");
    EXPECT_EQ(store->GetString(key, ""), "value");
    EXPECT_EQ(store->GetInt("kept", 0), 1);
}

TEST(PrefsStore, AFileThatIsNotADatabaseIsMovedAsideNotOverwritten) {
    TempDir dir;
    test::WriteFile(dir / "prefs.db", std::string(4096, 'x'));
    test::LogCapture log;
    auto store = OpenStore(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("fresh", 1);
    // The end of the aside name is not known here, so the loop matches only its start: rfind with
    // position 0 finds the prefix at the front or nowhere.
    bool asideFound = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
            asideFound = test::ReadFile(entry.path()) == std::string(4096, 'x');
    EXPECT_TRUE(asideFound);
    EXPECT_TRUE(log.Contains("not a preferences database"));
}

TEST(PrefsStore, AnotherProgramsDatabaseIsMovedAsideWithoutOurTableWrittenIntoIt) {
    TempDir dir;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('theirs')", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        // Closed before the bytes are read below, so the comparison is made against the file as
        // the other program finally left it.
        sqlite3_close(db);
    }
    const std::string theirs = test::ReadFile(dir / "prefs.db");
    test::LogCapture log;
    auto store = OpenStore(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("fresh", 1));
    bool asideKept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
            asideKept = test::ReadFile(entry.path()) == theirs;
    EXPECT_TRUE(asideKept) << "their file is moved aside byte for byte";
    EXPECT_TRUE(log.Contains("prefs.db: not a preferences database: it holds another program's table 'notes'"))
        << log.Text();
}

TEST(PrefsStore, AnUnusableDirectoryIsAnErrorNamingTheFile) {
    TempDir dir;
    // A regular file stands where the path needs a directory, so opening below it fails whatever
    // permissions the test runs with.
    test::WriteFile(dir / "file", "x");
    auto store = PrefsStore::Open(dir / "file" / "prefs.db");
    ASSERT_FALSE(store);
    EXPECT_NE(store.ErrorMessage().find("prefs.db"), std::string::npos) << store.ErrorMessage();
}

} // namespace
} // namespace hh
