#pragma once
// The data folder shared by the three programs, the settings file qx.cfg in it, and the
// hand-back file ct.dat through which the training program reports how a training ended.

#include "shared/ItemData.h"
#include "shared/ProtocolFigures.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The XDG documents folder + "Quorix/"; "Quorix/" when no documents folder can be named.
// Computed on first use and kept for the life of the program.
const std::string& DataFolder();
// Computes DataFolder again (for tests that change HOME).
void RecomputeDataFolder();

std::string SettingsFileName(); // DataFolder() + "qx.cfg"
std::string HandBackFileName(); // DataFolder() + "ct.dat"
// Trial runs from the editor: their own user and a folder beside the trainees' protocols,
// so no list, progress chart or data set of the protocols folder takes them in.
std::string TrialUserName();           // "Проверка сценария", system text
// Who trains when nobody gave a name: "Гость" in the interface's language, system text.
std::string DefaultUserName();
std::string TrialProtocolsFolder();    // the protocols folder + "Проверка сценария/"
// The key text of qx.cfg.
const std::string& SettingsKeyText();

// What a load made of qx.cfg. A file that is there but could not be taken is never
// overwritten: the next save moves it aside (DamagedSettingsFileName) first.
enum class TSettingsFileState { Missing, Loaded, TooLarge, Unreadable, Damaged };

// One program's view of qx.cfg: its store, and what it changed since it loaded or saved.
class TSettingsSession {
  public:
    // Holds the defaults only.
    TSettingsSession();
    TItemData& Store() { return store_; }
    // Enters the defaults in their order, then merges qx.cfg over them. A missing,
    // foreign or damaged file leaves the defaults; FileState tells which.
    void Load();
    // Several programs keep the settings open at once, each with its own store. A save
    // reads qx.cfg afresh over the defaults and applies only what this session set or
    // removed since it loaded (or last saved), so nothing another program saved
    // meanwhile is undone. A file it cannot read is renamed aside, not replaced. Throws
    // FileWriteError; the old file then stays as it was.
    void Save();
    // Of the last Load; FileError is the system's error number of an unreadable file.
    TSettingsFileState FileState() const { return fileState_; }
    int FileError() const { return fileError_; }

  private:
    TItemData store_;
    TItemData baseline_;
    TSettingsFileState fileState_ = TSettingsFileState::Missing;
    int fileError_ = 0;
};

// The program's settings store. Before LoadSettings (or after FreeSettings) it holds the
// defaults only, so a reader never meets a missing store.
TItemData& Settings();

// Load and Save of the program's session.
void LoadSettings();
void SaveSettings();
// With save, SaveSettings first; then the store goes back to the defaults.
void FreeSettings(bool save);
// The name a qx.cfg that could not be read gets when the settings are next saved.
std::string DamagedSettingsFileName();
// When LoadSettings found a qx.cfg it could not take: what the user is told (which file,
// why, and what becomes of it); empty otherwise.
std::string SettingsLoadProblemText();

// The training screen's width in centimetres and pixels and the viewing distance, for
// figures in degrees of visual angle. Not stored until the user gives them; a cleared
// value removes its entry, so older programs meet no new names.
TScreenGeometry ScreenGeometryOf(const TItemData& settings);
void SetScreenGeometry(TItemData& settings, const TScreenGeometry& screen);

// Writes ct.dat (length-prefixed text). Throws FileWriteError; true otherwise.
bool WriteHandBack(std::string_view text);
// The text of ct.dat, or empty when it is missing or unreadable.
std::string ReadHandBack();
// The text at the start of a ct.dat image, or empty when it cannot be read.
std::string ParseHandBack(const uint8_t* data, size_t size);

} // namespace qx
