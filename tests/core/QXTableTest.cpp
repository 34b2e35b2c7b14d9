/*
 * Tests three table types, for ball, colour and text tables, that share one record layout: a
 * 32-bit version, a random-order byte, a 32-bit count and then the entries. Head builds that
 * header by hand so the tests can feed old versions, bad counts and cut-off data to
 * ReadFromStream. The tests check which versions are accepted and where the stream stops when one
 * is refused, that a stored count is not trusted, that overlong text is read without losing step,
 * the colour conversion, resize and reorder, and that file saves hold exactly one record.
 */
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/KeyNames.h"
#include "shared/QXTableBall.h"
#include "shared/QXTableColor.h"
#include "shared/QXTableText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qx;

namespace {

// version, random byte, count: the head of every record.
void Head(TByteStream& s, int32_t version, uint8_t random, int32_t count) {
    WriteStreamInt32(s, version);
    WriteStreamByte(s, random);
    WriteStreamInt32(s, count);
}

// A header with count zero, rewound so it can be read from the start; it is 9 bytes long.
TByteStream EmptyRecord(int32_t version) {
    TByteStream s;
    Head(s, version, 0, 0);
    s.Seek(0);
    return s;
}

TQXTableText Texts(std::initializer_list<const char16_t*> lines) {
    TQXTableText t;
    for (const char16_t* l : lines)
        t.Add(l);
    return t;
}

} // namespace

TEST(QXTableBall, VersionOneHasNoKeyAndIsWrittenBackAsVersionTwo) {
    TByteStream s;
    // Version 1 ball entries have no key: each is a ball colour, a second colour and a text. Both
    // entries must read back with key 0.
    Head(s, 1, 1, 2);
    WriteStreamInt32(s, 0x0000FF);
    WriteStreamInt32(s, 0xFFFFFF);
    WriteStreamWideString(s, u"А");
    WriteStreamInt32(s, 0x00FF00);
    WriteStreamInt32(s, 0);
    WriteStreamWideString(s, u"B");
    s.Seek(0);
    TQXTableBall t;
    ASSERT_TRUE(t.ReadFromStream(s));
    EXPECT_EQ(s.Remaining(), 0u);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_TRUE(t.RandomOrder());
    EXPECT_EQ(t.Entry(0), (TBallParameters{0x0000FF, 0xFFFFFF, u"А", 0}));
    EXPECT_EQ(t.Entry(1), (TBallParameters{0x00FF00, 0, u"B", 0}));
    // An index past the end throws instead of returning a default.
    EXPECT_THROW(t.Entry(2), std::out_of_range);

    TByteStream out;
    t.WriteToStream(out);
    out.Seek(0);
    // The table is written back as version 2, whatever version it was read from.
    EXPECT_EQ(ReadStreamInt32(out), 2);
    out.Seek(0);
    TQXTableBall back;
    ASSERT_TRUE(back.ReadFromStream(out));
    EXPECT_EQ(out.Remaining(), 0u);
    EXPECT_EQ(back.Entry(0), t.Entry(0));
    EXPECT_EQ(back.Entry(1), t.Entry(1));
}

TEST(QXTableBall, VersionTwoCarriesTheKey) {
    TQXTableBall t;
    t.Add({0x123456, 0x654321, u"Да", 89});
    // NoResponseKey must survive a write and read like any ordinary key.
    t.Add({0xABCDEF, 0, u"", NoResponseKey});
    TByteStream s;
    t.WriteToStream(s);
    s.Seek(0);
    TQXTableBall back;
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(back.Entry(0).Key, 89);
    EXPECT_EQ(back.Entry(1).Key, NoResponseKey);
    EXPECT_EQ(back.Entry(0).BallColor, 0x123456u);
}

