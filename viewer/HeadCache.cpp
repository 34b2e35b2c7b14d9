#include "viewer/HeadCache.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

namespace qx {

namespace {

// "QXHC": tells our cache from any other SQLite file that happens to lie at the path.
constexpr int ApplicationId = 0x51584843;
constexpr int SchemaVersion = 2;

const char* const Schema = "CREATE TABLE heads ("
                           " folder BLOB NOT NULL, name BLOB NOT NULL,"
                           " size INTEGER NOT NULL, mtime INTEGER NOT NULL, inode INTEGER NOT NULL,"
                           " ctime INTEGER NOT NULL,"
                           " category BLOB NOT NULL, scenario BLOB NOT NULL, user BLOB NOT NULL, grp BLOB NOT NULL,"
                           " start REAL NOT NULL, finish REAL NOT NULL,"
                           " correct REAL NOT NULL, cancelled INTEGER NOT NULL, stages INTEGER NOT NULL,"
                           " figures INTEGER NOT NULL,"
                           " checksum INTEGER NOT NULL,"
                           " PRIMARY KEY (folder, name)) WITHOUT ROWID;";

// How long a listing waits for another viewer's write before it lists without the cache.
constexpr int BusyWaitMs = 300;

// Errors that mean the file itself is bad; anything else (busy, locked, out of memory,
// an input-output error) leaves the file as it is.
bool IsDamage(int error) {
    return error == SQLITE_CORRUPT || error == SQLITE_NOTADB;
}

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

int64_t RowChecksum(const std::string& folder, const std::string& name, const TFileStamp& s, const TListedProtocol& p) {
    const TProtocolHeader& h = p.Head;
    TChecksum c;
    c.Add(folder);
    c.Add(name);
    c.AddValue(s.Size);
    c.AddValue(s.ModifiedNs);
    c.AddValue(static_cast<int64_t>(s.Inode));
    c.AddValue(s.ChangedNs);
    c.Add(h.ScenarioCategory);
    c.Add(h.ScenarioName);
    c.Add(h.UserName);
    c.Add(h.GroupName);
    c.AddValue(h.StartTime);
    c.AddValue(h.FinishTime);
    c.AddValue(p.CorrectPercent);
    c.AddValue(static_cast<int64_t>(p.Cancelled));
    c.AddValue(static_cast<int64_t>(p.Stages));
    c.AddValue(static_cast<int64_t>(p.FiguresKnown));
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

// The error is left in error when the value cannot be read.
int PragmaInt(sqlite3* db, const char* sql, int& error) {
    TStatement st(db, sql);
    if (error != SQLITE_OK) return 0;
    if (!st.Ok() || sqlite3_step(*st) != SQLITE_ROW) {
        error = sqlite3_errcode(db);
        if (error == SQLITE_OK || error == SQLITE_DONE) error = SQLITE_ERROR;
        return 0;
    }
    return sqlite3_column_int(*st, 0);
}

struct TCachedHead {
    TFileStamp Stamp;
    TListedProtocol Listed;
    bool Seen = false;
};

// Reads the heads of the listed files of the folder on every core; the answers keep the files' order.
std::vector<std::optional<TProtocolHeader>> ReadHeadsOf(const std::string& folder,
                                                        const std::vector<const TListedFile*>& files) {
    std::vector<std::optional<TProtocolHeader>> out(files.size());
    const int dir = ::open(ToFsPath(folder.empty() ? std::string(".") : folder).c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return out;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();)
            if (TProtocolHeader h; ReadProtocolHeaderAt(dir, files[i]->Name, static_cast<uint64_t>(files[i]->Stamp.Size), h))
                out[i] = std::move(h);
    };
    const unsigned helpers = files.size() < 16 ? 0 : std::max(1u, std::thread::hardware_concurrency()) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    ::close(dir);
    return out;
}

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
    if (Open() == TOpen::Damaged) Rebuild();
}

void THeadCache::Rebuild() {
    // Only a file that SQLite itself found bad or foreign comes here, never one that is
    // merely held. A rollback journal beside it is left: it may be another program's.
    Close();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    if (Open() != TOpen::Ok) Close();
}

THeadCache::~THeadCache() {
    Close();
}

void THeadCache::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

THeadCache::TOpen THeadCache::Open() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const int error = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        Close();
        return IsDamage(error) ? TOpen::Damaged : TOpen::Held;
    }
    // Another viewer of the same user may be writing; wait a little rather than fail.
    sqlite3_busy_timeout(db_, BusyWaitMs);
    int error = SQLITE_OK;
    const int id = PragmaInt(db_, "PRAGMA application_id", error);
    const int version = PragmaInt(db_, "PRAGMA user_version", error);
    const int tables = PragmaInt(db_, "SELECT count(*) FROM sqlite_master", error);
    TOpen result = TOpen::Ok;
    if (error != SQLITE_OK) {
        result = IsDamage(error) ? TOpen::Damaged : TOpen::Held;
    } else if (id == 0 && version == 0 && tables == 0) {
        // WAL before anything is written, so this cache never leaves a rollback journal.
        Exec(db_, "PRAGMA journal_mode=WAL");
        const std::string create = std::string("BEGIN IMMEDIATE;") + Schema + "PRAGMA application_id=" +
                                   std::to_string(ApplicationId) + ";PRAGMA user_version=" +
                                   std::to_string(SchemaVersion) + ";COMMIT;";
        if (!Exec(db_, create.c_str())) {
            error = sqlite3_errcode(db_);
            Exec(db_, "ROLLBACK");
            result = IsDamage(error) ? TOpen::Damaged : TOpen::Held;
        }
    } else if (id != ApplicationId || version != SchemaVersion) {
        result = TOpen::Damaged;
    }
    if (result != TOpen::Ok) {
        Close();
        return result;
    }
    // A lost cache costs one slow listing; its writes need not wait for the disk.
    Exec(db_, "PRAGMA journal_mode=WAL");
    Exec(db_, "PRAGMA synchronous=NORMAL");
    return TOpen::Ok;
}

