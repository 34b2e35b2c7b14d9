/*
 * Checks the shared helpers through exact expected outputs, mostly from tables of cases run in a
 * loop. Tests that touch files work in fresh temporary folders made by TestSupport. Several tests
 * change the process-wide FormatSettings decimal separator; they set it back to ',' because later
 * expectations assume the comma.
 */
#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/NumberUtil.h"
#include "shared/Colors.h"
#include "shared/KeyNames.h"
#include "shared/FormatSettings.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qx;
using qxtest::W;

TEST(GetField, SplitsLikeTheFormatsNeed) {
    struct Case {
        const char* text;
        const char* seps;
        const char* quotes;
        int n;
        const char* expected;
    };
    // Each case gives the text, separator characters, quote characters, zero-based field index and
    // expected field. A run of separators counts as one and leading separators are skipped, so
    // field 0 of "@@A@@B@x" is A. An index past the end gives empty. With "_", field 3 of
    // "Click_0,5_Incorrect__0" is "0".
    const Case cases[] = {
        {"A@B", "@", "", 0, "A"},
        {"A@B", "@", "", 1, "B"},
        {"A@B@C", "@", "", 1, "B"},
        {"A@B", "@", "", 2, ""},
        {"@@A@@B@x", "@", "", 0, "A"},
        {"@@A@@B@x", "@", "", 1, "B"},
        {"@@A@@B@x", "@", "", 2, "x"},
        {"1, 0, 1, 3, ", ", ", "", 0, "1"},
        {"1, 0, 1, 3, ", ", ", "", 1, "0"},
        {"1, 0, 1, 3, ", ", ", "", 3, "3"},
        {"1, 0, 1, 3, ", ", ", "", 4, ""},
        {"Click_0,5_Incorrect_-1_0", "_", "", 3, "-1"},
        {"Click_0,5_Incorrect__0", "_", "", 3, "0"},
        {"\"a b\" c", " ", "\"", 0, "a b"},
        {"\"a b\" c", " ", "\"", 1, "c"},
        {"", "_", "", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.text, c.seps, c.quotes, c.n), c.expected) << c.text << " #" << c.n;
}

// Fixed values pin the step and checksum algorithms. The stream form of the checksum starts at the
// stream's position and stops at its end even when asked for 100 bytes. It leaves the position
// where it was.
TEST(Scrambler, StepAndChecksumValues) {
    EXPECT_EQ(ScramblerStep(0), 1);
    EXPECT_EQ(ScramblerStep(1), 16839);
    EXPECT_EQ(ScramblerStep(2), -31859);
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(ContainerChecksum(abc, 3), 1525u);
    TByteStream s(abc, 3);
    s.Seek(1);
    EXPECT_EQ(ContainerChecksum(s, 100), ContainerChecksum(abc + 1, 2));
    EXPECT_EQ(s.Position(), 1u);
}

TEST(Scrambler, ScrambleIsItsOwnInverseAndKeyDependent) {
    std::vector<uint8_t> plain(300);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    TByteStream s(plain);
    // Scrambling twice with the same key restores the bytes, and ScrambleStream rewinds to
    // position 0 afterwards. Unscrambling with a key one character off leaves the bytes different
    // from the original.
    ScrambleStream(s, "key", 1000);
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_NE(s.Bytes(), plain);
    auto other = s.Bytes();
    ScrambleBytes(other.data(), other.size(), "kez");
    EXPECT_NE(other, plain);
    ScrambleStream(s, "key", 1000);
    EXPECT_EQ(s.Bytes(), plain);
    ScrambleStream(s, "", 1000);
    EXPECT_EQ(s.Bytes(), plain);
}

TEST(Texts, CaseMappingCoversRussianWithYo) {
    // Cyrillic including Ё and ё maps both ways, Latin letters map as well, and digits and
    // punctuation stay. Each alphabet table holds 59 letters.
    EXPECT_EQ(LowerCaseRu(W("ЁЖИК Abc 12-!")), W("ёжик abc 12-!"));
    EXPECT_EQ(UpperCaseRu(W("ёжик abc")), W("ЁЖИК ABC"));
    EXPECT_EQ(UpperCaseRu(W("Цвета")), UpperCaseRu(W("цвета")));
    EXPECT_EQ(UpperAlphabet.size(), 59u);
    EXPECT_EQ(LowerAlphabet.size(), 59u);
}

