/*
 * Tests the named-value store and its binary container. Each test builds a store, writes it to an
 * in-memory stream through Saved, which rewinds so loading starts at the container's first byte,
 * then reads it back or damages the bytes. The container is a seven-byte magic, a four-byte size,
 * a four-byte checksum and the payload, scrambled with the key unless the key is empty. The tests
 * pin the byte layout, the order and merging of entries, what a failed load leaves behind, value
 * conversion and the modified flag.
 */
#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"
#include "shared/ItemData.h"

#include <gtest/gtest.h>

using namespace qx;

namespace {

const std::string kKey = Md5Hex("test key");

TByteStream Saved(TItemData& d, const std::string& key) {
    TByteStream s;
    d.SaveToStream(s, key);
    s.Seek(0);
    return s;
}

} // namespace

// The empty container is the magic plus a zero size. Loading it reports false, but with clearing
// on it still empties the earlier content and consumes all 11 bytes.
TEST(ItemData, EmptyStoreIsElevenBytesAndLoadsAsNothing) {
    TItemData d;
    TByteStream s = Saved(d, kKey);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'I', 't', 'e', 'm', 'D', 'T', 'A', 0, 0, 0, 0}));
    TItemData back;
    back.SetValue("x", "1");
    EXPECT_FALSE(back.LoadFromStream(s, kKey, true));
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_FALSE(back.Modified());
    EXPECT_EQ(s.Position(), 11u);
}

TEST(ItemData, RoundTripKeepsOrderAndRejectsForeignKey) {
    TItemData d;
    d.SetValue("b", "2");
    d.SetValue("a", "1");
    // Setting an existing name replaces its value in place, so "b" stays first and the store holds
    // three entries.
    d.SetValue("b", "3");
    d.SetValue("empty", "");
    TByteStream s = Saved(d, kKey);
    EXPECT_FALSE(d.Modified());
    TItemData back;
    ASSERT_TRUE(back.LoadFromStream(s, kKey, true));
    ASSERT_EQ(back.Count(), 3u);
    EXPECT_EQ(back.Entries()[0].Name, "b");
    EXPECT_EQ(back.Entries()[0].Value, "3");
    EXPECT_EQ(back.Entries()[1].Name, "a");
    EXPECT_EQ(back.GetValue("empty", "def"), "");
    EXPECT_EQ(s.Position(), s.Size());

    s.Seek(0);
    TItemData foreign;
    // A wrong key fails the load, and with clearing the target is left empty.
    EXPECT_FALSE(foreign.LoadFromStream(s, Md5Hex("other"), true));
    EXPECT_TRUE(foreign.IsEmpty());
}

TEST(ItemData, PlainPayloadWithEmptyKeyIsReadable) {
    TItemData d;
    d.SetValue("Visible", "Text");
    TByteStream s = Saved(d, "");
    const std::string raw(s.Bytes().begin(), s.Bytes().end());
    // With an empty key the payload is stored plain, so the names can be found in the raw bytes.
    EXPECT_NE(raw.find("Visible"), std::string::npos);
    TItemData back;
    EXPECT_TRUE(back.LoadFromStream(s, "", true));
    EXPECT_EQ(back.GetValue("Visible"), "Text");
}

TEST(ItemData, MergeWithoutClearKeepsDefaultsFirst) {
    TItemData file;
    file.SetValue("Unknown", "u");
    file.SetValue("B", "file");
    TByteStream s = Saved(file, kKey);
    TItemData d;
    d.SetValue("A", "def");
    d.SetValue("B", "def");
    // Without clearing, existing entries keep their order, "B" takes the file's value, and names
    // only in the file are appended.
    ASSERT_TRUE(d.LoadFromStream(s, kKey, false));
    ASSERT_EQ(d.Count(), 3u);
    EXPECT_EQ(d.Entries()[0].Name, "A");
    EXPECT_EQ(d.Entries()[1].Value, "file");
    EXPECT_EQ(d.Entries()[2].Name, "Unknown");
}

TEST(ItemData, TwoContainersInOneStreamReadInTurn) {
    TItemData a, b;
    a.SetValue("n", "a");
    b.SetValue("n", "b");
    TByteStream s;
    a.SaveToStream(s, kKey);
    b.SaveToStream(s, kKey);
    s.Seek(0);
    TItemData r;
    // Each load stops at the end of its own container, so the second load starts at the second
    // one.
    ASSERT_TRUE(r.LoadFromStream(s, kKey, true));
    EXPECT_EQ(r.GetValue("n"), "a");
    ASSERT_TRUE(r.LoadFromStream(s, kKey, true));
    EXPECT_EQ(r.GetValue("n"), "b");
}

