#pragma once
// The heads of the protocols listed before, kept in an SQLite file in the user's cache
// folder: a file whose name, size, time and inode are unchanged is served from there and
// not opened. The cache is a copy, never a source: a damaged or foreign file is replaced
// by an empty cache, a row that fails its check is read again from its protocol, and
// without a usable cache every file is read as if there were none.

#include "shared/FileUtil.h"
#include "shared/ProtocolHeader.h"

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

    // Calls visit(path, head) for every readable protocol among the files of the folder
    // (ending with "/"), in the files' order; afterwards the cache holds exactly those of
    // the folder. Never throws for the cache's sake.
    void ReadHeads(const std::string& folder, const std::vector<TListedFile>& files,
                   const std::function<void(const std::string& path, const TProtocolHeader& head)>& visit);

    bool Usable() const { return db_ != nullptr; }
    // Of the last ReadHeads: heads served from the cache, and files opened.
    size_t Served() const { return served_; }
    size_t Opened() const { return opened_; }

  private:
    bool Open();
    void Close();
    void Reset();

    std::string path_;
    sqlite3* db_ = nullptr;
    size_t served_ = 0;
    size_t opened_ = 0;
};

} // namespace qx
