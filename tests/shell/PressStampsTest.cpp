// A press's moment and the picture it was made on.

#include "training/shell/PressStamps.h"

#include <gtest/gtest.h>

using namespace qx;

TEST(PressStamps, TheServersStampWhenItFitsTheClock) {
    const struct {
        std::optional<uint32_t> Server;
        uint32_t Read, Now, Expected;
    } cases[] = {
        {1000u, 1016u, 1017u, 1000u},              // the press, not the pump that read it
        {std::nullopt, 1016u, 1017u, 1016u},       // no server time (not X11)
        {4294967290u, 10u, 12u, 4294967290u},      // across the clock's wrap
        {1020u, 1016u, 1017u, 1020u},              // a few ms ahead: rounding of two clocks
        {1100u, 1016u, 1017u, 1016u},              // far ahead: another machine's clock
        {5u, 90016u, 90017u, 90016u},              // long before: another machine's clock
    };
    for (const auto& c : cases) EXPECT_EQ(TPressStamps::Moment(c.Server, c.Read, c.Now), c.Expected) << c.Read;
    EXPECT_FLOAT_EQ(TPressStamps::Offset(4294967290u, 4u), 0.010f);
    EXPECT_FLOAT_EQ(TPressStamps::Offset(1000u, 998u), 0.0f);
}

TEST(PressStamps, TheBallComesFromThePictureOnTheScreenAtThePress) {
    TPressStamps st;
    EXPECT_EQ(st.BallAt(100, 50, 50), -1); // nothing shown yet
    // Ball 3 under pixel (50, 50) in the picture shown at 100; it has moved away and ball 4
    // is there in the picture shown at 116.
    st.Shown(100, {{50, 50, 10, 3}}, 200, 100);
    EXPECT_EQ(st.BallAt(90, 50, 50), 3); // before any later picture: the only one
    st.Shown(116, {{150, 50, 10, 3}, {50, 50, 10, 4}}, 200, 100);
    const struct {
        uint32_t Tick;
        int X, Expected;
    } cases[] = {{108, 50, 3}, {115, 50, 3}, {116, 50, 4}, {130, 50, 4}, {108, 150, -1}, {120, 150, 3}, {120, 250, -1}};
    for (const auto& c : cases) EXPECT_EQ(st.BallAt(c.Tick, c.X, 50), c.Expected) << c.Tick << " " << c.X;
}
