/*
 * Checks SaveStore from the outside: typed values are set on a writer for one root, committed, and
 * read back through readers, mostly after opening the file again so that the answer comes from
 * disk. Helpers turn the typed Set, Get and TryGet calls into ones that take a SaveKind, which
 * lets the tests run tables of values through all kinds. The later tests prepare files with raw
 * SQLite or plain bytes and check which are opened, which are moved aside under a new name, and
 * which are refused with an error. Each test works in a temporary folder of its own.
 */
#include "engine/storage/SaveStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/MoveAside.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hh {
namespace {

using test::ReadFile;
using test::WriteFile;

// Throws on failure because a gtest ASSERT cannot be used in a function that returns a value;
// GoogleTest reports the exception as a failure of the running test.
SaveStore OpenStore(const std::filesystem::path& file) {
    Result<SaveStore> store = SaveStore::Open(file);
    if (!store)
        throw std::runtime_error(store.ErrorMessage());
    return std::move(*store);
}

/// Runs SQL on the file through a connection of its own, as another program would.
void ExecRaw(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message belongs to SQLite and is freed on the next line, so it is copied first. The
    // connection is closed before throwing for the same reason: nothing after the throw would do
    // it.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (code != SQLITE_OK)
        throw std::runtime_error("raw SQL failed: " + text);
}

// Calls the setter that matches the alternative held by the value, so tables of mixed values can
// be written in one loop.
void Set(SaveWriter& writer, std::string_view key, const SaveValue& value) {
    switch (KindOf(value)) {
    case SaveKind::Int32: writer.SetInt32(key, std::get<int32_t>(value)); break;
    case SaveKind::Int64: writer.SetInt64(key, std::get<int64_t>(value)); break;
    case SaveKind::Bool: writer.SetBool(key, std::get<bool>(value)); break;
    case SaveKind::Float: writer.SetFloat(key, std::get<float>(value)); break;
    case SaveKind::String: writer.SetString(key, std::get<std::string>(value)); break;
    }
}

// Turns success into a SaveValue of the result's own type and drops the error text, so reads of
// every kind can be compared in the same way.
template <class T>
std::optional<SaveValue> FromResult(Result<T> result) {
    if (!result)
        return std::nullopt;
    return SaveValue(std::move(*result));
}

/// The key read through the Get call of the given kind; nothing when the read fails.
std::optional<SaveValue> Get(const SaveReader& reader, std::string_view key, SaveKind as) {
    // Chosen by the kind asked for and not by the kind stored, so a test can ask for a mismatch on
    // purpose.
    switch (as) {
    case SaveKind::Int32: return FromResult(reader.GetInt32(key));
    case SaveKind::Int64: return FromResult(reader.GetInt64(key));
    case SaveKind::Bool: return FromResult(reader.GetBool(key));
    case SaveKind::Float: return FromResult(reader.GetFloat(key));
    case SaveKind::String: return FromResult(reader.GetString(key));
    }
    return std::nullopt;
}

// T is named by the caller because it cannot be deduced from the lambda; it decides both the
// output variable and the alternative held by the SaveValue.
template <class T, class Reader>
std::optional<SaveValue> FromTry(Reader read) {
    T out{};
    if (!read(out))
        return std::nullopt;
    return SaveValue(std::move(out));
}

/// The key read through the TryGet call of the given kind; nothing when it reports false.
std::optional<SaveValue> TryGet(const SaveReader& reader, std::string_view key, SaveKind as) {
    switch (as) {
    case SaveKind::Int32: return FromTry<int32_t>([&](int32_t& out) { return reader.TryGetInt32(key, out); });
    case SaveKind::Int64: return FromTry<int64_t>([&](int64_t& out) { return reader.TryGetInt64(key, out); });
    case SaveKind::Bool: return FromTry<bool>([&](bool& out) { return reader.TryGetBool(key, out); });
    case SaveKind::Float: return FromTry<float>([&](float& out) { return reader.TryGetFloat(key, out); });
    case SaveKind::String:
        return FromTry<std::string>([&](std::string& out) { return reader.TryGetString(key, out); });
    }
    return std::nullopt;
}

constexpr SaveKind kAllKinds[] = {SaveKind::Int32, SaveKind::Int64, SaveKind::Bool, SaveKind::Float,
                                  SaveKind::String};

class SaveStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_Dir / "save.db"; }

    /// Files the store moved aside, by the name pattern it promises.
    std::vector<std::filesystem::path> AsideFiles() const {
        // regex_match must cover the whole name, so "save.db.corrupt-20240102T030405Z-2" counts,
        // while the same name followed by "-wal" does not and one moved database is one entry.
        static const std::regex pattern(R"(save\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_Dir.Path()))
            if (std::regex_match(entry.path().filename().string(), pattern))
                found.push_back(entry.path());
        // Directory iteration has no defined order, so sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir m_Dir;
};

TEST_F(SaveStoreTest, EveryKindRoundTripsThroughReopen) {
    // Holds the limits of both integer widths, floats that are inexact or infinite, and strings
    // that are easily cut short: "a\0b" is built with an explicit length of 3 because a plain C
    // string would end after the "a".
    const std::pair<const char*, SaveValue> values[] = {
        {"int32.min", std::numeric_limits<int32_t>::min()},
        {"int32.max", std::numeric_limits<int32_t>::max()},
        {"int64.min", std::numeric_limits<int64_t>::min()},
        {"int64.max", std::numeric_limits<int64_t>::max()},
        {"bool.true", true},
        {"bool.false", false},
        {"float.fraction", 0.1f},
        {"float.whole", 1.0f},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.max", std::numeric_limits<float>::max()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Gewicht \xE2\x9C\x93 \xC3\xBC")},
        {"string.inner-nul", std::string("a\0b", 3)},
    };
    {
        // The store lives only in this scope, so the file is closed before it is opened again for
        // reading.
        SaveStore store = OpenStore(File());
        SaveWriter writer = store.Write("Everything");
        for (const auto& [key, value] : values)
            Set(writer, key, value);
        ASSERT_TRUE(writer.Commit().Ok());
    }
    SaveStore store = OpenStore(File());
    const SaveReader reader = store.Read("Everything");
    EXPECT_TRUE(reader.RootExists());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reader.StoredKind(key), KindOf(value)) << key;
        // Comparing variants also compares which alternative they hold, so the right number in the
        // wrong type would fail here.
        EXPECT_EQ(Get(reader, key, KindOf(value)), value) << key;
        EXPECT_EQ(TryGet(reader, key, KindOf(value)), value) << key;
    }
}

