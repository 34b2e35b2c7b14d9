/*
 * Start hands the listed files to a pool of reading threads that share one atomic index, so no
 * file is claimed twice. Each thread reads a whole protocol, drops it if the file's stamp no
 * longer matches the listing, and appends the result to ready_ under mutex_, which Take drains.
 * arrived_ fires when ready_ goes from empty to non-empty, and once more from the last thread to
 * finish. Stop sets stop_ and joins, and Start calls it first, so threads of an old folder never
 * run beside new ones.
 */
#include "viewer/ListFigureReader.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace qx {

TListFigureReader::~TListFigureReader() {
    Stop();
}

void TListFigureReader::Start(std::string folder, std::vector<TListedFile> files, std::function<void()> arrived) {
    Stop();
    {
        const std::lock_guard lock(mutex_);
        ready_.clear();
    }
    folder_ = std::move(folder);
    files_ = std::move(files);
    arrived_ = std::move(arrived);
    next_ = 0;
    stop_ = false;
    if (files_.empty()) return;
    // One thread per core, capped by the file count: 8 cores and 3 files give 3 threads, and a
    // hardware_concurrency of 0 still gives 1.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), files_.size());
    running_ = threads;
    for (size_t t = 0; t < threads; ++t)
        threads_.emplace_back([this] {
            // Every core, but behind the window, so the list answers while its figures come in.
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
            // fetch_add claims the next index. stop_ is checked only before a claim, so a file
            // already being read is finished and kept.
            for (size_t i; !stop_ && (i = next_.fetch_add(1)) < files_.size();) {
                const TListedFile& file = files_[i];
                const std::string path = folder_ + file.Name;
                TFiguresRead read{file, {}};
                // A file changed since the listing may not be what its row shows.
                TFileStamp now;
                if (!ReadListedProtocol(path, read.Listed) || !ReadFileStamp(path, now) || !(now == file.Stamp))
                    continue;
                bool first = false;
                {
                    const std::lock_guard lock(mutex_);
                    first = ready_.empty();
                    ready_.push_back(std::move(read));
                }
                // arrived_ runs outside the lock, so it may call Take without deadlocking.
                if (first && arrived_) arrived_();
            }
            bool last = false;
            {
                const std::lock_guard lock(mutex_);
                // running_ is decremented under mutex_ so that Finished sees it consistent with
                // ready_.
                last = --running_ == 0;
            }
            // Once more at the end, so the taker learns that nothing more comes.
            if (last && !stop_ && arrived_) arrived_();
        });
}

void TListFigureReader::Join() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void TListFigureReader::Stop() {
    stop_ = true;
    Join();
}

void TListFigureReader::Wait() {
    Join();
}

std::vector<TFiguresRead> TListFigureReader::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(ready_, {});
}

bool TListFigureReader::Finished() {
    const std::lock_guard lock(mutex_);
    return running_ == 0 && ready_.empty();
}

} // namespace qx
