#include "shared/FileUtil.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HeadCache.h"
#include "viewer/ListFigureReader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <functional>
#include <map>

using namespace qx;

namespace {

class HeadCacheTest : public testing::Test {
public:
    void SetUp() override {
        folder = qxtest::MakeTempDir("heads");
        db = qxtest::MakeTempDir("cache") + "heads.sqlite";
        for (const char* name : {"a.qxp", "b.qxp", "c.qxp"}) qxtest::SaveProtocol(folder, name, {"", name});
        qxtest::WriteBytes(folder + "bad.qxp", {1, 0, 0, 0}); // never listed, never cached
    }

    // User name by path, as the listing sees the folder now; the figures wanted are read
    // and stored afterwards, as the viewer does.
    std::map<std::string, std::string> List(THeadCache& cache) {
        std::map<std::string, std::string> users;
        TListFigureReader reader;
        reader.Start(folder,
                     cache.ReadHeads(folder, ListFilesStamped(folder + "*.qxp"),
                                     [&](const std::string& path, const TListedProtocol& p) { users[path] = p.Head.UserName; }),
                     nullptr);
        reader.Wait();
        cache.StoreFigures(folder, reader.Take());
        return users;
    }

    void Sql(const char* statement) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        sqlite3_close(handle);
    }

    std::string folder, db;
};

} // namespace

TEST_F(HeadCacheTest, UnchangedServedChangedDeletedAndRenamedRead) {
    const std::map<std::string, std::string> all = {
        {folder + "a.qxp", "a.qxp"}, {folder + "b.qxp", "b.qxp"}, {folder + "c.qxp", "c.qxp"}};
    {
        THeadCache cache(db);
        ASSERT_TRUE(cache.Usable());
        EXPECT_EQ(List(cache), all);
        EXPECT_EQ(cache.Opened(), 4u);
        EXPECT_EQ(cache.Served(), 0u);
    }
    THeadCache cache(db); // as the next start of the program finds it
    EXPECT_EQ(List(cache), all);
    EXPECT_EQ(cache.Served(), 3u);
    EXPECT_EQ(cache.Opened(), 1u); // the unreadable one, every time

    qxtest::SaveProtocol(folder, "b.qxp", {"", "b2"});                                    // changed
    ASSERT_EQ(std::remove((folder + "c.qxp").c_str()), 0);                                // deleted
    ASSERT_EQ(std::rename((folder + "a.qxp").c_str(), (folder + "z.qxp").c_str()), 0);    // renamed
    const std::map<std::string, std::string> after = {{folder + "b.qxp", "b2"}, {folder + "z.qxp", "a.qxp"}};
    EXPECT_EQ(List(cache), after);
    EXPECT_EQ(cache.Served(), 0u);
    EXPECT_EQ(cache.Opened(), 3u);
    EXPECT_EQ(List(cache), after);
    EXPECT_EQ(cache.Served(), 2u);

    // A file back under an old name with the old contents is read, not taken from a stale row.
    qxtest::SaveProtocol(folder, "c.qxp", {"", "c-again"});
    EXPECT_EQ(List(cache)[folder + "c.qxp"], "c-again");
}