// One stored integer together with what a 32-bit and a 64-bit read of it must return.
struct WidthCase {
    const char* key;
    SaveValue written;
    int32_t asInt32;
    int64_t asInt64;
};

TEST_F(SaveStoreTest, IntegerReadsWidenAndSaturateNeverWrap) {
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    // The values sit on both sides of the 32-bit limits. Cutting 2^32+5 down to its low 32 bits
    // would give a harmless looking 5, so that row tells saturation, which gives INT32_MAX, apart
    // from wrapping.
    const WidthCase cases[] = {
        {"int32 7", int32_t{7}, 7, 7},
        {"int32 min", int32_t{std::numeric_limits<int32_t>::min()}, INT32_MIN, kInt32Min},
        {"int64 -5", int64_t{-5}, -5, -5},
        {"int64 just above int32", kInt32Max + 1, INT32_MAX, kInt32Max + 1},
        {"int64 2^32+5 (wraps to 5)", (int64_t{1} << 32) + 5, INT32_MAX, (int64_t{1} << 32) + 5},
        {"int64 max", std::numeric_limits<int64_t>::max(), INT32_MAX, std::numeric_limits<int64_t>::max()},
        {"int64 just below int32", kInt32Min - 1, INT32_MIN, kInt32Min - 1},
        {"int64 -2^32-5 (wraps to -5)", -(int64_t{1} << 32) - 5, INT32_MIN, -(int64_t{1} << 32) - 5},
        {"int64 min", std::numeric_limits<int64_t>::min(), INT32_MIN, std::numeric_limits<int64_t>::min()},
    };
    {
        SaveStore store = OpenStore(File());
        SaveWriter writer = store.Write("Widths");
        for (const WidthCase& c : cases)
            Set(writer, c.key, c.written);
        ASSERT_TRUE(writer.Commit().Ok());
    }
    SaveStore store = OpenStore(File());
    const SaveReader reader = store.Read("Widths");
    for (const WidthCase& c : cases) {
        // The saturated read must not affect what is stored: the kind is still the one written.
        EXPECT_EQ(reader.StoredKind(c.key), KindOf(c.written)) << c.key;
        EXPECT_EQ(Get(reader, c.key, SaveKind::Int32), SaveValue(c.asInt32)) << c.key;
        EXPECT_EQ(Get(reader, c.key, SaveKind::Int64), SaveValue(c.asInt64)) << c.key;
        EXPECT_EQ(TryGet(reader, c.key, SaveKind::Int32), SaveValue(c.asInt32)) << c.key;
        EXPECT_EQ(TryGet(reader, c.key, SaveKind::Int64), SaveValue(c.asInt64)) << c.key;
    }
}

