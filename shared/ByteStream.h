#pragma once
// A positioned byte buffer: every file of the system is read whole into one,
// parsed with bounds-checked reads, and built in one before it is written out.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qx {

// Reading past the end of the data: the stream's read error of the file formats.
class StreamReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TByteStream {
public:
    TByteStream() = default;
    explicit TByteStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    TByteStream(const void* bytes, size_t size)
        : data_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size) {}

    size_t Size() const { return data_.size(); }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    // Seeking beyond the end is allowed; a later write fills the gap with zeros.
    void Seek(size_t pos) { pos_ = pos; }

    // Throws StreamReadError when fewer than size bytes remain; nothing is consumed then.
    void Read(void* out, size_t size);
    void Skip(size_t size);
    void Write(const void* in, size_t size);

    const std::vector<uint8_t>& Bytes() const { return data_; }
    std::vector<uint8_t>& Bytes() { return data_; }
    uint8_t* Data() { return data_.data(); }
    const uint8_t* Data() const { return data_.data(); }
    void Clear() {
        data_.clear();
        pos_ = 0;
    }

private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};

} // namespace qx