TEST_F(HeadCacheTest, DamagedForeignOrAlteredCacheIsNeverBelieved) {
    const struct {
        const char* what;
        std::function<void(HeadCacheTest&)> spoil;
    } cases[] = {
        {"garbage", [](HeadCacheTest& t) { qxtest::WriteBytes(t.db, std::vector<uint8_t>(5000, 0x5A)); }},
        {"cut", [](HeadCacheTest& t) {
             std::vector<uint8_t> bytes = qxtest::ReadBytes(t.db);
             bytes.resize(bytes.size() / 2);
             qxtest::WriteBytes(t.db, bytes);
         }},
        {"foreign", [](HeadCacheTest& t) {
             std::remove(t.db.c_str());
             t.Sql("CREATE TABLE heads (name TEXT, user TEXT); INSERT INTO heads VALUES ('a.qxp', 'intruder');");
         }},
        {"altered row", [](HeadCacheTest& t) { t.Sql("UPDATE heads SET user = 'intruder'"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(db.c_str());
        {
            THeadCache cache(db);
            List(cache);
            // The write-ahead log folded in, so the damage hits the rows themselves.
            sqlite3* handle = nullptr;
            sqlite3_open(db.c_str(), &handle);
            sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            sqlite3_close(handle);
        }
        for (const char* suffix : {"-wal", "-shm"}) std::remove((db + suffix).c_str());
        c.spoil(*this);
        THeadCache cache(db);
        const auto users = List(cache);
        ASSERT_EQ(users.size(), 3u);
        for (const auto& [path, user] : users) EXPECT_EQ(path, folder + user);
        EXPECT_EQ(cache.Served(), 0u);
        // Rebuilt: the next listing is served from it again.
        EXPECT_EQ(List(cache).size(), 3u);
        EXPECT_EQ(cache.Served(), 3u);
    }
}

TEST_F(HeadCacheTest, WithoutAUsableCacheEveryFileIsRead) {
    // A cache path below a file cannot be made.
    const std::string blocker = qxtest::MakeTempDir("blocker") + "file";
    qxtest::WriteBytes(blocker, {1});
    THeadCache blocked(blocker + "/heads.sqlite");
    EXPECT_FALSE(blocked.Usable());
    EXPECT_EQ(List(blocked).size(), 3u);
    EXPECT_EQ(List(blocked).size(), 3u);
    EXPECT_EQ(blocked.Opened(), 4u);
}

TEST_F(HeadCacheTest, CacheHeldByAnotherProcessIsListedAroundAndKept) {
    {
        THeadCache cache(db);
        List(cache);
    }
    const struct {
        const char* what;
        const char* hold; // the holder's statements; it keeps its lock until it ends them
        const char* leftBeside; // a file of the holder's that must survive
    } cases[] = {
        // A committed write in its log, which it keeps locked, and one under way.
        {"exclusive locking mode",
         "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE a (x); BEGIN; INSERT INTO a VALUES (1);", "-wal"},
        {"rollback journal", "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; CREATE TABLE b (x);", "-journal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, c.hold, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder);
        ASSERT_TRUE(FileExists(db + c.leftBeside));
        {
            THeadCache cache(db);
            EXPECT_EQ(List(cache).size(), 3u); // from the files
            EXPECT_EQ(cache.Served(), 0u);
            EXPECT_EQ(List(cache).size(), 3u); // still held: again from the files
        }
        // Nothing of the holder's was touched: its transaction ends as it would have.
        EXPECT_TRUE(FileExists(db));
        EXPECT_TRUE(FileExists(db + c.leftBeside));
        EXPECT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder);
        sqlite3_close(holder);
        // The rows the first listing wrote are still there.
        THeadCache cache(db);
        EXPECT_EQ(List(cache).size(), 3u);
        EXPECT_EQ(cache.Served(), 3u);
    }
}

TEST_F(HeadCacheTest, ProtocolRewrittenInPlaceWithItsOldTimeIsReadAgain) {
    THeadCache cache(db);
    List(cache);
    const std::string path = folder + "a.qxp";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Same length of name, so the same size; same inode, and the old modification time.
    const std::string other = qxtest::MakeTempDir("other");
    qxtest::SaveProtocol(other, "a.qxp", {"", "A.QXP"});
    const std::vector<uint8_t> bytes = qxtest::ReadBytes(other + "a.qxp");
    ASSERT_EQ(static_cast<off_t>(bytes.size()), before.st_size);
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // a change time of its own
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_EQ(List(cache)[path], "A.QXP");
    EXPECT_EQ(cache.Served(), 2u);
}

TEST_F(HeadCacheTest, FiguresAreReadAfterTheListingAndThenServedFromTheCache) {
    // One right click of two in one ended stage, broken off.
    TQuorixProtocol p = qxtest::MakeProtocol({"G", "figures"});
    p.Results.SetBool("Cancelled", true);
    const std::string path = folder + "f.qxp";
    ASSERT_TRUE(p.SaveToFile(path).Ok);
    TListedProtocol fromFile;
    ASSERT_TRUE(ReadListedProtocol(path, fromFile));
    EXPECT_EQ(fromFile.CorrectPercent, 50);
    EXPECT_TRUE(fromFile.Cancelled);
    EXPECT_EQ(fromFile.Stages, 1);

    std::map<std::string, TListedProtocol> seen;
    const auto list = [&](THeadCache& cache) {
        seen.clear();
        return cache.ReadHeads(folder, ListFilesStamped(folder + "*.qxp"), [&](const std::string& at, const TListedProtocol& l) { seen[at] = l; });
    };
    {
        // The first listing opens heads only and names every listed file as wanting its figures.
        THeadCache cache(db);
        const std::vector<TListedFile> wanting = list(cache);
        ASSERT_EQ(wanting.size(), 4u);
        EXPECT_FALSE(seen[path].FiguresKnown);
        EXPECT_EQ(seen[path].Head.UserName, "figures");
        // Read aside; a file changed since the listing is left out, as it may not be what its row shows.
        qxtest::SaveProtocol(folder, "c.qxp", {"", "changed"});
        TListFigureReader reader;
        reader.Start(folder, wanting, nullptr);
        reader.Wait();
        EXPECT_FALSE(reader.Finished()); // read, not yet taken
        const std::vector<TFiguresRead> read = reader.Take();
        EXPECT_TRUE(reader.Finished());
        std::map<std::string, TListedProtocol> byName;
        for (const TFiguresRead& r : read) byName[r.File.Name] = r.Listed;
        EXPECT_EQ(byName.size(), 3u);
        EXPECT_EQ(byName.count("c.qxp"), 0u);
        ASSERT_EQ(byName.count("f.qxp"), 1u);
        EXPECT_TRUE(byName["f.qxp"].FiguresKnown);
        EXPECT_EQ(byName["f.qxp"].CorrectPercent, fromFile.CorrectPercent);
        cache.StoreFigures(folder, read);
    }
    // The next start serves heads and figures without opening a file, but the changed one.
    THeadCache cache(db);
    const std::vector<TListedFile> wanting = list(cache);
    ASSERT_EQ(wanting.size(), 1u);
    EXPECT_EQ(wanting[0].Name, "c.qxp");
    EXPECT_EQ(cache.Served(), 3u);
    EXPECT_EQ(cache.Opened(), 2u); // the changed one and the unreadable one
    const TListedProtocol& listed = seen[path];
    EXPECT_TRUE(listed.FiguresKnown);
    EXPECT_EQ(listed.Head.UserName, "figures");
    EXPECT_EQ(listed.CorrectPercent, fromFile.CorrectPercent);
    EXPECT_EQ(listed.Cancelled, fromFile.Cancelled);
    EXPECT_EQ(listed.Stages, fromFile.Stages);
}