TEST_F(SaveStoreTest, RewritingAtAnotherWidthChangesTheStoredKind) {
    SaveStore store = OpenStore(File());
    SaveWriter first = store.Write("Player");
    first.SetInt32("UserGameData.Strength", 1);
    ASSERT_TRUE(first.Commit().Ok());
    EXPECT_EQ(store.Read("Player").StoredKind("UserGameData.Strength"), SaveKind::Int32);

    // Starts with the 32-bit value already under this key, so setting it as 64-bit has to replace
    // the kind along with the number.
    SaveWriter second = store.Write("Player");
    second.SetInt64("UserGameData.Strength", 40);
    ASSERT_TRUE(second.Commit().Ok());
    store = OpenStore(File());
    const SaveReader reader = store.Read("Player");
    EXPECT_EQ(reader.StoredKind("UserGameData.Strength"), SaveKind::Int64);
    // 40 fits in 32 bits, so the narrower read still returns it exactly although the stored kind
    // is now Int64.
    EXPECT_EQ(Get(reader, "UserGameData.Strength", SaveKind::Int32), SaveValue(int32_t{40}));
}

TEST_F(SaveStoreTest, ReadingAnotherKindFailsCleanly) {
    // One sample for each kind, stored under the name of its kind. The string is "7" so that a
    // read which parsed text into a number would be noticed.
    const SaveValue samples[] = {int32_t{3}, int64_t{4}, true, 2.5f, std::string("7")};
    SaveStore store = OpenStore(File());
    SaveWriter writer = store.Write("Mixed");
    for (const SaveValue& sample : samples)
        Set(writer, SaveKindName(KindOf(sample)), sample);
    ASSERT_TRUE(writer.Commit().Ok());

    const SaveReader reader = store.Read("Mixed");
    const auto integer = [](SaveKind kind) { return kind == SaveKind::Int32 || kind == SaveKind::Int64; };
    for (const SaveValue& sample : samples) {
        const SaveKind stored = KindOf(sample);
        for (SaveKind as : kAllKinds) {
            // The two integer kinds can be read as each other; everything else needs an exact
            // match. Of the 25 combinations, 7 must succeed: five equal kinds and the two integer
            // crossings.
            const bool readable = stored == as || (integer(stored) && integer(as));
            const std::string label = fmt::format("stored {} read as {}", SaveKindName(stored), SaveKindName(as));
            EXPECT_EQ(Get(reader, SaveKindName(stored), as).has_value(), readable) << label;
            EXPECT_EQ(TryGet(reader, SaveKindName(stored), as).has_value(), readable) << label;
        }
    }
    // "string" is the key the loop above made from the kind's name. The error has to name both the
    // key and the file, so that a log line is enough to find the value.
    const Result<int32_t> wrong = reader.GetInt32("string");
    ASSERT_FALSE(wrong.Ok());
    EXPECT_NE(wrong.ErrorMessage().find("'string'"), std::string::npos) << wrong.ErrorMessage();
    EXPECT_NE(wrong.ErrorMessage().find(store.File().string()), std::string::npos) << wrong.ErrorMessage();
}

TEST_F(SaveStoreTest, MissingRootsAndKeysReadAsAbsent) {
    SaveStore store = OpenStore(File());
    // Committing a writer without any keys still creates the root, which gives the second case
    // below: a root that exists but is empty.
    ASSERT_TRUE(store.Write("Battery").Commit().Ok());

    const SaveReader missing = store.Read("Partner_0");
    EXPECT_FALSE(missing.RootExists());
    const SaveReader empty = store.Read("Battery");
    EXPECT_TRUE(empty.RootExists());
    // A missing root and an empty one must answer alike for a key; only RootExists tells them
    // apart.
    for (const SaveReader* reader : {&missing, &empty}) {
        EXPECT_FALSE(reader->Exists("UserBatteryGameData.Level"));
        EXPECT_EQ(reader->StoredKind("UserBatteryGameData.Level"), std::nullopt);
        const Result<int32_t> level = reader->GetInt32("UserBatteryGameData.Level");
        ASSERT_FALSE(level.Ok());
        EXPECT_NE(level.ErrorMessage().find("'UserBatteryGameData.Level'"), std::string::npos);
        EXPECT_NE(level.ErrorMessage().find("'" + reader->Root() + "'"), std::string::npos);
        // 77 is neither zero nor anything stored, so a read that cleared or filled its output on
        // failure would show.
        int32_t untouched = 77;
        EXPECT_FALSE(reader->TryGetInt32("UserBatteryGameData.Level", untouched));
        EXPECT_EQ(untouched, 77);
    }
}

