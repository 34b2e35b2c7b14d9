#pragma once
// The version texts of the programs. They are set once, in the top-level CMakeLists.txt
// (the launcher's is the project and package version), and every program shows them from here.

namespace qx {

// The launcher's and the package's version, "major.minor.patch".
const char* ProgramVersion();
// The protocol viewer keeps its own version line.
const char* ViewerVersion();
// The release date the About box shows (dd.MM.yyyy); fixed per release so builds repeat.
const char* ReleaseDate();

} // namespace qx
