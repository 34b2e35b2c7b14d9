// Why a damaged file does not load: the cause and the byte it applies at, for protocols and
// scenarios, and how a person reads it.

#include "shared/LoadError.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

using namespace qx;

namespace {

std::vector<uint8_t> SavedProtocol() {
    TQuorixProtocol p;
    p.UserName = "Trainee";
    p.ScenarioName = "Tracking";
    p.Parameters.SetInt("iBallsCount", 8);
    p.AddEvent("MouseClick_True", 1.5f);
    p.Results.SetValue("TrainingTime", "12");
    return p.SaveToBytes();
}

TLoadError ProtocolFrom(std::vector<uint8_t> bytes) {
    TQuorixProtocol p;
    return p.LoadBytes(bytes.data(), bytes.size());
}

TEST(LoadError, ADamagedProtocolNamesTheCauseAndTheByte) {
    const std::vector<uint8_t> whole = SavedProtocol();
    ASSERT_FALSE(ProtocolFrom(whole));

    // One byte short: the results container, the last record, is cut; so it is wherever
    // inside it the file ends, and the cut header names an earlier byte.
    const TLoadError lastByte = ProtocolFrom({whole.begin(), whole.end() - 1});
    ASSERT_EQ(lastByte.Cause, TLoadCause::Truncated);
    const uint64_t results = lastByte.Offset;
    EXPECT_GT(results, 20u);
    const TLoadError inside = ProtocolFrom({whole.begin(), whole.begin() + static_cast<long>(results) + 10});
    EXPECT_EQ(inside.Cause, TLoadCause::Truncated);
    EXPECT_EQ(inside.Offset, results);
    const TLoadError head = ProtocolFrom({whole.begin(), whole.begin() + 6});
    EXPECT_EQ(head.Cause, TLoadCause::Truncated);
    EXPECT_EQ(head.Offset, 4u); // the first name starts after the version
    EXPECT_EQ(ProtocolFrom({whole.begin(), whole.begin() + 2}).Offset, 0u);

    std::vector<uint8_t> version = whole;
    version[0] = 2;
    const TLoadError newer = ProtocolFrom(version);
    EXPECT_EQ(newer.Cause, TLoadCause::NewerVersion);
    EXPECT_EQ(newer.Version, 2);

    const std::string dir = qxtest::MakeTempDir("loaderror");
    TQuorixProtocol p;
    EXPECT_EQ(p.Load(dir + "missing.qxp").Cause, TLoadCause::Missing);
}

TEST(LoadError, ADamagedScenarioNamesTheCauseAndTheByte) {
    TQuorixScenario good;
    good.Parameters.SetInt("iBallsCount", 8);
    const std::vector<uint8_t> whole = good.SaveToBytes();
    TQuorixScenario sc;
    ASSERT_FALSE(sc.LoadBytes(whole.data(), whole.size(), true, {}));

    EXPECT_EQ(sc.LoadBytes(whole.data(), 5, true, {}).Cause, TLoadCause::Truncated);
    std::vector<uint8_t> flipped = whole;
    flipped.back() ^= 0x55;
    EXPECT_EQ(sc.LoadBytes(flipped.data(), flipped.size(), true, {}).Cause, TLoadCause::BadChecksum);
    std::vector<uint8_t> longer = whole;
    longer[1] = 0x7F; // a stored length far past the file
    EXPECT_EQ(sc.LoadBytes(longer.data(), longer.size(), true, {}).Cause, TLoadCause::BadLength);

    const std::vector<uint8_t> seven = TQuorixScenario::WrapBody({7, 0, 0, 0});
    const TLoadError newer = sc.LoadBytes(seven.data(), seven.size(), true, {});
    EXPECT_EQ(newer.Cause, TLoadCause::NewerVersion);
    EXPECT_EQ(newer.Version, 7);
    EXPECT_EQ(newer.Offset, 8u);
    // A description longer than the body: the record starts right after the version.
    const std::vector<uint8_t> cut = TQuorixScenario::WrapBody({6, 0, 0, 0, 0xFF, 0, 0, 0, 'a'});
    const TLoadError description = sc.LoadBytes(cut.data(), cut.size(), true, {});
    EXPECT_EQ(description.Cause, TLoadCause::Truncated);
    EXPECT_EQ(description.Offset, 12u);
}

TEST(LoadError, ReadsAsAPersonWouldSayIt) {
    EXPECT_EQ(LoadErrorText({TLoadCause::Truncated, 1234}), "данные обрываются на байте 1 234");
    EXPECT_EQ(LoadErrorText({TLoadCause::NewerVersion, 8, 0, 7}), "файл версии 7, которую эта программа не читает");
    EXPECT_EQ(LoadErrorText({TLoadCause::NotReadable, 0, EACCES}), "нет прав на чтение файла");
    EXPECT_EQ(LoadErrorTextEn({TLoadCause::Truncated, 1234}), "the data ends at byte 1234");
}

} // namespace