TEST(QXTables, UnsupportedVersionsAreRefusedAfterTheVersionOnly) {
    struct Case {
        const char* what;
        int32_t version;
        bool accepted;
    };
    const Case ball[] = {{"ball 1", 1, true}, {"ball 2", 2, true}, {"ball 3", 3, false}};
    const Case other[] = {{"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Case& c : ball) {
        SCOPED_TRACE(c.what);
        TByteStream s = EmptyRecord(c.version);
        TQXTableBall t;
        t.Add({1, 2, u"old", 0});
        // Either way the old entry is gone. An accepted record is read through to the end of its
        // 9-byte header, while a refused version stops the read right after the 4 version bytes.
        EXPECT_EQ(t.ReadFromStream(s), c.accepted);
        EXPECT_EQ(t.Count(), 0);
        EXPECT_EQ(s.Position(), c.accepted ? 9u : 4u);
    }
    for (const Case& c : other) {
        SCOPED_TRACE(c.what);
        TByteStream s1 = EmptyRecord(c.version);
        TQXTableColor colors;
        colors.Add(5);
        EXPECT_EQ(colors.ReadFromStream(s1), c.accepted);
        EXPECT_TRUE(colors.IsEmpty());
        TByteStream s2 = EmptyRecord(c.version);
        TQXTableText texts = Texts({u"old"});
        EXPECT_EQ(texts.ReadFromStream(s2), c.accepted);
        EXPECT_TRUE(texts.IsEmpty());
        EXPECT_EQ(s1.Position(), c.accepted ? 9u : 4u);
        EXPECT_EQ(s2.Position(), c.accepted ? 9u : 4u);
    }
}

TEST(QXTables, StoredCountsAreNotTrusted) {
    // A negative count is no entries; a huge count with no bytes behind it fails on the
    // first missing entry instead of allocating for all of them.
    TByteStream neg;
    // Count -5: the read succeeds with no entries.
    Head(neg, 1, 0, -5);
    neg.Seek(0);
    TQXTableText t;
    EXPECT_TRUE(t.ReadFromStream(neg));
    EXPECT_EQ(t.Count(), 0);

    TByteStream huge;
    // Count 0x7FFFFFFF with only one int behind it: the second entry is missing, so
    // StreamReadError is thrown.
    Head(huge, 1, 0, 0x7FFFFFFF);
    WriteStreamInt32(huge, 7);
    huge.Seek(0);
    TQXTableColor c;
    EXPECT_THROW(c.ReadFromStream(huge), StreamReadError);

    TByteStream ball;
    Head(ball, 2, 0, 1);
    WriteStreamInt32(ball, 1);
    WriteStreamInt32(ball, 2);
    WriteStreamWideString(ball, u"x"); // the key is missing
    ball.Seek(0);
    TQXTableBall b;
    EXPECT_THROW(b.ReadFromStream(ball), StreamReadError);
}

TEST(QXTableText, OverlongTextKeepsTheRecordInStep) {
    TByteStream s;
    Head(s, 1, 0, 2);
    // 70000 UTF-16 units: only 65535 are kept, but all of them are consumed, so "next" and the int
    // after the record are still read from the right place.
    WriteStreamWideString(s, std::u16string(70000, u'ж'));
    WriteStreamWideString(s, u"next");
    WriteStreamInt32(s, 0x5A5A5A5A); // what follows the record
    s.Seek(0);
    TQXTableText t;
    ASSERT_TRUE(t.ReadFromStream(s));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Lines()[0], std::u16string(65535, u'ж'));
    EXPECT_EQ(t.Lines()[1], u"next");
    EXPECT_EQ(ReadStreamInt32(s), 0x5A5A5A5A);
}

TEST(QXTableColor, ColorsAreConvertedToOpaqueArgb) {
    TQXTableColor t;
    // Stored values are 0x00BBGGRR and come out as 0xFFRRGGBB. For example 0x00123456 has red
    // 0x56, green 0x34 and blue 0x12, giving 0xFF563412.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x000000FF, 0xFFFF0000}, // red
        {0x0000FF00, 0xFF00FF00}, // green
        {0x00FF0000, 0xFF0000FF}, // blue
        {0x00123456, 0xFF563412}, {0x00000000, 0xFF000000},
        {0xAA000000, 0xFF000000}, // a stray high byte is dropped
    };
    for (const auto& [stored, argb] : cases)
        t.Add(stored);
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(t.Color(i), cases[i].second) << i;
    EXPECT_EQ(t.Values()[5], 0xAA000000u) << "Add stores the value unchanged";
    // An index out of range in either direction gives 0 instead of throwing.
    EXPECT_EQ(t.Color(-1), 0u);
    EXPECT_EQ(t.Color(t.Count()), 0u);
}

TEST(QXTableText, ResizeAndReorder) {
    auto lines = [](const TQXTableText& t) { return t.Lines(); };
    using L = std::vector<std::u16string>;
    const struct {
        int n;
        L expected;
    } resize[] = {
        {5, {u"A", u"B", u"A", u"B", u"A"}}, {1, {u"A"}}, {2, {u"A", u"B"}}, {0, {}}, {-3, {}},
    };
    for (const auto& c : resize) {
        TQXTableText t = Texts({u"A", u"B"});
        t.Resize(c.n);
        EXPECT_EQ(lines(t), c.expected) << c.n;
    }
    TQXTableText empty;
    // An empty table has nothing to repeat, so it stays empty.
    empty.Resize(4);
    EXPECT_TRUE(empty.IsEmpty());

    const struct {
        std::vector<int> indices;
        L expected;
    } reorder[] = {
        {{2, 0, 7}, {u"C", u"A"}},
        {{1, 1, -1, 1}, {u"B", u"B", u"B"}},
        {{}, {}},
    };
    for (const auto& c : reorder) {
        TQXTableText t = Texts({u"A", u"B", u"C"});
        t.Reorder(c.indices);
        EXPECT_EQ(lines(t), c.expected);
    }
}

