/*
 * Keeps the program's settings in one session created on demand: defaults overlaid with the qx.cfg
 * file of the data folder, plus a baseline copy of what was last loaded or saved. Save reads the
 * file again and writes back only the names this session added, changed or removed, so other
 * values the file holds at that moment stay. A file that could not be used is renamed aside before
 * the new one is written, and SettingsLoadProblemText explains that to the user. Screen geometry
 * is kept among the settings, and a separate hand-back file holds one stream string.
 */
#include "shared/QXSettings.h"
#include "shared/Translate.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/FormatKeys.h"
#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

namespace qx {

namespace {

constexpr std::string_view DamagedSuffix = ".damaged";

// The data folder is Quorix/ under the shared documents folder, or the relative "Quorix/" when
// that folder is unknown.
std::string ComputeDataFolder() {
    const std::string docs = GetSharedDocumentsFolder();
    return (docs.empty() ? std::string() : WithTrailingSlash(docs)) + "Quorix/";
}

// Computed on first use; RecomputeDataFolder overwrites it, and the file names below are built
// from it at each call, so they follow the change.
std::string& DataFolderStorage() {
    static std::string folder = ComputeDataFolder();
    return folder;
}

// Every setting has a value before the file is merged, so a missing or damaged file still leaves a
// full set; the paths follow the data folder at the time of the call.
void EnterDefaults(TItemData& d) {
    const std::string& folder = DataFolder();
    d.SetValue("UserName", DefaultUserName());
    d.SetValue("ScenariosPath", folder + "Scenarios/");
    d.SetValue("SoundsPath", folder + "Sounds/");
    d.SetValue("TablesPath", folder + "Tables/");
    d.SetValue("ProtocolsPath", folder + "Protocols/");
    d.SetBool("PlayerFullScreen", false);
    d.SetValue("PlayerLastScenarioCategoryName", "");
    d.SetValue("PlayerLastScenarioName", "");
    d.SetInt("PlayerPlaylistScenariosCount", 0);
    d.SetBool("PlayerPlaylistShowScenarioDescription", true);
    d.SetBool("PlayerPlaylistRandomOrder", false);
    d.SetValue("EditorLastScenarioFileName", "");
}

struct TFileLoad {
    TSettingsFileState State = TSettingsFileState::Missing;
    int Error = 0;
};

// Missing and Loaded are the two states a save may overwrite without keeping the old file.
bool Unusable(TSettingsFileState state) {
    return state != TSettingsFileState::Missing && state != TSettingsFileState::Loaded;
}

// Defaults with qx.cfg merged over them; whatever merged before a read error stays.
TFileLoad LoadDefaultsAndFile(TItemData& d) {
    // Clearing first keeps names from an earlier load out of this one.
    d.Clear();
    EnterDefaults(d);
    std::vector<uint8_t> bytes;
    // A missing file gives the default TFileLoad, Missing with error 0.
    if (!FileExists(SettingsFileName())) return {};
    // errno is cleared so the Failed case reports the error the read left, or 0 when it set none.
    errno = 0;
    switch (ReadFileBounded(SettingsFileName(), bytes, filelimits::Settings)) {
    case TReadStatus::TooLarge:
        std::fprintf(stderr, "%s: %s; taken as damaged, the defaults are used\n", ToFsPath(SettingsFileName()).c_str(),
                     TooLargeText(filelimits::Settings, "settings file").c_str());
        return {TSettingsFileState::TooLarge, 0};
    case TReadStatus::Failed: return {TSettingsFileState::Unreadable, errno};
    case TReadStatus::Ok: break;
    }
    TByteStream s(std::move(bytes));
    try {
        // A false return and a stream cut short both count as Damaged.
        if (d.LoadFromStream(s, SettingsKeyText(), false)) return {TSettingsFileState::Loaded, 0};
    } catch (const StreamReadError&) {
    }
    return {TSettingsFileState::Damaged, 0};
}

// The one session: created on demand by EnsureSession, replaced by LoadSettings and destroyed by
// FreeSettings.
std::unique_ptr<TSettingsSession>& Session() {
    static std::unique_ptr<TSettingsSession> session;
    return session;
}

TSettingsSession& EnsureSession() {
    auto& session = Session();
    if (!session) session = std::make_unique<TSettingsSession>();
    return *session;
}

} // namespace

const std::string& DataFolder() {
    return DataFolderStorage();
}

void RecomputeDataFolder() {
    DataFolderStorage() = ComputeDataFolder();
}

std::string SettingsFileName() {
    return DataFolder() + "qx.cfg";
}
std::string HandBackFileName() {
    return DataFolder() + "ct.dat";
}

std::string TrialUserName() { return Win1251("Проверка сценария"); }

std::string DefaultUserName() { return Win1251(Translate("Users", "Гость")); }

std::string TrialProtocolsFolder() {
    return WithTrailingSlash(Settings().GetValue("ProtocolsPath")) + TrialUserName() + "/";
}

const std::string& SettingsKeyText() {
    static const std::string key = DeriveKeyText(formatkeys::SettingsKeySeed, formatkeys::SettingsKeyByte);
    return key;
}

// A session starts from defaults alone with them as baseline, so a Save before any Load writes
// only what was changed since.
TSettingsSession::TSettingsSession() {
    EnterDefaults(store_);
    baseline_.Assign(store_);
}

void TSettingsSession::Load() {
    const TFileLoad file = LoadDefaultsAndFile(store_);
    fileState_ = file.State;
    fileError_ = file.Error;
    // The baseline is what Save compares store_ with to find this session's changes.
    baseline_.Assign(store_);
}

void TSettingsSession::Save() {
    TItemData merged;
    // The file is read again at save time, so the result starts from what it holds now, not from
    // what Load saw.
    const TFileLoad file = LoadDefaultsAndFile(merged);

    // Names present at the last load or save but since deleted from store_ are left out of the
    // written file, even if the file still has them.
    std::unordered_set<std::string> removed;
    for (const TItemDataField& f : baseline_.Entries())
        if (!store_.HasName(f.Name)) removed.insert(f.Name);
    // Only names new or changed since the baseline go over the file's values. E.g. if this session
    // changed UserName and the file meanwhile got a new ProtocolsPath, both are written.
    for (const TItemDataField& f : store_.Entries())
        if (!baseline_.HasName(f.Name) || baseline_.GetValue(f.Name) != f.Value)
            merged.SetValue(f.Name, f.Value);

    TItemData out;
    for (const TItemDataField& f : merged.Entries())
        if (!removed.contains(f.Name)) out.SetValue(f.Name, f.Value);

    TByteStream s;
    out.SaveToStream(s, SettingsKeyText());
    if (!DataFolder().empty()) ForceDirectories(DataFolder());
    // Kept for whoever wants to look into it or mend it.
    if (Unusable(file.State)) MoveFileAside(SettingsFileName(), DamagedSuffix);
    WriteFileAtomic(SettingsFileName(), s.Bytes());
    // Later saves compare against this state, so a change already written is not written again as
    // a change.
    baseline_.Assign(store_);
}

TItemData& Settings() {
    return EnsureSession().Store();
}

void LoadSettings() {
    // Always starts a new session, dropping any unsaved changes of the previous one.
    Session() = std::make_unique<TSettingsSession>();
    Session()->Load();
}

void SaveSettings() {
    EnsureSession().Save();
}

// With save false, changes since the last save are lost; the next Settings() call creates a fresh
// session from defaults.
void FreeSettings(bool save) {
    if (save) SaveSettings();
    Session().reset();
}

std::string DamagedSettingsFileName() {
    // Built with the same suffix Save passes to MoveFileAside.
    return FreeAsideName(SettingsFileName(), DamagedSuffix);
}

std::string SettingsLoadProblemText() {
    // Asking creates a session if none exists.
    const TSettingsSession& session = EnsureSession();
    std::string reason;
    switch (session.FileState()) {
    case TSettingsFileState::Missing:
    // Missing and Loaded give an empty text, so callers show the result only when it is non-empty.
    case TSettingsFileState::Loaded: return {};
    case TSettingsFileState::TooLarge:
        reason = FormatText(Win1251(Translate("Settings", "файл больше %1 МиБ")), {std::to_string(filelimits::Settings / filelimits::MiB)});
        break;
    case TSettingsFileState::Unreadable:
        // The saved errno gives the system's text; without one, a generic reason is used.
        reason = session.FileError() != 0 ? SystemErrorText(session.FileError()) : Win1251(Translate("Settings", "файл не читается"));
        break;
    case TSettingsFileState::Damaged: reason = Win1251(Translate("Settings", "файл повреждён или не является файлом настроек")); break;
    }
    return FormatText(Win1251(Translate("Settings", "Не удалось прочитать файл настроек \"%1\": %2.\r\nИспользуются "
                                                    "настройки по умолчанию. При сохранении настроек этот файл будет "
                                                    "переименован в \"%3\".")),
                      {SettingsFileName(), reason, DamagedSettingsFileName()});
}

namespace {
constexpr const char* ScreenWidthCmKey = "ScreenWidthCm";
constexpr const char* ViewingDistanceCmKey = "ViewingDistanceCm";
constexpr const char* ScreenWidthPixelsKey = "ScreenWidthPixels";
} // namespace

TScreenGeometry ScreenGeometryOf(const TItemData& settings) {
    // Non-numbers and values outside (0, 1e6) become 0, which Known() treats as unknown; e.g. "-5"
    // gives 0.
    const auto positive = [&](const char* key) {
        const double v = TextToFloatDef(settings.GetValue(key), 0.0);
        return v > 0 && v < 1e6 ? v : 0.0;
    };
    return {positive(ScreenWidthCmKey), positive(ViewingDistanceCmKey),
            static_cast<int>(positive(ScreenWidthPixelsKey))};
}

void SetScreenGeometry(TItemData& settings, const TScreenGeometry& screen) {
    const auto put = [&](const char* key, double v, std::string text) {
        // A zero or negative value deletes the key rather than storing it, so reading it back
        // yields 0 either way.
        if (v > 0) settings.SetValue(key, text);
        else settings.DeleteNamesContaining(key); // no name holds another
    };
    put(ScreenWidthCmKey, screen.WidthCm, FloatToText(screen.WidthCm));
    put(ViewingDistanceCmKey, screen.DistanceCm, FloatToText(screen.DistanceCm));
    put(ScreenWidthPixelsKey, screen.WidthPixels, std::to_string(screen.WidthPixels));
}

bool WriteHandBack(std::string_view text) {
    TByteStream s;
    // The file holds one stream string, the form ParseHandBack reads back.
    WriteStreamString(s, text);
    if (!DataFolder().empty()) ForceDirectories(DataFolder());
    WriteFileAtomic(HandBackFileName(), s.Bytes());
    return true;
}

std::string ParseHandBack(const uint8_t* data, size_t size) {
    TByteStream s(data, size);
    try {
        return ReadStreamString(s);
    } catch (const StreamReadError&) {
        return {};
    }
}

std::string ReadHandBack() {
    std::vector<uint8_t> bytes;
    // A missing file or a failed read also gives an empty text.
    if (!FileExists(HandBackFileName()) || !ReadWholeFile(HandBackFileName(), bytes, filelimits::HandBack)) return {};
    return ParseHandBack(bytes.data(), bytes.size());
}

} // namespace qx
