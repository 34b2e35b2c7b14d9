#pragma once
// First start: a user without a scenarios folder gets the sample scenarios and their
// sounds, so the catalogue is not empty. No widgets here.

#include "shared/UiLanguage.h"

#include <string>
#include <string_view>

namespace qx {

// The folder holding the samples, beside the program's own folder as both the build
// tree and an installation lay it out: <bin>/../share/quorix/.
std::string SampleShareFolder();

struct TSeedResult {
    bool Seeded = false; // the scenarios folder was missing and has been made
    int ScenariosCopied = 0;
    int SoundsCopied = 0;
};

// Only when scenariosFolder does not exist: creates it and copies the library of the
// language into it (share's "scenarios/*.qxs" for Russian, "<code>/scenarios/*.qxs" for
// another, or the Russian one when share has no folder for that language), and share's
// "sounds/*" into soundsFolder (made when missing). A sound file already present is kept.
// Copy failures skip that file.
TSeedResult SeedSampleLibrary(std::string_view shareFolder, std::string_view scenariosFolder,
                              std::string_view soundsFolder, TUiLanguage language);

} // namespace qx
