#include "viewer/HeadCache.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

namespace qx {

namespace {

// "QXHC": tells our cache from any other SQLite file that happens to lie at the path.
constexpr int ApplicationId = 0x51584843;
constexpr int SchemaVersion = 1;

const char* const Schema = "CREATE TABLE heads ("
                           " folder BLOB NOT NULL, name BLOB NOT NULL,"
                           " size INTEGER NOT NULL, mtime INTEGER NOT NULL, inode INTEGER NOT NULL,"
                           " category BLOB NOT NULL, scenario BLOB NOT NULL, user BLOB NOT NULL, grp BLOB NOT NULL,"
                           " start REAL NOT NULL, finish REAL NOT NULL, checksum INTEGER NOT NULL,"
                           " PRIMARY KEY (folder, name)) WITHOUT ROWID;";

// FNV-1a over every field of a row, so a row changed behind our back is not believed.
class TChecksum {
  public:
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ULL;
        h_ = (h_ ^ 0xFF) * 1099511628211ULL; // field end, so "ab"+"c" differs from "a"+"bc"
    }
    void Add(const std::string& s) { Add(s.data(), s.size()); }
    template <typename T> void AddValue(T v) { Add(&v, sizeof v); }
    int64_t Value() const { return static_cast<int64_t>(h_ & 0x7FFFFFFFFFFFFFFFULL); }

  private:
    uint64_t h_ = 14695981039346656037ULL;
};

int64_t RowChecksum(const std::string& folder, const std::string& name, const TFileStamp& s, const TProtocolHeader& h) {
    TChecksum c;
    c.Add(folder);
    c.Add(name);
    c.AddValue(s.Size);
    c.AddValue(s.ModifiedNs);
    c.AddValue(static_cast<int64_t>(s.Inode));
    c.Add(h.ScenarioCategory);
    c.Add(h.ScenarioName);
    c.Add(h.UserName);
    c.Add(h.GroupName);
    c.AddValue(h.StartTime);
    c.AddValue(h.FinishTime);
    return c.Value();
}

class TStatement {
  public:
    TStatement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) == SQLITE_OK; }
    ~TStatement() { sqlite3_finalize(st_); }
    bool Ok() const { return ok_; }
    sqlite3_stmt* operator*() const { return st_; }
    void Blob(int i, const std::string& s) {
        sqlite3_bind_blob(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    std::string ColumnText(int i) const {
        const void* p = sqlite3_column_blob(st_, i);
        const int n = sqlite3_column_bytes(st_, i);
        return p && n > 0 ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

  private:
    sqlite3_stmt* st_ = nullptr;
    bool ok_ = false;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int PragmaInt(sqlite3* db, const char* sql, bool& ok) {
    TStatement st(db, sql);
    if (!st.Ok() || sqlite3_step(*st) != SQLITE_ROW) {
        ok = false;
        return 0;
    }
    return sqlite3_column_int(*st, 0);
}

struct TCachedHead {
    TFileStamp Stamp;
    TProtocolHeader Head;
    bool Seen = false;
};

} // namespace

std::string THeadCache::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.cache";
    else return {};
    return base + "/quorix/protocol-heads.sqlite";
}

THeadCache::THeadCache(std::string dbPath) : path_(std::move(dbPath)) {
    if (path_.empty()) return;
    if (!Open()) Reset();
}

void THeadCache::Reset() {
    // Damaged, foreign or of another version: start afresh.
    Close();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ec);
    if (!Open()) Close();
}

THeadCache::~THeadCache() {
    Close();
}

void THeadCache::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool THeadCache::Open() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // Another viewer of the same user may be writing; wait a little rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    bool ok = true;
    const int id = PragmaInt(db_, "PRAGMA application_id", ok);
    const int version = PragmaInt(db_, "PRAGMA user_version", ok);
    const int tables = PragmaInt(db_, "SELECT count(*) FROM sqlite_master", ok);
    if (!ok) return false;
    if (id == 0 && version == 0 && tables == 0) {
        const std::string create = std::string("BEGIN;") + Schema + "PRAGMA application_id=" +
                                   std::to_string(ApplicationId) + ";PRAGMA user_version=" +
                                   std::to_string(SchemaVersion) + ";COMMIT;";
        if (!Exec(db_, create.c_str())) return false;
    } else if (id != ApplicationId || version != SchemaVersion) {
        return false;
    }
    // A lost cache costs one slow listing; its writes need not wait for the disk.
    Exec(db_, "PRAGMA journal_mode=WAL");
    Exec(db_, "PRAGMA synchronous=NORMAL");
    return true;
}

