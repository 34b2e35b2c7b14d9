/*
 * Checks that the header reader, which takes only the four header texts and the two times from a
 * saved protocol, accepts and rejects exactly the bytes the full loader does. A small protocol is
 * saved to bytes and then cut, damaged at its container heads, version or first text length,
 * changed at random, or written as odd files. Each variant goes through the loader and the header
 * reader, and ExpectSameAsLoader compares both verdicts and every header field. The loader is
 * always the reference, so these tests never state on their own which damage should load.
 */
#include "shared/FileUtil.h"
#include "shared/ProtocolHeader.h"
#include "shared/QuorixProtocol.h"
#include "tests/core/ProtocolTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sys/stat.h>

using namespace qx;
using qxtest::W;

namespace {

// Fills every header field and records one stage with one click, so the saved bytes hold non-empty
// header texts and at least two containers. The user parameter lets a test swap in a very long
// name.
TQuorixProtocol SmallProtocol(const std::string& user = W("Иванов")) {
    TQuorixProtocol p;
    p.ScenarioCategory = W("Память");
    p.ScenarioName = W("Числа");
    p.UserName = user;
    p.GroupName = W("Группа 1");
    p.StartTime = 45000.25;
    p.FinishTime = 45000.5;
    p.Parameters.SetBool("bPrimingMode", true);
    qxtest::AddStageBalls(p, 2, 1);
    p.BeginStage(0.5f);
    p.AddEvent("Click_0,4_Correct_0_0", 0.9f);
    p.EndStage(1.25f, 1.75f);
    return p;
}

// The head reader must accept exactly what the loader accepts, and give its header fields.
void ExpectSameAsLoader(const std::vector<uint8_t>& bytes, const std::string& what) {
    TQuorixProtocol loaded;
    const bool loads = loaded.LoadFromBytes(bytes.data(), bytes.size());
    TProtocolHeader head;
    // A marker in UserName: when both sides reject the bytes, the failed load leaves an empty
    // name, so the reader must clear the field rather than keep what the caller passed in.
    head.UserName = "stale";
    ASSERT_EQ(ReadProtocolHeaderFromBytes(bytes.data(), bytes.size(), head), loads) << what;
    EXPECT_EQ(head.UserName, loaded.UserName) << what;
    EXPECT_EQ(head.GroupName, loaded.GroupName) << what;
    EXPECT_EQ(head.ScenarioCategory, loaded.ScenarioCategory) << what;
    EXPECT_EQ(head.ScenarioName, loaded.ScenarioName) << what;
    // Times are compared bit by bit, because damaged bytes can yield a NaN, which never compares
    // equal to itself with ==.
    EXPECT_EQ(std::memcmp(&head.FinishTime, &loaded.FinishTime, sizeof(double)), 0) << what;
    EXPECT_EQ(std::memcmp(&head.StartTime, &loaded.StartTime, sizeof(double)), 0) << what;
}

// Offsets in ascending order, so [0] and [1] are the first two container tags in the file.
std::vector<size_t> MagicOffsets(const std::vector<uint8_t>& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i + 7 <= b.size(); ++i)
        if (std::memcmp(b.data() + i, "ItemDTA", 7) == 0) at.push_back(i);
    return at;
}

// Writes in the machine's own byte order, the same way the loader and Int32At read the fields
// back.
void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

} // namespace

TEST(ProtocolHeader, ReadsTheHeadOfAGoodFile) {
    TQuorixProtocol p = SmallProtocol();
    const std::string folder = qxtest::MakeTempDir("head");
    ASSERT_TRUE(p.SaveToFile(folder + "a.qxp").Ok);
    TProtocolHeader head;
    ASSERT_TRUE(ReadProtocolHeader(folder + "a.qxp", head));
    EXPECT_EQ(head.UserName, W("Иванов"));
    EXPECT_EQ(head.GroupName, W("Группа 1"));
    EXPECT_EQ(head.ScenarioCategory, W("Память"));
    EXPECT_EQ(head.ScenarioName, W("Числа"));
    EXPECT_EQ(head.StartTime, 45000.25);
    EXPECT_EQ(head.FinishTime, 45000.5);
}

// Every length the file could be cut to, so no cut lands in a spot the walk misjudges.
TEST(ProtocolHeader, EveryCutAgreesWithTheLoader) {
    // Covers every prefix from 0 bytes up to the whole file; only the full length is expected to
    // load.
    TQuorixProtocol p = SmallProtocol();
    const std::vector<uint8_t> bytes = p.SaveToBytes();
    for (size_t n = 0; n <= bytes.size(); ++n)
        ExpectSameAsLoader(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)),
                           "cut at " + std::to_string(n));
}

