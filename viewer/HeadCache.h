#pragma once
// The heads and list figures of the protocols listed before, kept in an SQLite file in the
// user's cache folder: a file whose name, size, times and inode are unchanged is served
// from there and not opened. The cache is a copy, never a source: a row that fails its
// check is read again from its protocol, and without a usable cache every file is read as
// if there were none. It deletes only its own damage: a cache that another process holds
// (busy, locked) is left alone for this listing; only a file that fails SQLite's checks or
// holds another schema is replaced, and then only that file and its write-ahead log.

#include "shared/FileUtil.h"
#include "viewer/ListFigureReader.h"
#include "viewer/ProtocolList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace qx {

class THeadCache {
  public:
    // dbPath: UTF-8 file-system path; the folder is made when missing.
    explicit THeadCache(std::string dbPath);
    ~THeadCache();
    THeadCache(const THeadCache&) = delete;
    THeadCache& operator=(const THeadCache&) = delete;

    // $XDG_CACHE_HOME (else ~/.cache) + "/quorix/protocol-heads.sqlite"; empty without HOME.
    static std::string DefaultPath();

    // Calls visit(path, protocol) for every readable protocol among the files of the folder
    // (ending with "/"), in the files' order; afterwards the cache holds exactly those of
    // the folder. A file not served from the cache is opened for its head only; the files
    // visited without their figures are returned, and their rows are written once their
    // figures are stored. Never throws for the cache's sake.
    std::vector<TListedFile> ReadHeads(const std::string& folder, const std::vector<TListedFile>& files,
                                       const std::function<void(const std::string& path, const TListedProtocol& protocol)>& visit);
    // Keeps the heads and figures read from the files of the folder.
    void StoreFigures(const std::string& folder, const std::vector<TFiguresRead>& read);

    bool Usable() const { return db_ != nullptr; }
    // Of the last ReadHeads: heads served from the cache, and files opened.
    size_t Served() const { return served_; }
    size_t Opened() const { return opened_; }

  private:
    enum class TOpen { Ok, Held, Damaged };
    TOpen Open();
    void Close();
    // Replaces a damaged or foreign cache file by an empty cache.
    void Rebuild();
    // Deletes the rows of the names gone and puts the rows given, in one transaction.
    void Write(const std::string& folder, const std::vector<std::string>& gone, const std::vector<TFiguresRead>& rows);

    std::string path_;
    sqlite3* db_ = nullptr;
    size_t served_ = 0;
    size_t opened_ = 0;
};

} // namespace qx