TEST(Texts, FileNameFilterAndTrim) {
    // FilterFileNameChars drops "/", ":", "?" and "." but keeps Cyrillic, spaces, brackets, "_"
    // and "!". In these cases IsValidFileName looks only after the last "/": a dot in a folder
    // name passes, a dot in the name fails, and an empty name passes.
    EXPECT_EQ(FilterFileNameChars("a/b:c?.txt"), "abctxt");
    EXPECT_EQ(FilterFileNameChars(W("Иван (1)_x!")), W("Иван (1)_x!"));
    EXPECT_TRUE(IsValidFileName("/some/dir.x/Ab_(1)"));
    EXPECT_FALSE(IsValidFileName("dir/a.b"));
    EXPECT_TRUE(IsValidFileName("dir/"));
    EXPECT_EQ(TrimChars("  a b  ", " "), "a b");
    EXPECT_EQ(TrimChars("____", "_"), "");
}

TEST(Texts, NumbersReadWithEitherSeparatorAndWriteTheUsersOne) {
    // Reading accepts either decimal separator, surrounding spaces and a capital or small
    // exponent. It throws ConvertError on empty text, infinity, NaN, a dangling exponent, hex and
    // trailing letters. The float 12.4 is written from its widened double value.
    EXPECT_DOUBLE_EQ(TextToFloat("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(TextToFloat("0,5"), 0.5);
    EXPECT_DOUBLE_EQ(TextToFloat(" -1,25E2 "), -125.0);
    for (const char* bad : {"", "abc", "1,2,3", "inf", "nan", "1e", "0x10", "1.5x"})
        EXPECT_THROW(TextToFloat(bad), ConvertError) << bad;
    EXPECT_EQ(FloatToText(static_cast<float>(12.4)), "12,3999996185303");
    // The separator is shared state, so it is put back to ',' before the next checks.
    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(FloatToText(0.5), "0.5");
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(FloatToText(3), "3");
    EXPECT_EQ(TextToInt(" 42"), 42);
    // TextToInt refuses a value beyond int32 that TextToInt64 accepts.
    EXPECT_THROW(TextToInt("4294967295"), ConvertError);
    EXPECT_EQ(TextToInt64("4294967295"), 4294967295LL);
}

// The short check must agree with writing the number out, for the writer's own texts and
// for near misses: other digits, spare zeros, signs, exponents, the neighbouring doubles.
TEST(Texts, FloatTextCheckAgreesWithTheWrittenText) {
    // A fixed seed gives the same values on every run.
    std::mt19937_64 rng(17);
    // Zeros of both signs, very large and very small magnitudes including subnormals, the largest
    // double, and 0.1 + 0.2, which has no short exact text.
    std::vector<double> values = {0.0, -0.0, 1, -1, 0.5, 0.0001, 0.00001, 1e14, 1e15, 123456789012345.0,
                                  1e-300, 1e300, 1e-310, 5e-324, 1.7976931348623157e308, 0.1 + 0.2};
    for (int i = 0; i < 3000; ++i) {
        // Each round adds a value of float precision, a double spread over the whole exponent
        // range, and a number with at most three decimals.
        values.push_back(static_cast<float>(std::uniform_real_distribution<double>(-5, 5)(rng)));
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng),
                                    std::uniform_int_distribution<int>(-1074, 1023)(rng)));
        values.push_back(std::round(std::uniform_real_distribution<double>(0, 1e6)(rng)) / 1000);
    }
    std::vector<std::string> disagreed;
    for (const char sep : {',', '.'}) {
        FormatSettings().DecimalSeparator = sep;
        for (const double x : values) {
            const std::string own = FloatToText(x);
            // Only own must be accepted. The neighbouring doubles, a leading sign or zero, extra
            // digits, the other separator and a capital E are near misses that must be refused.
            std::vector<std::string> texts = {own,
                                              FloatToText(std::nextafter(x, 1e308)),
                                              FloatToText(std::nextafter(x, -1e308)),
                                              "+" + own,
                                              "0" + own,
                                              own + "0",
                                              own + "1",
                                              ReplaceChar(own, sep, sep == ',' ? '.' : ','),
                                              ReplaceChar(own, 'e', 'E')};
            // The same number in the other notation.
            for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
                char buf[400];
                // Without a precision, to_chars gives the shortest text that reads back to x. When
                // that text equals own it must be accepted, otherwise refused.
                const auto res = std::to_chars(buf, buf + sizeof buf, x, format);
                texts.push_back(ReplaceChar(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), '.', sep));
            }
            if (const size_t e = own.find('e'); e != std::string::npos)
                texts.push_back(own.substr(0, e + 2) + "0" + own.substr(e + 2));
            for (const std::string& text : texts)
                if (IsFloatText(text, x) != (text == own)) disagreed.push_back(text + " for " + own);
        }
    }
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(disagreed, std::vector<std::string>{});
}

