/*
 * Hands out the version and release-date texts defined as macros in VersionInfo.h.
 */
#include "shared/Version.h"

#include "shared/VersionInfo.h"

namespace qx {

const char* ProgramVersion() { return QUORIX_VERSION_TEXT; }
const char* ViewerVersion() { return QUORIX_VIEWER_VERSION_TEXT; }
const char* ReleaseDate() { return QUORIX_RELEASE_DATE_TEXT; }

} // namespace qx
