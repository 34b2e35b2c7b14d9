#pragma once
// The figures of the list (result, status, stages) need each protocol read whole, which
// costs many times its head; they are read here, on threads of their own, after the list
// is shown, and handed over as they come.

#include "shared/FileUtil.h"
#include "viewer/ProtocolList.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qx {

struct TFiguresRead {
    TListedFile File;
    TListedProtocol Listed; // head and figures, from the file as it was listed
};

class TListFigureReader {
  public:
    TListFigureReader() = default;
    ~TListFigureReader();
    TListFigureReader(const TListFigureReader&) = delete;
    TListFigureReader& operator=(const TListFigureReader&) = delete;

    // Reads the files of the folder (ending with "/"), stopping a reading under way first.
    // arrived is called on a reading thread when figures wait to be taken and none waited
    // before, and once when the last file is read; a file changed since it was listed, or
    // no longer loading, is left out.
    void Start(std::string folder, std::vector<TListedFile> files, std::function<void()> arrived);
    // Ends the reading under way; what was read stays to be taken.
    void Stop();
    // Waits until every file is read.
    void Wait();
    // The figures read since the last call.
    std::vector<TFiguresRead> Take();
    // No reading under way and nothing left to take.
    bool Finished();
    const std::string& Folder() const { return folder_; }

  private:
    void Join();

    std::string folder_;
    std::vector<TListedFile> files_;
    std::function<void()> arrived_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<TFiguresRead> ready_;
    size_t running_ = 0;
};

} // namespace qx