void THeadCache::ReadHeads(const std::string& folder, const std::vector<TListedFile>& files,
                           const std::function<void(const std::string&, const TProtocolHeader&)>& visit) {
    served_ = opened_ = 0;
    std::unordered_map<std::string, TCachedHead> cached;
    bool readOk = db_ != nullptr;
    if (readOk) {
        TStatement st(db_, "SELECT name, size, mtime, inode, category, scenario, user, grp, start, finish, checksum "
                           "FROM heads WHERE folder = ?");
        readOk = st.Ok();
        if (readOk) {
            st.Blob(1, folder);
            int rc;
            while ((rc = sqlite3_step(*st)) == SQLITE_ROW) {
                TCachedHead c;
                const std::string name = st.ColumnText(0);
                c.Stamp = {sqlite3_column_int64(*st, 1), sqlite3_column_int64(*st, 2),
                           static_cast<uint64_t>(sqlite3_column_int64(*st, 3))};
                c.Head = {st.ColumnText(4), st.ColumnText(5), st.ColumnText(6), st.ColumnText(7),
                          sqlite3_column_double(*st, 8), sqlite3_column_double(*st, 9)};
                // A row that fails its check is left out: its file is read again and the row replaced.
                if (sqlite3_column_int64(*st, 10) == RowChecksum(folder, name, c.Stamp, c.Head))
                    cached.emplace(name, std::move(c));
            }
            readOk = rc == SQLITE_DONE;
        }
        if (!readOk) {
            // Damaged: nothing that came out of it is used, and it is built anew.
            cached.clear();
            Reset();
        }
    }

    struct TChange {
        const TListedFile* File;
        TProtocolHeader Head;
    };
    std::vector<TChange> changes;
    for (const TListedFile& file : files) {
        const std::string path = folder + file.Name;
        const auto it = cached.find(file.Name);
        if (it != cached.end() && it->second.Stamp == file.Stamp) {
            it->second.Seen = true;
            ++served_;
            visit(path, it->second.Head);
            continue;
        }
        ++opened_;
        TProtocolHeader head;
        if (!ReadProtocolHeader(path, head)) continue;
        visit(path, head);
        if (db_) changes.push_back({&file, std::move(head)});
    }

    size_t gone = 0;
    for (const auto& [name, c] : cached) gone += c.Seen ? 0 : 1;
    if (!db_ || (changes.empty() && gone == 0)) return;
    // The cache is a convenience: a write that fails leaves the listing as it was.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        if (sqlite3_errcode(db_) != SQLITE_BUSY) Reset();
        return;
    }
    bool ok = true;
    {
        TStatement del(db_, "DELETE FROM heads WHERE folder = ? AND name = ?");
        ok = del.Ok();
        for (const auto& [name, c] : cached) {
            if (!ok) break;
            if (c.Seen) continue;
            del.Blob(1, folder);
            del.Blob(2, name);
            ok = sqlite3_step(*del) == SQLITE_DONE;
            sqlite3_reset(*del);
        }
        TStatement put(db_, "INSERT OR REPLACE INTO heads VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        ok = ok && put.Ok();
        for (const TChange& ch : changes) {
            if (!ok) break;
            const TProtocolHeader& h = ch.Head;
            const TFileStamp& s = ch.File->Stamp;
            put.Blob(1, folder);
            put.Blob(2, ch.File->Name);
            sqlite3_bind_int64(*put, 3, s.Size);
            sqlite3_bind_int64(*put, 4, s.ModifiedNs);
            sqlite3_bind_int64(*put, 5, static_cast<int64_t>(s.Inode));
            put.Blob(6, h.ScenarioCategory);
            put.Blob(7, h.ScenarioName);
            put.Blob(8, h.UserName);
            put.Blob(9, h.GroupName);
            sqlite3_bind_double(*put, 10, h.StartTime);
            sqlite3_bind_double(*put, 11, h.FinishTime);
            sqlite3_bind_int64(*put, 12, RowChecksum(folder, ch.File->Name, s, h));
            ok = sqlite3_step(*put) == SQLITE_DONE;
            sqlite3_reset(*put);
        }
    }
    if (ok && Exec(db_, "COMMIT")) return;
    const int error = sqlite3_errcode(db_);
    Exec(db_, "ROLLBACK");
    // Another viewer holding the cache is no damage; anything else is.
    if (error != SQLITE_BUSY && error != SQLITE_LOCKED) Reset();
}

} // namespace qx
