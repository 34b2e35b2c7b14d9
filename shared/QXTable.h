#pragma once
// What the three table kinds share: a file name, a random-order flag, an ordered list of
// entries, and the record head (version, random-order byte, entry count).

#include "shared/ByteStream.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

template <typename Derived, typename EntryType> class TQXTable {
  public:
    // The path last written to; empty until then.
    const std::string& FileName() const { return fileName_; }
    bool RandomOrder() const { return randomOrder_ != 0; }
    void SetRandomOrder(bool value) { randomOrder_ = value ? 1 : 0; }
    // The random-order byte as stored: any value but 0 means on, and is written back as read.
    uint8_t RandomOrderByte() const { return randomOrder_; }
    void SetRandomOrderByte(uint8_t value) { randomOrder_ = value; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // FileName and RandomOrder stay.
    void Clear() { entries_.clear(); }
    // FileName is not copied.
    void CopyFrom(const Derived& other) {
        randomOrder_ = other.randomOrder_;
        entries_ = other.entries_;
    }
    void Add(const EntryType& entry) { entries_.push_back(entry); }

    // Writes the one record of a table file, replacing the file atomically.
    // Throws FileWriteError.
    bool SaveToFile(std::string_view path) {
        fileName_ = std::string(path);
        TByteStream s;
        static_cast<const Derived&>(*this).WriteToStream(s);
        WriteFileAtomic(path, s.Bytes());
        return true;
    }

  protected:
    // The random-order byte and the entry count after the version; a negative count
    // means no entries. Entries are then read one by one, so nothing is allocated for
    // entries whose bytes do not exist.
    int32_t ReadHead(TByteStream& s) {
        randomOrder_ = ReadStreamByte(s);
        return ReadStreamInt32(s);
    }
    void WriteHead(TByteStream& s, int32_t version) const {
        WriteStreamInt32(s, version);
        WriteStreamByte(s, randomOrder_);
        WriteStreamInt32(s, Count());
    }

    std::string fileName_;
    uint8_t randomOrder_ = 0;
    std::vector<EntryType> entries_;
};

} // namespace qx