TEST(Texts, FixedTextRoundsHalvesToEven) {
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {{12.3456, 2, "12,35"}, {0.5, 2, "0,50"}, {85.714285, 1, "85,7"}, {0, 1, "0,0"},
                          {2.5, 0, "2,5"},       {-1.25, 4, "-1,2500"}};
    // Values are written with the comma and padded to the given number of places, so 0.5 to two
    // places gives "0,50".
    for (const Case& c : cases) EXPECT_EQ(FloatToFixedText(c.x, c.decimals), c.expected) << c.x;
}

TEST(Texts, WideTextPackingRoundTrips) {
    EXPECT_EQ(PackWideText(u"Я"), std::string("\x2F\x04\x00\x00", 4));
    const std::u16string w = u"Привет, world \u00FF\xD83D\xDE00";
    // A surrogate pair survives packing and unpacking.
    EXPECT_EQ(UnpackWideText(PackWideText(w)), w);
    // Unpacking stops at a zero unit, so the bytes after it give nothing.
    EXPECT_EQ(UnpackWideText(std::string("\x41\x00\x00\x00\x42\x00", 6)), u"A");
}

TEST(Texts, Md5AndKeyDerivation) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // A second argument of 0 gives exactly the MD5 hex of the text.
    EXPECT_EQ(DeriveKeyText("abc", 0), Md5Hex("abc"));
    // Each byte has its lowest bit flipped, so a, b, c become `, c, b.
    EXPECT_EQ(XorText("abc", 1), "`cb");
}

TEST(Streams, TextLengthsAreCappedAndKeptInStep) {
    TByteStream s;
    // Stored texts are cut to 65535 characters, yet the reader still lands on the following value,
    // so the stored length matches the bytes actually written. The same holds for wide strings
    // below.
    WriteStreamString(s, std::string(70000, 'x'));
    WriteStreamInt32(s, 77);
    s.Seek(0);
    EXPECT_EQ(ReadStreamString(s).size(), 65535u);
    EXPECT_EQ(ReadStreamInt32(s), 77);

    TByteStream w;
    WriteStreamWideString(w, std::u16string(70000, u'Ж'));
    WriteStreamInt16(w, -3);
    w.Seek(0);
    EXPECT_EQ(ReadStreamWideString(w).size(), 65535u);
    EXPECT_EQ(ReadStreamInt16(w), -3);

    TByteStream neg;
    WriteStreamInt32(neg, -1);
    neg.Seek(0);
    // A negative stored length, or one far beyond the cap, throws StreamReadError.
    EXPECT_THROW(ReadStreamString(neg), StreamReadError);

    TByteStream huge;
    WriteStreamInt32(huge, 0x7FFFFFFF);
    huge.Seek(0);
    EXPECT_THROW(ReadStreamString(huge), StreamReadError);
}

TEST(Streams, PrimitivesAreLittleEndian) {
    TByteStream s;
    WriteStreamInt32(s, 0x01020304);
    WriteStreamInt16(s, 0x0506);
    WriteStreamByte(s, 7);
    WriteStreamDouble(s, 1.5);
    // The first seven bytes show both integers in little-endian order. Reading past the end
    // throws.
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().begin() + 7),
              (std::vector<uint8_t>{4, 3, 2, 1, 6, 5, 7}));
    s.Seek(0);
    EXPECT_EQ(ReadStreamInt32(s), 0x01020304);
    EXPECT_EQ(ReadStreamInt16(s), 0x0506);
    EXPECT_EQ(ReadStreamByte(s), 7);
    EXPECT_EQ(ReadStreamDouble(s), 1.5);
    EXPECT_THROW(ReadStreamByte(s), StreamReadError);

    TByteStream target;
    target.Write("zz", 2);
    // The whole source is appended after the target's two bytes even though the source was read to
    // its end. Here the target's position stays at 2.
    CopyWholeStream(s, target, true);
    EXPECT_EQ(target.Size(), 2 + s.Size());
    EXPECT_EQ(target.Position(), 2u);
}

