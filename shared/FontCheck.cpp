/*
 * Answers through fontconfig whether a named font family can be used, and which file a bold face
 * of a family resolves to. IsFontAvailable asks IsFontInstalled for an exact family first, then
 * resolves the name with BoldFontFile and compares that file with what the generic families
 * resolve to, so an alias counts but a bare fallback does not. Names in the 8-bit system encoding
 * are turned into UTF-8 before they reach fontconfig. Each query calls FcInit before using the
 * default configuration.
 */
#include "shared/FontCheck.h"

#include "shared/TextCodec.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

namespace qx {

// The folder is added to the current configuration only when stat shows it is a directory; a
// missing folder changes nothing.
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
    // A family-only pattern with no substitution lists just the fonts whose family is the name
    // itself, so an alias alone gives an empty list here.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::string BoldFontFile(const std::string& familyUtf8, bool* synthesiseBold) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return file;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution applies the configured aliases and the defaults before matching, so the file
    // found is the one the training gets for the same family.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        // A match that reports no weight keeps the regular default, which makes synthesiseBold
        // true.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        if (synthesiseBold) *synthesiseBold = weight < FC_WEIGHT_BOLD;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

bool IsFontAvailable(const std::string& name) {
    if (IsFontInstalled(name)) return true;
    if (name.empty()) return false;
    // A family fontconfig knows nothing of ends in a generic family's default; an alias
    // (metric twins, the distribution's substitutes) picks a font of its own first.
    const std::string file = BoldFontFile(Cp1251ToUtf8(name));
    if (file.empty()) return false;
    // A name that resolves to the same file as any generic family's default has only fallen back,
    // so it is reported unavailable.
    for (const char* generic : {"sans-serif", "serif", "monospace", "cursive", "fantasy"})
        if (BoldFontFile(generic) == file) return false;
    return true;
}

} // namespace qx