TEST(QXTables, CopyFromAndClearLeaveTheFileName) {
    const std::string dir = qxtest::MakeTempDir("tables");
    TQXTableColor a;
    a.SetRandomOrder(true);
    a.Add(1);
    a.Add(2);
    ASSERT_TRUE(a.SaveToFile(dir + "a.tdc"));
    TQXTableColor b;
    b.Add(9);
    // CopyFrom takes the entries and the random flag and replaces b's own entry, but leaves b
    // without a file name.
    b.CopyFrom(a);
    EXPECT_TRUE(b.RandomOrder());
    EXPECT_EQ(b.Values(), a.Values());
    EXPECT_EQ(b.FileName(), "");
    // Clear removes the entries but keeps the random flag and the file name.
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.RandomOrder());
    EXPECT_EQ(a.FileName(), dir + "a.tdc");
}

TEST(QXTables, TableFilesHoldExactlyOneRecord) {
    const std::string dir = qxtest::MakeTempDir("tables");
    TQXTableBall ball;
    ball.Add({0xFF, 0, u"Ё", 65});
    TQXTableText text = Texts({u"один", u"два"});
    text.SetRandomOrder(true);
    ASSERT_TRUE(ball.SaveToFile(dir + "b.tdb"));
    ASSERT_TRUE(text.SaveToFile(dir + qxtest::W("тексты.tdt")));
    EXPECT_EQ(ball.FileName(), dir + "b.tdb");

    TByteStream bs(qxtest::ReadBytes(dir + "b.tdb"));
    TQXTableBall ballBack;
    ASSERT_TRUE(ballBack.ReadFromStream(bs));
    EXPECT_EQ(bs.Remaining(), 0u);
    EXPECT_EQ(ballBack.Entry(0), ball.Entry(0));

    const std::vector<uint8_t> raw = qxtest::ReadBytes(dir + qxtest::W("тексты.tdt"));
    // version 1, random 1, count 2, then "один" (4 units) and "два" (3 units)
    EXPECT_EQ(raw.size(), 4u + 1 + 4 + (4 + 8) + (4 + 6));
    TByteStream ts(raw);
    TQXTableText textBack;
    ASSERT_TRUE(textBack.ReadFromStream(ts));
    EXPECT_TRUE(textBack.RandomOrder());
    EXPECT_EQ(textBack.Lines(), text.Lines());

    // A save into a folder that does not exist throws FileWriteError.
    EXPECT_THROW(ball.SaveToFile(dir + "missing/b.tdb"), FileWriteError);
}

TEST(QXTables, ShuffleKeepsTheEntries) {
    TQXTableText text;
    TQXTableColor colors;
    TQXTableBall balls;
    for (int i = 0; i < 30; ++i) {
        text.Add(std::u16string(1, static_cast<char16_t>(u'a' + i)));
        colors.Add(static_cast<uint32_t>(i));
        balls.Add({static_cast<uint32_t>(i), 0, u"", 0});
    }
    const auto textBefore = text.Lines();
    const auto colorsBefore = colors.Values();
    text.Shuffle();
    colors.Shuffle();
    balls.Shuffle();
    // With 30 entries a shuffle that leaves every entry in place is so unlikely that the
    // inequality is expected to hold. The ball table is checked through the ball colours, which
    // were set to 0..29.
    EXPECT_NE(text.Lines(), textBefore);
    EXPECT_TRUE(std::is_permutation(text.Lines().begin(), text.Lines().end(), textBefore.begin()));
    EXPECT_NE(colors.Values(), colorsBefore);
    EXPECT_TRUE(std::is_permutation(colors.Values().begin(), colors.Values().end(), colorsBefore.begin()));
    std::vector<uint32_t> ballColors;
    for (int i = 0; i < balls.Count(); ++i)
        ballColors.push_back(balls.Entry(i).BallColor);
    EXPECT_NE(ballColors, colorsBefore);
    EXPECT_TRUE(std::is_permutation(ballColors.begin(), ballColors.end(), colorsBefore.begin()));
}
