#pragma once
// Stream primitives with fixed little-endian byte layouts.

#include "shared/ByteStream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// Longest text a reader takes from one stored length.
constexpr int32_t MaxStoredTextLength = 65535;

void WriteStreamString(TByteStream& s, std::string_view text);
// A stored length above 65535 keeps 65535 bytes and skips the rest so the data that
// follows stays in step; a negative length or a short stream is a StreamReadError.
std::string ReadStreamString(TByteStream& s);
void WriteStreamWideString(TByteStream& s, std::u16string_view text);
std::u16string ReadStreamWideString(TByteStream& s);
void WriteStreamInt32(TByteStream& s, int32_t v);
int32_t ReadStreamInt32(TByteStream& s);
void WriteStreamInt16(TByteStream& s, int16_t v);
int16_t ReadStreamInt16(TByteStream& s);
void WriteStreamByte(TByteStream& s, uint8_t v);
uint8_t ReadStreamByte(TByteStream& s);
void WriteStreamDouble(TByteStream& s, double v);
double ReadStreamDouble(TByteStream& s);
// Copies all of source into target (at its start unless append); both keep their positions
// (the target's is 0 when not appending).
void CopyWholeStream(TByteStream& source, TByteStream& target, bool append);

} // namespace qx
