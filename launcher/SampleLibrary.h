#pragma once
// First start: a user without a scenarios folder gets the sample scenarios and their
// sounds, so the catalogue is not empty. No widgets here.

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

// Only when scenariosFolder does not exist: creates it and copies share's
// "scenarios/*.qxs" into it, and share's "sounds/*" into soundsFolder (made when
// missing). A sound file already present is kept. Copy failures skip that file.
TSeedResult SeedSampleLibrary(std::string_view shareFolder, std::string_view scenariosFolder,
                              std::string_view soundsFolder);

} // namespace qx