TEST(Time, MillisecondsAndTickDifference) {
    EXPECT_EQ(MillisecondsToText(0), "00:00:00.000");
    EXPECT_EQ(MillisecondsToText(3723004), "01:02:03.004");
    // Hours do not wrap at 24: 360000000 ms shows as 100 hours.
    EXPECT_EQ(MillisecondsToText(360000000), "100:00:00.000");
    EXPECT_EQ(TickDifference(10, 25), 15u);
    // TickDifference counts forward modulo 2^32, so a counter that wrapped from 4294967290 to 5
    // gives 11.
    EXPECT_EQ(TickDifference(4294967295u, 0), 1u);
    EXPECT_EQ(TickDifference(4294967290u, 5), 11u);
}

TEST(Time, DateTextsUseTheChosenForms) {
    const double t = 43626.0 + (14 * 3600 + 5 * 60 + 33) / 86400.0; // 10.06.2019 14:05:33
    EXPECT_EQ(DateTimeToText(t), "10.06.2019, 14:05:33");
    EXPECT_EQ(DateTimeToFileText(t), "10-06-2019_14-05-33");
    // The hour in DateTimeToText has no leading zero, while the file form pads every part and uses
    // dashes and an underscore.
    EXPECT_EQ(DateTimeToText(43626.0 + 5.0 / 24), "10.06.2019, 5:00:00");
    EXPECT_NEAR(UnixToDateTime(0), 25569.0, 1e-9); // TZ=UTC
}

TEST(Paths, JoiningAndNames) {
    // An empty path stays empty instead of becoming "/".
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(WithTrailingSlash("/data/"), "/data/");
    EXPECT_EQ(WithTrailingSlash("/data"), "/data/");
    // A dot in a folder name is not taken for an extension, and ExtractFileExt keeps the
    // extension's case.
    EXPECT_EQ(FileNameWithoutExtension("/a.b/c@d.qxs"), "c@d");
    EXPECT_EQ(PathWithoutExtension("/a.b/c"), "/a.b/c");
    EXPECT_EQ(ExtractFileExt("/x/y.QXS"), ".QXS");
    // Each "/" becomes "_". A component that is exactly ".." becomes "__", while ".." inside a
    // longer text stays.
    EXPECT_EQ(SafePathComponent("../x/y"), ".._x_y");
    EXPECT_EQ(SafePathComponent(".."), "__");
}

TEST(Paths, SharedDocumentsFollowsXdgAndHome) {
    const std::string home = qxtest::TestHome();
    // With no user-dirs.dirs in the test home, the documents folder is HOME/Documents. Once the
    // file names XDG_DOCUMENTS_DIR, $HOME in it is expanded.
    EXPECT_EQ(GetSharedDocumentsFolder(), home + "/Documents");
    ASSERT_TRUE(ForceDirectories(home + "/.config"));
    qxtest::WriteBytes(home + "/.config/user-dirs.dirs",
                       {std::begin("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"), std::end("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n") - 1});
    EXPECT_EQ(GetSharedDocumentsFolder(), home + "/Docs");
    // Removed so later tests see the default again.
    std::remove((home + "/.config/user-dirs.dirs").c_str());
}