TEST_F(SaveStoreTest, TryGetOfAnotherKindLeavesTheOutputUntouched) {
    SaveStore store = OpenStore(File());
    SaveWriter writer = store.Write("Player");
    writer.SetString("Name", "Hero");
    ASSERT_TRUE(writer.Commit().Ok());
    // Here the key exists but holds text, a different path to failure from a missing key, with the
    // same rule for the output.
    int64_t untouched = 99;
    EXPECT_FALSE(store.Read("Player").TryGetInt64("Name", untouched));
    EXPECT_EQ(untouched, 99);
}

TEST_F(SaveStoreTest, WriterStartsWithTheRootAndCommitStoresItWhole) {
    SaveStore store = OpenStore(File());
    SaveWriter first = store.Write("Partner_0");
    first.SetInt64("UserPartnerGameData.Strength", 5);
    first.SetBool("UserPartnerGameData.IsUnlocked", true);
    first.SetInt32("Obsolete", 1);
    ASSERT_TRUE(first.Commit().Ok());
    // A second root with the same key name, to show that committing one root again leaves the
    // others as they were.
    SaveWriter other = store.Write("Partner_1");
    other.SetInt64("UserPartnerGameData.Strength", 9);
    ASSERT_TRUE(other.Commit().Ok());

    // This writer begins with the root's stored keys. IsUnlocked is not set again below, so it
    // survives the commit only because of that.
    SaveWriter second = store.Write("Partner_0");
    EXPECT_TRUE(second.Exists("UserPartnerGameData.IsUnlocked"));
    second.SetInt64("UserPartnerGameData.Strength", 7);
    EXPECT_TRUE(second.Remove("Obsolete"));
    // The first Remove took the key out of the writer's own copy, so the second finds nothing
    // although the commit has not happened yet.
    EXPECT_FALSE(second.Remove("Obsolete"));
    ASSERT_TRUE(second.Commit().Ok());

    // The new store opens before the assignment lets go of the old one, so for a moment two
    // connections share the file. That works because no transaction is open at this point.
    store = OpenStore(File());
    const SaveReader partner = store.Read("Partner_0");
    EXPECT_EQ(Get(partner, "UserPartnerGameData.Strength", SaveKind::Int64), SaveValue(int64_t{7}));
    EXPECT_EQ(Get(partner, "UserPartnerGameData.IsUnlocked", SaveKind::Bool), SaveValue(true));
    EXPECT_FALSE(partner.Exists("Obsolete"));
    EXPECT_EQ(Get(store.Read("Partner_1"), "UserPartnerGameData.Strength", SaveKind::Int64), SaveValue(int64_t{9}));
}