std::vector<TListedFile> THeadCache::ReadHeads(const std::string& folder, const std::vector<TListedFile>& files,
                                               const std::function<void(const std::string&, const TListedProtocol&)>& visit) {
    served_ = opened_ = 0;
    // A cache held by another process at the last listing may be free now.
    if (!db_ && !path_.empty() && Open() == TOpen::Damaged) Rebuild();
    std::unordered_map<std::string, TCachedHead> cached;
    if (db_) {
        TStatement st(db_, "SELECT name, size, mtime, inode, ctime, category, scenario, user, grp, start, finish,"
                           " correct, cancelled, stages, figures, checksum FROM heads WHERE folder = ?");
        int rc = st.Ok() ? SQLITE_OK : sqlite3_errcode(db_);
        if (st.Ok()) {
            st.Blob(1, folder);
            while ((rc = sqlite3_step(*st)) == SQLITE_ROW) {
                TCachedHead c;
                const std::string name = st.ColumnText(0);
                c.Stamp = {sqlite3_column_int64(*st, 1), sqlite3_column_int64(*st, 2),
                           static_cast<uint64_t>(sqlite3_column_int64(*st, 3)), sqlite3_column_int64(*st, 4)};
                c.Listed.Head = {st.ColumnText(5),
                                 st.ColumnText(6),
                                 st.ColumnText(7),
                                 st.ColumnText(8),
                                 sqlite3_column_double(*st, 9),
                                 sqlite3_column_double(*st, 10)};
                c.Listed.CorrectPercent = sqlite3_column_double(*st, 11);
                c.Listed.Cancelled = sqlite3_column_int64(*st, 12) != 0;
                c.Listed.Stages = static_cast<int>(sqlite3_column_int64(*st, 13));
                c.Listed.FiguresKnown = sqlite3_column_int64(*st, 14) != 0;
                // A row that fails its check is left out: its file is read again and the row replaced.
                if (sqlite3_column_int64(*st, 15) == RowChecksum(folder, name, c.Stamp, c.Listed))
                    cached.emplace(name, std::move(c));
            }
            if (rc != SQLITE_DONE) rc = sqlite3_errcode(db_);
        }
        if (rc != SQLITE_DONE) {
            // Nothing that came out of it is used; only a bad file is built anew.
            cached.clear();
            if (IsDamage(rc)) Rebuild();
            else Close();
        }
    }

    std::vector<TListedFile> withoutFigures;
    // Files not served from the cache are read a batch at a time on every core, and
    // visited in the files' order between batches, so the progress keeps moving.
    constexpr size_t Batch = 512;
    std::vector<const TListedFile*> pending;
    std::vector<std::string> paths;
    const auto flush = [&] {
        const std::vector<std::optional<TProtocolHeader>> read = ReadHeadsOf(folder, pending);
        for (size_t i = 0; i < read.size(); ++i) {
            if (!read[i]) continue;
            TListedProtocol listed;
            listed.Head = std::move(*read[i]);
            visit(paths[i], listed);
            withoutFigures.push_back(*pending[i]);
        }
        pending.clear();
        paths.clear();
    };
    for (const TListedFile& file : files) {
        const auto it = cached.find(file.Name);
        if (it != cached.end() && it->second.Stamp == file.Stamp) {
            it->second.Seen = true;
            ++served_;
            if (!pending.empty()) flush();
            visit(folder + file.Name, it->second.Listed);
            if (!it->second.Listed.FiguresKnown) withoutFigures.push_back(file);
            continue;
        }
        ++opened_;
        pending.push_back(&file);
        paths.push_back(folder + file.Name);
        if (pending.size() == Batch) flush();
    }
    if (!pending.empty()) flush();

    std::vector<std::string> gone;
    for (const auto& [name, c] : cached)
        if (!c.Seen) gone.push_back(name);
    Write(folder, gone, {});
    return withoutFigures;
}

