/*
 * Keeps name/value texts in insertion order in a vector, with a hash map from name to vector
 * position, and routes every typed setter and getter through SetValue and Find on the text. Each
 * change sets Modified and takes a new process-wide stamp, and only SetValue reports to the watch.
 * A saved container is the magic, a size, then a body of checksum, count and name/value strings;
 * everything after the checksum is scrambled with the key. LoadFromStream reverses those steps and
 * merges the entries through SetValue.
 */
#include "shared/ItemData.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"

#include <atomic>
#include <cstring>

namespace qx {

void TItemData::Changed() {
    // Shared by every store, so no two changes anywhere get the same stamp; relaxed order is
    // enough because only uniqueness counts.
    static std::atomic<uint64_t> lastStamp{0};
    modified_ = true;
    stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TItemData::Clear() {
    entries_.clear();
    index_.clear();
    Changed();
}

// The watch is neither copied nor called, and this store takes a new stamp rather than the
// other's.
void TItemData::Assign(const TItemData& other) {
    entries_ = other.entries_;
    index_ = other.index_;
    Changed();
}

void TItemData::UpdateExisting(const TItemData& other) {
    for (const TItemDataField& f : other.entries_)
        if (HasName(f.Name)) SetValue(f.Name, f.Value);
}

const TItemDataField* TItemData::Find(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void TItemData::SetValue(std::string_view name, std::string_view value) {
    const auto it = index_.find(std::string(name));
    // A new name goes to the end. Setting a name to the text it already holds changes nothing: no
    // stamp, no Modified and no watch call.
    if (it == index_.end()) {
        index_.emplace(std::string(name), entries_.size());
        entries_.push_back({std::string(name), std::string(value)});
        Changed();
        if (watch_.Fn) watch_.Fn(entries_.back(), true);
    } else if (entries_[it->second].Value != value) {
        entries_[it->second].Value = std::string(value);
        Changed();
        if (watch_.Fn) watch_.Fn(entries_[it->second], false);
    }
}

void TItemData::SetInt(std::string_view name, int32_t v) { SetValue(name, std::to_string(v)); }
void TItemData::SetInt64(std::string_view name, int64_t v) { SetValue(name, std::to_string(v)); }
void TItemData::SetFloat(std::string_view name, double v) { SetValue(name, FloatToText(v)); }
void TItemData::SetBool(std::string_view name, bool v) { SetValue(name, BoolToText(v)); }

std::string TItemData::GetValue(std::string_view name, std::string_view def) const {
    const TItemDataField* f = Find(name);
    return f ? f->Value : std::string(def);
}

int32_t TItemData::GetInt(std::string_view name, int32_t def) const {
    const TItemDataField* f = Find(name);
    return f ? TextToInt(f->Value) : def;
}

int64_t TItemData::GetInt64(std::string_view name, int64_t def) const {
    const TItemDataField* f = Find(name);
    return f ? TextToInt64(f->Value) : def;
}

double TItemData::GetFloat(std::string_view name, double def) const {
    const TItemDataField* f = Find(name);
    return f ? TextToFloat(f->Value) : def;
}

bool TItemData::GetBool(std::string_view name, bool def) const {
    const TItemDataField* f = Find(name);
    if (!f) return def;
    // Spaces are trimmed and case is ignored, so " TRUE " is true; any other text, "1" included,
    // is false.
    return LowerCaseRu(TrimChars(f->Value, " ")) == "true";
}

bool TItemData::HasName(std::string_view name) const { return Find(name) != nullptr; }

void TItemData::DeleteNamesContaining(std::string_view text) {
    const size_t before = entries_.size();
    // Matches anywhere in the name, so an empty text matches every name. Erasing shifts positions,
    // which is why the index is rebuilt below.
    std::erase_if(entries_, [&](const TItemDataField& f) { return f.Name.find(text) != std::string::npos; });
    if (entries_.size() == before) return;
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].Name, i);
    Changed();
}

bool TItemData::SaveToStream(TByteStream& s, std::string_view key) {
    const size_t start = s.Position();
    s.Write(Magic, MagicSize);
    // Size placeholder. An empty store keeps 0 here, which LoadFromStream reads back as false.
    WriteStreamInt32(s, 0);
    if (entries_.empty()) {
        modified_ = false;
        return true;
    }
    TByteStream body;
    WriteStreamInt32(body, 0);
    WriteStreamInt32(body, static_cast<int32_t>(entries_.size()));
    for (const TItemDataField& f : entries_) {
        WriteStreamString(body, f.Name);
        WriteStreamString(body, f.Value);
    }
    const size_t n = body.Size();
    s.Seek(start + MagicSize);
    WriteStreamInt32(s, static_cast<int32_t>(n));
    uint8_t* payload = body.Data() + 4;
    // The checksum is taken over the plain payload after its own four bytes and is stored
    // unscrambled in those bytes.
    const uint32_t sum = ContainerChecksum(payload, n - 4);
    body.Seek(0);
    WriteStreamInt32(body, static_cast<int32_t>(sum));
    ScrambleBytes(payload, n - 4, key);
    s.Write(body.Data(), n);
    modified_ = false;
    return true;
}

bool TItemData::LoadFromStream(TByteStream& s, std::string_view key, bool clearFirst) {
    if (clearFirst) Clear();
    char magic[MagicSize];
    s.Read(magic, MagicSize);
    if (std::memcmp(magic, Magic, MagicSize) != 0) return false;
    const int32_t n = ReadStreamInt32(s);
    if (n == 0) {
        if (clearFirst) modified_ = false;
        return false;
    }
    if (n < 0) return false;
    // Never trust the size: the bytes must be there before anything is copied.
    if (static_cast<size_t>(n) > s.Remaining()) throw StreamReadError("stream read error: container runs past the end");
    // The outer stream moves past the whole container here, so it ends up after it whichever check
    // below fails.
    TByteStream body(s.Data() + s.Position(), static_cast<size_t>(n));
    s.Skip(static_cast<size_t>(n));
    if (n < 4) return false;
    const uint32_t stored = static_cast<uint32_t>(ReadStreamInt32(body));
    ScrambleBytes(body.Data() + 4, body.Size() - 4, key);
    if (ContainerChecksum(body.Data() + 4, body.Size() - 4) != stored) return false;
    if (body.Remaining() < 4) return false;
    const int32_t count = ReadStreamInt32(body);
    for (int32_t i = 0; i < count; ++i) {
        std::string name = ReadStreamString(body);
        std::string value = ReadStreamString(body);
        // With clearFirst false, loaded names overwrite existing ones and reach the watch; a name
        // repeated in the container keeps its last value.
        SetValue(name, value);
    }
    if (clearFirst) modified_ = false;
    return true;
}

} // namespace qx
