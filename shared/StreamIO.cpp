/*
 * Reads and writes integers, doubles and length-prefixed texts in little-endian byte order,
 * whatever the host's order. Each text is preceded by a signed 32-bit count of bytes or of 16-bit
 * units. Readers check the whole count against the remaining data before allocating, and keep at
 * most 65535 units.
 */
#include "shared/StreamIO.h"

#include <cstring>
#include <algorithm>

namespace qx {

namespace {

template <typename T>
void WriteLE(TByteStream& s, T v) {
    uint8_t b[sizeof(T)];
    // Converted to unsigned so the right shifts bring down the bits without sign extension; e.g.
    // int16 -2 is written as FE FF.
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
    s.Write(b, sizeof(T));
}

template <typename T>
T ReadLE(TByteStream& s) {
    uint8_t b[sizeof(T)];
    s.Read(b, sizeof(T));
    std::make_unsigned_t<T> u = 0;
    // Each byte is widened to the full unsigned type before shifting, so shifts up to 56 bits for
    // eight bytes stay within the type.
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::make_unsigned_t<T>>(b[i]) << (8 * i);
    return static_cast<T>(u);
}

// The stored length as far as a reader takes it; the excess beyond 65535 units is
// skipped after the text so the following data stays in step.
size_t CheckedLength(TByteStream& s, int32_t stored, size_t unitSize, size_t& excess) {
    if (stored < 0) throw StreamReadError("stream read error: negative text length");
    const size_t taken = static_cast<size_t>(std::min(stored, MaxStoredTextLength));
    excess = static_cast<size_t>(stored) - taken;
    // The check uses the full stored length, not the kept part, because the skipped excess must
    // also be present; e.g. a stored 70000 keeps 65535, skips 4465 and needs 70000 units left.
    if (static_cast<uint64_t>(stored) * unitSize > s.Remaining())
        throw StreamReadError("stream read error: text runs past the end of data");
    return taken;
}

} // namespace

void WriteStreamString(TByteStream& s, std::string_view text) {
    WriteLE<int32_t>(s, static_cast<int32_t>(text.size()));
    s.Write(text.data(), text.size());
}

std::string ReadStreamString(TByteStream& s) {
    const int32_t stored = ReadLE<int32_t>(s);
    size_t excess = 0;
    const size_t len = CheckedLength(s, stored, 1, excess);
    std::string out(len, '\0');
    s.Read(out.data(), len);
    // Skipping the excess leaves the stream at the next item, as if the whole text had been read.
    s.Skip(excess);
    return out;
}

void WriteStreamWideString(TByteStream& s, std::u16string_view text) {
    WriteLE<int32_t>(s, static_cast<int32_t>(text.size()));
    for (char16_t u : text) WriteLE<uint16_t>(s, u);
}

std::u16string ReadStreamWideString(TByteStream& s) {
    const int32_t stored = ReadLE<int32_t>(s);
    size_t excess = 0;
    const size_t len = CheckedLength(s, stored, 2, excess);
    std::u16string out(len, u'\0');
    for (size_t i = 0; i < len; ++i) out[i] = static_cast<char16_t>(ReadLE<uint16_t>(s));
    // The excess is counted in units, so twice that many bytes are skipped.
    s.Skip(excess * 2);
    return out;
}

void WriteStreamInt32(TByteStream& s, int32_t v) { WriteLE<int32_t>(s, v); }
int32_t ReadStreamInt32(TByteStream& s) { return ReadLE<int32_t>(s); }
void WriteStreamInt16(TByteStream& s, int16_t v) { WriteLE<int16_t>(s, v); }
int16_t ReadStreamInt16(TByteStream& s) { return ReadLE<int16_t>(s); }
void WriteStreamByte(TByteStream& s, uint8_t v) { s.Write(&v, 1); }
uint8_t ReadStreamByte(TByteStream& s) {
    uint8_t v;
    s.Read(&v, 1);
    return v;
}

void WriteStreamDouble(TByteStream& s, double v) {
    uint64_t u;
    // The double's raw 8-byte pattern is copied into an integer so it can be written low byte
    // first like any integer.
    std::memcpy(&u, &v, sizeof u);
    WriteLE<uint64_t>(s, u);
}

double ReadStreamDouble(TByteStream& s) {
    const uint64_t u = ReadLE<uint64_t>(s);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

void CopyWholeStream(TByteStream& source, TByteStream& target, bool append) {
    const size_t sourcePos = source.Position();
    const size_t targetPos = append ? target.Position() : 0;
    if (!append) target.Seek(0);
    // The source is written from its first byte whatever its position; both positions are then put
    // back.
    target.Write(source.Data(), source.Size());
    source.Seek(sourcePos);
    target.Seek(targetPos);
}

} // namespace qx