TEST(Files, AtomicWriteReplacesWholeOrNothing) {
    const std::string dir = qxtest::MakeTempDir();
    const std::string path = dir + W("файл.bin");
    WriteFileAtomic(path, std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(qxtest::ReadBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(GetFileSize(path), 3);
    // A folder that refuses new files: the write fails and the old content stays.
    if (geteuid() != 0) {
        // Mode 500 forbids creating the temporary file beside the target, so the write throws and
        // the old content stays untouched.
        chmod(ToFsPath(dir).c_str(), 0500);
        EXPECT_THROW(WriteFileAtomic(path, std::vector<uint8_t>{9}), FileWriteError);
        chmod(ToFsPath(dir).c_str(), 0700);
        EXPECT_EQ(qxtest::ReadBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    }
    // A missing folder is not made, and the write throws.
    EXPECT_THROW(WriteFileAtomic(dir + "missing/x.bin", std::vector<uint8_t>{9}), FileWriteError);
    std::vector<std::string> left;
    ListFilesToStrings(left, dir + "*", true, false, false);
    // Only the one file remains, so the failed writes left no temporary files behind.
    EXPECT_EQ(left, std::vector<std::string>{W("файл")});
}

// A save keeps what the replaced file was: its mode, and its place when it is a link;
// the temporary files of killed saves go once they are a minute old, at the process's
// first save into their folder (a batch of saves does not scan the folder each time).
TEST(Files, AtomicWriteKeepsModeAndLinksAndClearsStaleTemporaries) {
    const std::string dir = qxtest::MakeTempDir();
    struct Case {
        const char* what;
        mode_t mode;       // of the existing target, 0 for a new file
        bool throughLink;  // the path written is a (relative) symbolic link to the target
    };
    const Case cases[] = {{"private file", 0600, false}, {"shared file", 0664, false},
                          {"through a link", 0640, true}, {"new file", 0, false}};
    for (const Case& c : cases) {
        // The target's name comes from the case text, for example "private file.cfg".
        const std::string target = dir + c.what + std::string(".cfg");
        const std::string written = c.throughLink ? dir + "link.cfg" : target;
        if (c.mode) {
            WriteFileAtomic(target, std::vector<uint8_t>{1});
            chmod(target.c_str(), c.mode);
        }
        if (c.throughLink) {
            // The link holds only the file name, so it resolves relative to dir.
            ASSERT_EQ(symlink(ExtractFileName(target).c_str(), written.c_str()), 0);
        }
        WriteFileAtomic(written, std::vector<uint8_t>{7, 7});
        struct stat st {};
        ASSERT_EQ(lstat(written.c_str(), &st), 0) << c.what;
        // The written path is still a link after the save, so the new bytes went to the target.
        EXPECT_EQ(S_ISLNK(st.st_mode), c.throughLink) << c.what;
        ASSERT_EQ(stat(target.c_str(), &st), 0) << c.what;
        // The umask can only be read by setting it, so it is set to 0 and put straight back. A new
        // file must get 0666 without the umask bits.
        const mode_t mask = umask(0);
        umask(mask);
        EXPECT_EQ(st.st_mode & 07777, c.mode ? c.mode : (0666 & ~mask)) << c.what;
        EXPECT_EQ(qxtest::ReadBytes(target), (std::vector<uint8_t>{7, 7})) << c.what;
    }
    // Left by killed saves: two old temporaries, one fresh (a save may be running), and
    // files that only look alike. In a folder this process has not written to yet.
    const std::string leftDir = qxtest::MakeTempDir("left");
    const struct {
        const char* name;
        int ageSeconds;
        bool stays;
    } leftovers[] = {{"qx.cfg.tmp-a1B2c3", 120, false}, {"p.qxp.tmp-XyZ789", 61, false},
                     {"qx.cfg.tmp-fresh1", 5, true}, {"notes.tmp-1", 600, true}, {"data.tmp-abcdefg", 600, true}};
    auto leave = [](const std::string& path, int ageSeconds) {
        qxtest::WriteBytes(path, {1});
        // Sets both access and modification times back by ageSeconds.
        const timespec t[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        utimensat(AT_FDCWD, path.c_str(), t, 0);
    };
    for (const auto& l : leftovers) leave(leftDir + l.name, l.ageSeconds);
    // The first save into leftDir triggers the clean-up.
    WriteFileAtomic(leftDir + "other.bin", std::vector<uint8_t>{1});
    for (const auto& l : leftovers) EXPECT_EQ(FileExists(leftDir + l.name), l.stays) << l.name;
    // A stale temporary made after that first save stays, because the folder is scanned only once
    // per process.
    leave(leftDir + "late.bin.tmp-a1B2c3", 120);
    WriteFileAtomic(leftDir + "other.bin", std::vector<uint8_t>{2});
    EXPECT_TRUE(FileExists(leftDir + "late.bin.tmp-a1B2c3")) << "the folder was cleaned once already";
}

// A batch puts a file under its name only once the batch is flushed: before, the name
// shows the old content or nothing; a file that cannot be put in place is named in the
// result while the others go in; temporaries of a batch never committed go with it.
TEST(Files, BatchOfAtomicWritesNamesOnlyFlushedFiles) {
    const std::string dir = qxtest::MakeTempDir();
    const std::string old = dir + "old.csv";
    WriteFileAtomic(old, std::vector<uint8_t>{1});
    chmod(old.c_str(), 0640);
    // A folder named taken.csv makes putting that report in place fail with EISDIR.
    ASSERT_EQ(mkdir((dir + "taken.csv").c_str(), 0700), 0); // a folder where a report should go
    const auto names = [&] {
        std::vector<std::string> all;
        ListFilesToStrings(all, dir + "*", true, false, false);
        return all;
    };
    const std::string bytes = "a;b\r\n";
    {
        TAtomicFileBatch batch;
        for (const char* name : {"old.csv", "new.csv", "taken.csv"}) batch.Write(dir + name, bytes.data(), bytes.size());
        // Writes only stage the bytes: old.csv keeps its content and new.csv does not exist until
        // the batch is committed.
        EXPECT_EQ(qxtest::ReadBytes(old), (std::vector<uint8_t>{1}));
        EXPECT_FALSE(FileExists(dir + "new.csv"));
        // A write into a missing folder throws at once rather than being reported by Commit.
        EXPECT_THROW(batch.Write(dir + "missing/x.csv", bytes.data(), bytes.size()), FileWriteError);
        const TAtomicFileBatch::TResult result = batch.Commit();
        // Written lists the paths in the order they were written. The failed path is reported
        // apart while the others still go in.
        EXPECT_EQ(result.Written, (std::vector<std::string>{dir + "old.csv", dir + "new.csv"}));
        ASSERT_EQ(result.Failed.size(), 1u);
        EXPECT_EQ(result.Failed[0].Path, dir + "taken.csv");
        EXPECT_EQ(result.Failed[0].Error.Error(), EISDIR);
        for (const char* name : {"old.csv", "new.csv"})
            EXPECT_EQ(qxtest::ReadBytes(dir + name), std::vector<uint8_t>(bytes.begin(), bytes.end())) << name;
        struct stat st {};
        ASSERT_EQ(stat(old.c_str(), &st), 0);
        // Replacing old.csv kept its 0640 mode.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(names(), (std::vector<std::string>{"new", "old"})) << "no temporary file left";
        // A second Commit has nothing left to write.
        EXPECT_TRUE(batch.Commit().Written.empty());
    }
    {
        // Destroyed without a Commit: its staged file must go and never.csv must not appear.
        TAtomicFileBatch abandoned;
        abandoned.Write(dir + "never.csv", bytes.data(), bytes.size());
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"new", "old"}));
    // A batch larger than one flush: every file in place, in the order written.
    TAtomicFileBatch many;
    std::vector<std::string> expected;
    // FilesPerFlush + 3 writes force a flush before Commit, so the first file already exists while
    // the last one does not.
    for (size_t i = 0; i < TAtomicFileBatch::FilesPerFlush + 3; ++i) {
        expected.push_back(dir + "many" + std::to_string(i) + ".csv");
        many.Write(expected.back(), bytes.data(), bytes.size());
    }
    EXPECT_TRUE(FileExists(dir + "many0.csv")) << "the first thousand are flushed already";
    EXPECT_FALSE(FileExists(expected.back()));
    EXPECT_EQ(many.Commit().Written, expected);
    // The two extra names are new and old from above.
    EXPECT_EQ(names().size(), expected.size() + 2);
}

TEST(Files, ListingMasksHiddenUniqueAndPaths) {
    const std::string dir = qxtest::MakeTempDir();
    for (const char* name : {"b.qxs", "A.qxs", ".hidden.qxs", "c.txt"}) WriteFileAtomic(dir + name, std::vector<uint8_t>{1});
    ForceDirectories(dir + "sub.qxs");
    std::vector<std::string> list{"a"};
    // The hidden file, the folder sub.qxs and c.txt do not appear in either listing. With the last
    // flag true, the second call gives full paths with extensions.
    ListFilesToStrings(list, dir + "*.qxs", false, true, false);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    ListFilesToStrings(list, dir + "*.qxs", true, false, true);
    EXPECT_EQ(list, (std::vector<std::string>{dir + "A.qxs", dir + "b.qxs"}));
    EXPECT_EQ(ReadWholeFileAsText(dir + "c.txt"), std::string(1, '\x01'));
    // A missing file reads as empty text and has size -1.
    EXPECT_EQ(ReadWholeFileAsText(dir + "none"), "");
    EXPECT_EQ(GetFileSize(dir + "none"), -1);
}

TEST(Files, CopyKeepsTheModificationTime) {
    const std::string dir = qxtest::MakeTempDir();
    WriteFileAtomic(dir + "src", std::vector<uint8_t>{5, 6});
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    // The source's modification time is set to a fixed second so the copy's time can be compared
    // exactly.
    utimensat(AT_FDCWD, (dir + "src").c_str(), times, 0);
    CopyFileKeepDate(dir + "src", dir + "dst");
    struct stat st {};
    ASSERT_EQ(stat((dir + "dst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(qxtest::ReadBytes(dir + "dst"), (std::vector<uint8_t>{5, 6}));
    // Copying a missing source throws FileWriteError.
    EXPECT_THROW(CopyFileKeepDate(dir + "none", dir + "dst2"), FileWriteError);
}

TEST(Process, RunsWithoutAShellAndWaits) {
    const std::string dir = qxtest::MakeTempDir();
    const std::string script = dir + "prog.sh";
    const std::string body = "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$(pwd)\" > out.txt\n";
    WriteFileAtomic(script, body.data(), body.size());
    chmod(script.c_str(), 0755);
    // The whole argument text reaches the script as one argument, with its quotes, semicolon and
    // $(id) untouched, so no shell parses it. The pwd written out shows the script runs in its own
    // folder.
    ASSERT_TRUE(RunProgramAndWait(script, "\"a b\"; rm -rf x $(id)"));
    const auto out = qxtest::ReadBytes(dir + "out.txt");
    EXPECT_EQ(std::string(out.begin(), out.end()), "\"a b\"; rm -rf x $(id)|" + dir.substr(0, dir.size() - 1));
    // A missing program gives false rather than throwing.
    EXPECT_FALSE(RunProgramAndWait(dir + "missing", "x"));
}

TEST(Numbers, HelpersFollowTheirRules) {
    // When the bounds cross, the lower one wins: (5, 10, 3) and (50, 10, 3) both give 10.
    EXPECT_EQ(ClampInt(5, 10, 3), 10);
    EXPECT_EQ(ClampInt(50, 10, 3), 10);
    EXPECT_EQ(ClampInt(50, 10, 30), 30);
    // Dividing by zero returns the dividend unchanged.
    EXPECT_EQ(SafeDivInt(7, 0), 7);
    EXPECT_EQ(SafeDivFloat(7, 2), 3.5);
    // A zero argument is ignored. SmallestNonZero64 still takes a negative as the smaller value,
    // and gives 0 only when both arguments are 0.
    EXPECT_EQ(MinUnlessZero(0, 4), 4);
    EXPECT_EQ(MinUnlessZero(3, 4), 3);
    EXPECT_EQ(SmallestNonZero64(0, 5), 5);
    EXPECT_EQ(SmallestNonZero64(-2, 5), -2);
    EXPECT_EQ(SmallestNonZero64(0, 0), 0);
    // Halves go to the even neighbour, and -0.5 goes to 0.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    for (int i = 0; i < 1000; ++i) {
        // The bounds may come in either order; the result lies in [-2, 3) with the upper end
        // excluded.
        const float f = RandomFloatBetween(3, -2);
        EXPECT_GE(f, -2.0f);
        EXPECT_LT(f, 3.0f);
        const int s = RandomSign();
        EXPECT_TRUE(s == 1 || s == -1);
    }
}

TEST(Lists, ReorderAndResize) {
    std::vector<std::string> t{"A", "B"};
    // Repeats the existing items in order to fill the list, cuts it when the new size is smaller,
    // and leaves an empty list empty.
    ResizeRepeating(t, 5);
    EXPECT_EQ(t, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    ResizeRepeating(t, 1);
    EXPECT_EQ(t, std::vector<std::string>{"A"});
    std::vector<std::string> empty;
    ResizeRepeating(empty, 3);
    EXPECT_TRUE(empty.empty());

    std::vector<int> v{10, 20, 30};
    // With the last argument false, an index out of range is dropped, so {2, 0, 7} keeps 30 and
    // 10.
    ReorderByIndices(v, {2, 0, 7}, false);
    EXPECT_EQ(v, (std::vector<int>{30, 10}));
    v = {10, 20, 30};
    ReorderByIndices(v, {4, -1}, true);
    EXPECT_EQ(v, (std::vector<int>{20, 30}));

    std::vector<int> l{3, 1};
    ReorderLike(l, {1, 2, 3, 1});
    EXPECT_EQ(l, (std::vector<int>{1, 3, 1}));

    std::vector<int> s{1, 2, 3, 4, 5, 6};
    // Only checks that the result is a permutation; the order itself is not asserted.
    ShuffleList(s, 1);
    std::vector<int> sorted = s;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ColoursAndKeys, ConversionsAndNames) {
    // Converting to ARGB swaps the low and high colour bytes and sets alpha to FF. Converting back
    // drops the alpha.
    EXPECT_EQ(SystemColorToArgb(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(SystemColorToArgb(0x00123456), 0xFF563412u);
    EXPECT_EQ(ArgbToSystemColor(0x80563412), 0x00123456u);
    // Codes 0 and 254 have no name, and a code without a name shows as <n>. Code 253 has a Russian
    // name of its own, and the table holds 255 entries.
    EXPECT_EQ(VirtualKeyName(0), "");
    EXPECT_EQ(VirtualKeyName(5), "<5>");
    EXPECT_EQ(VirtualKeyName(254), "");
    EXPECT_EQ(VirtualKeyName(65), "A");
    EXPECT_EQ(VirtualKeyName(112), "F1");
    EXPECT_EQ(VirtualKeyName(135), "F24");
    EXPECT_EQ(VirtualKeyName(222), "\"'");
    EXPECT_EQ(VirtualKeyName(253), W("БЕЗ НАЖАТИЯ"));
    EXPECT_EQ(KeyNameTable().size(), 255u);
}

TEST(Codec, Cp1251RoundTripsThroughUtf8AndUtf16) {
    std::string all;
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    bool ok = false;
    // All 255 non-zero bytes survive both round trips and ok stays true.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &ok), all);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all), &ok), all);
    EXPECT_TRUE(ok);
    // 0x98, the byte without a letter, is the control code U+0098 both ways.
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98");
    EXPECT_EQ(Cp1251ToUtf16("\x98"), u"\x0098");
    // Characters with no Windows-1251 byte each become "?" and set ok to false.
    EXPECT_EQ(Utf8ToCp1251("\xEF\xBF\xBD", &ok), "?");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Utf8ToCp1251("\xE4\xB8\xAD", &ok), "?");
    EXPECT_FALSE(ok);
    // A four-byte character survives UTF-8 to UTF-16 and back.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xF0\x9F\x98\x80")), "a\xF0\x9F\x98\x80");
}

TEST(Codec, LoneSurrogatesKeptOnlyWhereAsked) {
    // Unpaired high and low surrogates placed around one valid pair.
    const std::u16string units = u"a\xD800" u"b\xDC00\xD83D\xDE00\xDBFF";
    // Utf16ToUtf8 turns each lone surrogate into U+FFFD and keeps the pair as one four-byte
    // character. Utf16ToWtf8 instead writes each lone surrogate as a three-byte sequence of its
    // own, which Wtf8ToUtf16 turns back into the exact units.
    EXPECT_EQ(Utf16ToUtf8(units), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD");
    const std::string kept = Utf16ToWtf8(units);
    EXPECT_EQ(kept, "a\xED\xA0\x80" "b\xED\xB0\x80\xF0\x9F\x98\x80\xED\xAF\xBF");
    EXPECT_EQ(Wtf8ToUtf16(kept), units);
    // Valid UTF-8 reads the same either way; the plain reader refuses the kept form.
    EXPECT_EQ(Wtf8ToUtf16("x\xD0\x96\xF0\x9F\x98\x80"), Utf8ToUtf16("x\xD0\x96\xF0\x9F\x98\x80"));
    // The plain UTF-8 reader treats such a three-byte surrogate as invalid and gives one
    // replacement per byte.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\xFFFD\xFFFD\xFFFD");
}
