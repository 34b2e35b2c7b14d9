#include "shared/QXSettings.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/FormatKeys.h"
#include "shared/TextCodec.h"

#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

namespace qx {

namespace {

std::string ComputeDataFolder() {
    const std::string docs = GetSharedDocumentsFolder();
    return (docs.empty() ? std::string() : AddTrailingBackslash(docs)) + "Quorix/";
}

std::string& DataFolderStorage() {
    static std::string folder = ComputeDataFolder();
    return folder;
}

void EnterDefaults(TItemData& d) {
    const std::string& folder = DataFolder();
    d.SetValue("UserName", Win1251("Гость"));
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

// Defaults with qx.cfg merged over them; whatever merged before a read error stays.
void LoadDefaultsAndFile(TItemData& d) {
    d.Clear();
    EnterDefaults(d);
    std::vector<uint8_t> bytes;
    if (!FileExists(SettingsFileName())) return;
    if (ReadFileBounded(SettingsFileName(), bytes, filelimits::Settings) == TReadStatus::TooLarge) {
        std::fprintf(stderr, "%s: %s; taken as damaged, the defaults are used\n", ToFsPath(SettingsFileName()).c_str(),
                     TooLargeText(filelimits::Settings, "settings file").c_str());
        return;
    }
    TByteStream s(std::move(bytes));
    try {
        d.LoadFromStream(s, SettingsKeyText(), false);
    } catch (const StreamReadError&) {
    }
}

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

const std::string& SettingsKeyText() {
    static const std::string key = DeriveKeyText(formatkeys::SettingsKeySeed, formatkeys::SettingsKeyByte);
    return key;
}

TSettingsSession::TSettingsSession() {
    EnterDefaults(store_);
    baseline_.Assign(store_);
}

void TSettingsSession::Load() {
    LoadDefaultsAndFile(store_);
    baseline_.Assign(store_);
}

void TSettingsSession::Save() {
    TItemData merged;
    LoadDefaultsAndFile(merged);

    std::unordered_set<std::string> removed;
    for (const TItemDataField& f : baseline_.Entries())
        if (!store_.HasName(f.Name)) removed.insert(f.Name);
    for (const TItemDataField& f : store_.Entries())
        if (!baseline_.HasName(f.Name) || baseline_.GetValue(f.Name) != f.Value)
            merged.SetValue(f.Name, f.Value);

    TItemData out;
    for (const TItemDataField& f : merged.Entries())
        if (!removed.contains(f.Name)) out.SetValue(f.Name, f.Value);

    TByteStream s;
    out.SaveToStream(s, SettingsKeyText());
    if (!DataFolder().empty()) ForceDirectories(DataFolder());
    WriteFileAtomic(SettingsFileName(), s.Bytes());
    baseline_.Assign(store_);
}

TItemData& Settings() {
    return EnsureSession().Store();
}

void LoadSettings() {
    Session() = std::make_unique<TSettingsSession>();
    Session()->Load();
}

void SaveSettings() {
    EnsureSession().Save();
}

void FreeSettings(bool save) {
    if (save) SaveSettings();
    Session().reset();
}

bool WriteHandBack(std::string_view text) {
    TByteStream s;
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
    if (!FileExists(HandBackFileName()) || !ReadWholeFile(HandBackFileName(), bytes, filelimits::HandBack)) return {};
    return ParseHandBack(bytes.data(), bytes.size());
}

} // namespace qx
