#include "shared/FileUtil.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HeadCache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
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

    // User name by path, as the listing sees the folder now.
    std::map<std::string, std::string> List(THeadCache& cache) {
        std::map<std::string, std::string> users;
        cache.ReadHeads(folder, ListFilesStamped(folder + "*.qxp"),
                        [&](const std::string& path, const TProtocolHeader& h) { users[path] = h.UserName; });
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
