#include "ui/UiText.h"

#include "shared/TextCodec.h"

namespace qx {

QString FromSystemText(std::string_view cp1251) { return QString::fromStdU16String(Cp1251ToUtf16(cp1251)); }

std::string ToSystemText(const QString& text, bool* ok) { return Utf16ToCp1251(text.toStdU16String(), ok); }

} // namespace qx
