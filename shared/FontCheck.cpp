#include "shared/FontCheck.h"

#include "shared/TextCodec.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

namespace qx {

void RegisterExtraFontFolders() {
    struct stat st {};
    const char* wineFonts = "/usr/share/wine/fonts";
    if (::stat(wineFonts, &st) == 0 && S_ISDIR(st.st_mode) && FcInit())
        FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(wineFonts));
}

bool IsFontInstalled(const std::string& name) {
    if (name.empty() || !FcInit()) return false;
    const std::string utf8 = Cp1251ToUtf8(name);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace qx