TEST(ProtocolHeader, DamagedContainerHeadsAgreeWithTheLoader) {
    TQuorixProtocol p = SmallProtocol();
    const std::vector<uint8_t> good = p.SaveToBytes();
    const std::vector<size_t> magics = MagicOffsets(good);
    ASSERT_GE(magics.size(), 2u);
    // A zero size, a negative size, sizes too small to hold a store, a size that overflows when
    // added to an offset, and the whole file length, which is more than remains after the tag.
    const int32_t sizes[] = {0, -1, 1, 3, INT32_MAX, static_cast<int32_t>(good.size())};
    for (size_t c = 0; c < 2; ++c) {
        const size_t at = magics[c];
        std::vector<uint8_t> b = good;
        b[at] = 'X'; // foreign magic: the loader moves on after it
        ExpectSameAsLoader(b, "magic " + std::to_string(c));
        for (int32_t size : sizes) {
            b = good;
            // The 32-bit size follows the seven-byte tag directly.
            PutInt32(b, at + 7, size);
            ExpectSameAsLoader(b, "container " + std::to_string(c) + " size " + std::to_string(size));
            // The same with the bytes after the head cut away.
            b.resize(at + 11);
            // Only the tag and the size are left, so any size above zero points past the end.
            ExpectSameAsLoader(b, "cut container " + std::to_string(c) + " size " + std::to_string(size));
        }
    }
    std::vector<uint8_t> version = good;
    // The version is the first 32-bit field; only version 1 loads.
    PutInt32(version, 0, 2);
    ExpectSameAsLoader(version, "version 2");
    std::vector<uint8_t> negativeText = good;
    // Offset 4 holds the length of the first header text.
    PutInt32(negativeText, 4, -5);
    ExpectSameAsLoader(negativeText, "negative text length");
}

TEST(ProtocolHeader, RandomDamageAgreesWithTheLoader) {
    TQuorixProtocol p = SmallProtocol();
    const std::vector<uint8_t> good = p.SaveToBytes();
    // A fixed seed, so a failing round can be found again by its number.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> b = good;
        // One to three bytes are overwritten in each round.
        const int flips = 1 + static_cast<int>(rng() % 3);
        for (int f = 0; f < flips; ++f) {
            // Mostly in the head and the container heads, where the decisions are made.
            const size_t at = rng() % 2 ? rng() % std::min<size_t>(b.size(), 120) : rng() % b.size();
            b[at] = static_cast<uint8_t>(rng());
        }
        // One round in four also cuts the file to a random shorter length, from 0 up to one byte
        // short.
        if (rng() % 4 == 0) b.resize(rng() % b.size());
        ExpectSameAsLoader(b, "round " + std::to_string(round));
    }
}

TEST(ProtocolHeader, FilesAgreeWithTheLoader) {
    const std::string folder = qxtest::MakeTempDir("headfiles");
    // Names longer than the first block the reader takes.
    TQuorixProtocol longNames = SmallProtocol(std::string(9000, 'u'));
    ASSERT_TRUE(longNames.SaveToFile(folder + "long.qxp").Ok);
    std::vector<uint8_t> cut = longNames.SaveToBytes();
    // One byte short, so the loader rejects it even though the whole header is present.
    cut.resize(cut.size() - 1);
    qxtest::WriteBytes(folder + "cut.qxp", cut);
    qxtest::WriteBytes(folder + "empty.qxp", {});
    // A folder bearing the protocol's file name; reading it must fail like a missing file.
    ASSERT_TRUE(ForceDirectories(folder + "dir.qxp/"));

    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"long.qxp", true}, {"cut.qxp", false}, {"empty.qxp", false}, {"missing.qxp", false},
                 {"dir.qxp", false}};
    for (const Case& c : cases) {
        TQuorixProtocol loaded;
        const std::string path = folder + c.name;
        EXPECT_EQ(loaded.LoadFromFile(path), c.loads) << c.name;
        TProtocolHeader head;
        EXPECT_EQ(ReadProtocolHeader(path, head), c.loads) << c.name;
        // After a failed read both names are empty, because a failed load leaves the loader's
        // protocol empty.
        EXPECT_EQ(head.UserName, loaded.UserName) << c.name;
    }
}
