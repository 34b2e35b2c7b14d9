/*
 * Bounds-checked reads and growing writes over the buffer. Read and Skip throw before moving the
 * position; Write enlarges the vector to position plus size, zero-filling any gap left by a Seek
 * past the end.
 */
#include "shared/ByteStream.h"

#include <cstring>

namespace qx {

void TByteStream::Read(void* out, size_t size) {
    if (size > Remaining()) throw StreamReadError("stream read error: unexpected end of data");
    if (size) std::memcpy(out, data_.data() + pos_, size);
    pos_ += size;
}

void TByteStream::Skip(size_t size) {
    if (size > Remaining()) throw StreamReadError("stream read error: unexpected end of data");
    pos_ += size;
}

void TByteStream::Write(const void* in, size_t size) {
    if (pos_ + size > data_.size()) data_.resize(pos_ + size);
    if (size) std::memcpy(data_.data() + pos_, in, size);
    pos_ += size;
}

} // namespace qx
