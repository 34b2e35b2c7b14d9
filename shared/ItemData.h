#pragma once
// An ordered store of name/value texts that reads and writes itself as an "ItemDTA"
// container (size, checksum of the plain payload, payload scrambled with a key text).

#include "shared/ByteStream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qx {

struct TItemDataField {
    std::string Name;
    std::string Value;
    bool operator==(const TItemDataField&) const = default;
};

class TItemData {
public:
    static constexpr char Magic[] = "ItemDTA";
    static constexpr size_t MagicSize = 7;

    TItemData() { Changed(); }

    void Clear();
    void Assign(const TItemData& other);
    void UpdateExisting(const TItemData& other);

    void SetValue(std::string_view name, std::string_view value);
    void SetInt(std::string_view name, int32_t v);
    void SetInt64(std::string_view name, int64_t v);
    void SetFloat(std::string_view name, double v);
    void SetBool(std::string_view name, bool v);

    std::string GetValue(std::string_view name, std::string_view def = {}) const;
    // Throw ConvertError when the stored text does not parse.
    int32_t GetInt(std::string_view name, int32_t def) const;
    int64_t GetInt64(std::string_view name, int64_t def) const;
    double GetFloat(std::string_view name, double def) const;
    bool GetBool(std::string_view name, bool def) const;

    bool HasName(std::string_view name) const;
    void DeleteNamesContaining(std::string_view text);
    bool IsEmpty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    const std::vector<TItemDataField>& Entries() const { return entries_; }

    // Sees every SetValue that changes the store: the field after the change, and whether
    // it was added. Clear, Assign and DeleteNamesContaining are not reported. A copy of the
    // store does not take the watch along.
    using TWatch = std::function<void(const TItemDataField& field, bool added)>;
    void SetWatch(TWatch watch) { watch_.Fn = std::move(watch); }

    bool Modified() const { return modified_; }
    // Changes with every change of the entries and is unique across all stores, so two
    // equal stamps mean equal entries (a copy keeps its original's stamp). Lets readers
    // keep figures derived from a store until it changes.
    uint64_t Stamp() const { return stamp_; }

    // Writes one container at the stream's position; clears Modified.
    bool SaveToStream(TByteStream& s, std::string_view key);
    // Reads one container at the stream's position and merges its entries. False for a
    // wrong magic, an empty or malformed size, or a checksum mismatch; a container that
    // runs past the end of the data throws StreamReadError.
    bool LoadFromStream(TByteStream& s, std::string_view key, bool clearFirst);

private:
    const TItemDataField* Find(std::string_view name) const;

    std::vector<TItemDataField> entries_;
    // Name to entry index, so look-ups stay O(1) however large the store grows.
    std::unordered_map<std::string, size_t> index_;
    void Changed();

    bool modified_ = true;
    uint64_t stamp_ = 0;
    struct TWatchSlot {
        TWatch Fn;
        TWatchSlot() = default;
        TWatchSlot(const TWatchSlot&) {}
        TWatchSlot& operator=(const TWatchSlot&) { return *this; }
    } watch_;
};

} // namespace qx