TEST_F(SaveStoreTest, UncommittedChangesAreNotStored) {
    SaveStore store = OpenStore(File());
    SaveWriter committed = store.Write("Player");
    committed.SetInt32("UserGameData.Level", 1);
    ASSERT_TRUE(committed.Commit().Ok());
    // Taken before the later writer and used once more at the end, after the store it came from
    // has been replaced.
    const SaveReader before = store.Read("Player");
    {
        SaveWriter dropped = store.Write("Player");
        dropped.SetInt32("UserGameData.Level", 2);
        dropped.SetInt32("UserGameData.GuideStep", 3);
        // Even the same store does not show a pending change: the level stays 1 until a Commit.
        EXPECT_EQ(Get(store.Read("Player"), "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{1}));
    }
    store = OpenStore(File());
    const SaveReader after = store.Read("Player");
    EXPECT_EQ(Get(after, "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{1}));
    EXPECT_FALSE(after.Exists("UserGameData.GuideStep"));
    // The reader still answers with the state it was taken from, so it does not depend on the
    // first store object being alive.
    EXPECT_EQ(Get(before, "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{1}));
}

TEST_F(SaveStoreTest, WritersSurviveMovingTheStore) {
    SaveStore store = OpenStore(File());
    // Created from the store object that is moved away on the next line, so the writer must not
    // rely on that object's address when it commits.
    SaveWriter writer = store.Write("Player");
    SaveStore moved = std::move(store);
    writer.SetInt32("UserGameData.Level", 4);
    ASSERT_TRUE(writer.Commit().Ok());
    EXPECT_EQ(Get(moved.Read("Player"), "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{4}));
}

TEST_F(SaveStoreTest, CheckpointFoldsCommitsIntoTheMainFileAndCloseRemovesTheWal) {
    // SQLite keeps the write-ahead log beside the database, under the same name with "-wal" added.
    const std::filesystem::path wal = File().string() + "-wal";
    const std::filesystem::path copy = m_Dir / "copy.db";
    {
        SaveStore store = OpenStore(File());
        SaveWriter writer = store.Write("Player");
        writer.SetInt32("UserGameData.Level", 3);
        ASSERT_TRUE(writer.Commit().Ok());
        EXPECT_TRUE(std::filesystem::exists(wal)) << "commits go to the WAL";
        ASSERT_TRUE(store.Checkpoint().Ok());
        // Copies the main file alone while the store is still open. Without the checkpoint the
        // commit could still be only in the WAL, and the copy would lack it.
        std::filesystem::copy_file(File(), copy);
    }
    // SQLite does this when the last connection to a database closes, which is the end of the
    // scope above.
    EXPECT_FALSE(std::filesystem::exists(wal)) << "closing the store checkpoints and removes the WAL";
    SaveStore fromMainFileOnly = OpenStore(copy);
    EXPECT_EQ(Get(fromMainFileOnly.Read("Player"), "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{3}));
}

TEST_F(SaveStoreTest, ATamperedValueReadsAsMissingWithOneWarningAndCostsNothingElse) {
    {
        SaveStore store = OpenStore(File());
        SaveWriter first = store.Write("Player");
        first.SetInt32("UserGameData.Level", 2);
        ASSERT_TRUE(first.Commit().Ok());
        SaveWriter battery = store.Write("Battery");
        battery.SetInt32("UserBatteryGameData.Level", 4);
        ASSERT_TRUE(battery.Commit().Ok());
    }
    ExecRaw(File(), "PRAGMA ignore_check_constraints = ON; "
                    "INSERT INTO entries VALUES ('Player', 'UserGameData.Power', 0, 'lots')");

    test::LogCapture log;
    SaveStore store = OpenStore(File()); // a save with a bad cell is still our save
    EXPECT_TRUE(AsideFiles().empty()) << "nothing moved aside";
    // Reads the root twice, so a warning given on each read would appear twice in the log.
    for (int read = 0; read < 2; ++read) {
        const SaveReader player = store.Read("Player");
        EXPECT_EQ(Get(player, "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{2}));
        EXPECT_FALSE(player.Exists("UserGameData.Power")) << "the bad value reads as missing";
    }
    // The bad row belongs to Player; the other root must read as if nothing had happened.
    EXPECT_EQ(Get(store.Read("Battery"), "UserBatteryGameData.Level", SaveKind::Int32), SaveValue(int32_t{4}));
    const std::string logged = log.Text();
    const std::string warning = "root 'Player' key 'UserGameData.Power' holds a value that does not match its kind";
    EXPECT_NE(logged.find(warning), std::string::npos) << logged;
    EXPECT_EQ(logged.find(warning), logged.rfind(warning)) << "warned once";

    // The writer starts with the values that could be read, so Level is carried over without being
    // set, and the commit puts a good Power in place of the bad row.
    SaveWriter second = store.Write("Player");
    second.SetInt64("UserGameData.Power", 5);
    ASSERT_TRUE(second.Commit().Ok()) << "the root is rewritten without the bad cell";
    EXPECT_EQ(Get(store.Read("Player"), "UserGameData.Power", SaveKind::Int64), SaveValue(int64_t{5}));
    EXPECT_EQ(Get(store.Read("Player"), "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{2}));
}

// A name for the failure trace and a function that puts the unacceptable file at the given path.
struct ForeignFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The number of keys and the length of the values set the size of the file. The store is closed on
// return, so callers can change the file directly afterwards.
void MakeSave(const std::filesystem::path& file, int keys, size_t valueLength) {
    SaveStore store = OpenStore(file);
    SaveWriter writer = store.Write("Player");
    for (int i = 0; i < keys; ++i)
        writer.SetString(fmt::format("Key{}", i), std::string(valueLength, static_cast<char>('a' + i % 26)));
    if (!writer.Commit().Ok())
        throw std::runtime_error("cannot make the save");
}

TEST_F(SaveStoreTest, FileThatIsNotASaveIsMovedAsideAndAFreshSaveStarts) {
    const ForeignFileCase cases[] = {
        {"random bytes",
         [](const std::filesystem::path& file) {
             // The fixed seed gives the same bytes in every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes)
                 byte = static_cast<char>(random());
             WriteFile(file, bytes);
         }},
        {"short text", [](const std::filesystem::path& file) { WriteFile(file, "level=3\n"); }},
        {"SQLite database of another program",
         [](const std::filesystem::path& file) {
             ExecRaw(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
         }},
        {"save of a newer schema version",
         [](const std::filesystem::path& file) {
             MakeSave(file, 1, 1);
             // Only the version number changes; the tables and rows remain those of a good save.
             ExecRaw(file, "PRAGMA user_version = 2");
         }},
        {"save with changed tables",
         [](const std::filesystem::path& file) {
             MakeSave(file, 1, 1);
             // The rows stay readable and only an index is added, so this file can be told apart
             // by its schema alone.
             ExecRaw(file, "CREATE INDEX by_kind ON entries(kind)");
         }},
        {"damaged save",
         [](const std::filesystem::path& file) {
             // 300 values of 100 characters are at least 30000 bytes, more than seven pages of
             // 4096, so there is a page in the middle to overwrite.
             MakeSave(file, 300, 100);
             std::string bytes = ReadFile(file);
             constexpr size_t kPage = 4096;
             if (bytes.size() < 4 * kPage)
                 throw std::runtime_error("save too small to damage");
             // Fills bytes 8192 to 12287, the third page. The file header in the first page stays
             // intact, so the file still looks like a SQLite database when it is opened.
             std::fill(bytes.begin() + 2 * kPage, bytes.begin() + 3 * kPage, '\xA5');
             WriteFile(file, bytes);
         }},
        // Sound page by page, so quick_check passes it, but a commit into it was never found again.
        {"save whose key tree is out of order (found by fuzzing)",
         [](const std::filesystem::path& file) {
             std::filesystem::copy_file(std::filesystem::path(HH_TEST_SOURCES) /
                                            "../fuzz/regressions/SaveFuzz/tree-out-of-order-accepts-a-lost-commit.db",
                                        file, std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const ForeignFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one fixture, so the folder is emptied each time; otherwise aside files of
        // earlier cases would spoil the count of one below.
        std::filesystem::remove_all(m_Dir.Path());
        std::filesystem::create_directories(m_Dir.Path());
        c.make(File());
        // Read before the store opens, since opening is what moves the file away.
        const std::string original = ReadFile(File());
        // The counter is not reset between cases, so only its growth says anything about this one.
        const int errorsBefore = Log::ErrorCount();

        SaveStore store = OpenStore(File());
        EXPECT_GT(Log::ErrorCount(), errorsBefore) << "moving a file aside is logged as an error";
        const std::vector<std::filesystem::path> aside = AsideFiles();
        // Stops the test if the count is wrong, because front() on an empty vector below would be
        // undefined.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside.front()), original) << "the aside file keeps the original bytes";
        EXPECT_FALSE(store.Read("Player").RootExists()) << "the fresh save starts empty";

        SaveWriter writer = store.Write("Player");
        writer.SetInt32("UserGameData.Level", 6);
        ASSERT_TRUE(writer.Commit().Ok());
        // Opens the fresh save a second time; had it been rejected as foreign, the count below
        // would be 2.
        store = OpenStore(File());
        EXPECT_EQ(Get(store.Read("Player"), "UserGameData.Level", SaveKind::Int32), SaveValue(int32_t{6}));
        EXPECT_EQ(AsideFiles().size(), 1u) << "the fresh save is accepted on reopen";
    }
}

TEST_F(SaveStoreTest, ForeignWalMovesAsideWithItsDatabase) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // Closing the last connection normally folds the WAL into the database and deletes it.
        // This switch leaves the WAL on disk, which is the situation the test needs.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; CREATE TABLE notes(text TEXT); "
                               "INSERT INTO notes VALUES ('only in the WAL')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::filesystem::path foreignWal = File().string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(foreignWal));
    // Both files are read before opening, because the fresh save may then use the same two names.
    const std::string originalMain = ReadFile(File());
    const std::string originalWal = ReadFile(foreignWal);

    SaveStore store = OpenStore(File());
    const std::vector<std::filesystem::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside.front()), originalMain);
    // SQLite finds a WAL by the database's name, so it has to take the new name too; left behind,
    // it would be lost to its own database and lie beside the fresh save.
    EXPECT_EQ(ReadFile(aside.front().string() + "-wal"), originalWal);
    // A commit shows that the fresh save works in the place where the foreign WAL had been.
    SaveWriter writer = store.Write("Player");
    writer.SetInt32("UserGameData.Level", 1);
    EXPECT_TRUE(writer.Commit().Ok());
}

TEST_F(SaveStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierAsideFile) {
    WriteFile(File(), "first bad file");
    // The returned store is a temporary and closes at the end of this statement, so the file can
    // be overwritten by the next one.
    OpenStore(File());
    WriteFile(File(), "second bad file");
    OpenStore(File());

    std::vector<std::string> contents;
    for (const std::filesystem::path& aside : AsideFiles())
        contents.push_back(ReadFile(aside));
    // The order of the names depends on the times in them, so the contents are sorted to compare
    // them without regard to which was moved first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SaveStoreTest, AsideNamesCarryUtcTimeAndACounterWhenTaken) {
    using namespace std::chrono;
    // A fixed moment counted in UTC: 2 January 2024, 03:04:05, which must appear as
    // 20240102T030405Z whatever the time zone of the machine.
    const system_clock::time_point when = sys_days{2024y / 1 / 2} + 3h + 4min + 5s;
    // The same moment is used three times, so the plain name is taken after the first move and the
    // counter goes on with -2 and then -3.
    for (const char* expected : {"save.db.corrupt-20240102T030405Z", "save.db.corrupt-20240102T030405Z-2",
                                 "save.db.corrupt-20240102T030405Z-3"}) {
        // Each file contains the name it should end up with, so one round's file taking the place
        // of another's would be seen in the contents.
        WriteFile(File(), expected);
        // The side file goes along under the same new name, counter included: the second one
        // becomes "save.db.corrupt-20240102T030405Z-2-shm".
        WriteFile(File().string() + "-shm", expected);
        Result<std::filesystem::path> aside = MoveDatabaseAside(File(), when);
        ASSERT_TRUE(aside.Ok()) << aside.ErrorMessage();
        EXPECT_EQ(aside->filename(), expected);
        EXPECT_EQ(ReadFile(*aside), expected);
        EXPECT_EQ(ReadFile(aside->string() + "-shm"), expected);
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_FALSE(std::filesystem::exists(File().string() + "-shm"));
    }
}

TEST_F(SaveStoreTest, LockedSaveIsReportedAndLeftInPlace) {
    MakeSave(File(), 1, 1);
    sqlite3* holder = nullptr;
    sqlite3_open(File().c_str(), &holder);
    // The open exclusive transaction keeps other connections out of the save for as long as the
    // holder has it.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);

    const Result<SaveStore> store = SaveStore::Open(File());
    // The lock is released before the assertions, since a failing ASSERT leaves the test at once
    // and would skip the closing.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_FALSE(store.Ok());
    EXPECT_NE(store.ErrorMessage().find(File().string()), std::string::npos) << store.ErrorMessage();
    // Failing to get at a file says nothing about its contents, so being locked must not be
    // treated like being damaged.
    EXPECT_TRUE(AsideFiles().empty()) << "a healthy save held by someone else must stay where it is";
}

TEST_F(SaveStoreTest, UnopenablePathIsAnErrorNamingTheFile) {
    // SQLite creates a missing database file but not a missing folder, so this path cannot be
    // opened. There is also nothing to move aside, and the caller gets an error.
    const std::filesystem::path file = m_Dir / "no-such-folder" / "save.db";
    const Result<SaveStore> store = SaveStore::Open(file);
    ASSERT_FALSE(store.Ok());
    EXPECT_NE(store.ErrorMessage().find(file.string()), std::string::npos) << store.ErrorMessage();
}

} // namespace
} // namespace hh