TEST(ItemData, DamagedContainersFailWithoutHarm) {
    TItemData d;
    d.SetValue("name", "value");
    const std::vector<uint8_t> good = Saved(d, kKey).Bytes();

    // Truncated: the read error reaches the caller.
    TByteStream shortened(good.data(), good.size() - 1);
    TItemData r;
    EXPECT_THROW(r.LoadFromStream(shortened, kKey, true), StreamReadError);

    // A flipped payload byte fails the checksum.
    std::vector<uint8_t> flipped = good;
    flipped.back() ^= 0x01;
    TByteStream f(flipped);
    EXPECT_FALSE(r.LoadFromStream(f, kKey, true));

    // Wrong magic.
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    TByteStream m(magic);
    EXPECT_FALSE(r.LoadFromStream(m, kKey, true));
    // Only the seven magic bytes are consumed before the mismatch is seen.
    EXPECT_EQ(m.Position(), 7u);

    // A size from 1 to 3, or negative, is not a container.
    for (int32_t size : {1, 3, -5}) {
        TByteStream t;
        t.Write("ItemDTA", 7);
        WriteStreamInt32(t, size);
        t.Write("\0\0\0\0", 4);
        t.Seek(0);
        EXPECT_FALSE(r.LoadFromStream(t, kKey, true)) << size;
    }
}

TEST(ItemData, HugeCountInSmallContainerFailsFast) {
    // A plain container claiming 2^31-1 entries in a few bytes.
    TByteStream body;
    WriteStreamInt32(body, 0x7FFFFFFF);
    WriteStreamString(body, "a");
    WriteStreamString(body, "b");
    const uint32_t sum = ContainerChecksum(body.Data(), body.Size());
    TByteStream s;
    s.Write("ItemDTA", 7);
    // Size is the body plus the checksum's four bytes.
    WriteStreamInt32(s, static_cast<int32_t>(body.Size() + 4));
    WriteStreamInt32(s, static_cast<int32_t>(sum));
    s.Write(body.Data(), body.Size());
    s.Seek(0);
    TItemData r;
    EXPECT_THROW(r.LoadFromStream(s, "", true), StreamReadError);
    // The pair read before the stream ran out stays in the store.
    EXPECT_EQ(r.GetValue("a"), "b");
}

TEST(ItemData, TypedAccessors) {
    TItemData d;
    d.SetValue("t", " TRUE ");
    d.SetValue("one", "1");
    d.SetValue("half1", "0.5");
    d.SetValue("half2", "0,5");
    d.SetValue("bad", "x");
    d.SetInt64("big", 4278190335LL);
    d.SetFloat("f", 0.25);
    EXPECT_TRUE(d.GetBool("t", false));
    // Text that is not true reads as false, even with a default of true; an absent name gives the
    // default.
    EXPECT_FALSE(d.GetBool("one", true));
    EXPECT_TRUE(d.GetBool("absent", true));
    EXPECT_DOUBLE_EQ(d.GetFloat("half1", 0), 0.5);
    EXPECT_DOUBLE_EQ(d.GetFloat("half2", 0), 0.5);
    // Floats are written with a comma, and both separators are read.
    EXPECT_EQ(d.GetValue("f"), "0,25");
    EXPECT_EQ(d.GetInt64("big", 0), 4278190335LL);
    EXPECT_EQ(d.GetInt("absent", 7), 7);
    // Text that does not convert throws rather than falling back to the default.
    EXPECT_THROW(d.GetInt("bad", 0), ConvertError);
    EXPECT_THROW(d.GetFloat("bad", 0), ConvertError);
}

TEST(ItemData, DeleteUpdateAndModifiedFlag) {
    TItemData d;
    for (int i = 0; i < 3; ++i) d.SetInt("PlayerPlaylistScenario_" + std::to_string(i), i);
    d.SetValue("Other", "o");
    TByteStream s = Saved(d, "");
    EXPECT_FALSE(d.Modified());
    d.SetValue("Other", "o");
    // Setting an unchanged value does not mark the store modified.
    EXPECT_FALSE(d.Modified());
    d.DeleteNamesContaining("PlayerPlaylistScenario_");
    EXPECT_TRUE(d.Modified());
    ASSERT_EQ(d.Count(), 1u);
    d.SetValue("New", "n");
    EXPECT_EQ(d.GetValue("New"), "n");
    // The new name is appended after "Other", the only entry left.
    EXPECT_EQ(d.Entries()[1].Name, "New");

    TItemData colours;
    colours.SetValue("New", "changed");
    colours.SetValue("NotHere", "x");
    // Only names already present take a value; others are ignored.
    d.UpdateExisting(colours);
    EXPECT_EQ(d.GetValue("New"), "changed");
    EXPECT_FALSE(d.HasName("NotHere"));

    TItemData copy;
    copy.Assign(d);
    EXPECT_EQ(copy.GetValue("Other"), "o");
    // Assign copies the entries, so changing the copy leaves the source unchanged.
    copy.SetValue("Other", "p");
    EXPECT_EQ(d.GetValue("Other"), "o");
}