void THeadCache::StoreFigures(const std::string& folder, const std::vector<TFiguresRead>& read) {
    Write(folder, {}, read);
}

void THeadCache::Write(const std::string& folder, const std::vector<std::string>& gone,
                       const std::vector<TFiguresRead>& rows) {
    if (!db_ || (rows.empty() && gone.empty())) return;
    // The cache is a convenience: a write that fails leaves the listing as it was.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        if (IsDamage(sqlite3_errcode(db_))) Rebuild();
        return;
    }
    bool ok = true;
    {
        TStatement del(db_, "DELETE FROM heads WHERE folder = ? AND name = ?");
        ok = del.Ok();
        for (const std::string& name : gone) {
            if (!ok) break;
            del.Blob(1, folder);
            del.Blob(2, name);
            ok = sqlite3_step(*del) == SQLITE_DONE;
            sqlite3_reset(*del);
        }
        TStatement put(db_, "INSERT OR REPLACE INTO heads VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        ok = ok && put.Ok();
        for (const TFiguresRead& row : rows) {
            if (!ok) break;
            const TProtocolHeader& h = row.Listed.Head;
            const TFileStamp& s = row.File.Stamp;
            put.Blob(1, folder);
            put.Blob(2, row.File.Name);
            sqlite3_bind_int64(*put, 3, s.Size);
            sqlite3_bind_int64(*put, 4, s.ModifiedNs);
            sqlite3_bind_int64(*put, 5, static_cast<int64_t>(s.Inode));
            sqlite3_bind_int64(*put, 6, s.ChangedNs);
            put.Blob(7, h.ScenarioCategory);
            put.Blob(8, h.ScenarioName);
            put.Blob(9, h.UserName);
            put.Blob(10, h.GroupName);
            sqlite3_bind_double(*put, 11, h.StartTime);
            sqlite3_bind_double(*put, 12, h.FinishTime);
            sqlite3_bind_double(*put, 13, row.Listed.CorrectPercent);
            sqlite3_bind_int64(*put, 14, row.Listed.Cancelled ? 1 : 0);
            sqlite3_bind_int64(*put, 15, row.Listed.Stages);
            sqlite3_bind_int64(*put, 16, row.Listed.FiguresKnown ? 1 : 0);
            sqlite3_bind_int64(*put, 17, RowChecksum(folder, row.File.Name, s, row.Listed));
            ok = sqlite3_step(*put) == SQLITE_DONE;
            sqlite3_reset(*put);
        }
    }
    if (ok && Exec(db_, "COMMIT")) return;
    const int error = sqlite3_errcode(db_);
    Exec(db_, "ROLLBACK");
    // Another viewer holding the cache is no damage.
    if (IsDamage(error)) Rebuild();
}

} // namespace qx
