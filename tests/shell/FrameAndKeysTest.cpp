/*
 * Checks the frame-time ring and the key and button mappings: the ring averages harmonically and
 * holds 60 entries once full, unknown or out-of-range scancodes give 0, and X1 gives -1.
 */
#include "shared/KeyNames.h"
#include "training/shell/FrameTimeRing.h"
#include "training/shell/KeyMapping.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

using namespace qx;

TEST(FrameTimeRing, HarmonicMeanAndWrap) {
    TFrameTimeRing ring;
    ring.Add(7);
    EXPECT_FLOAT_EQ(ring.FrameSeconds(true, 7), 0.007f);
    ring.Reset();
    ring.Add(10);
    ring.Add(20);
    // Two frames of 10 and 20 ms: 2 / (1/10 + 1/20) = 13.333 ms.
    EXPECT_NEAR(ring.HarmonicMeanMs(), 13.3333, 1e-3);
    EXPECT_NEAR(ring.FrameSeconds(true, 20), 0.013333, 1e-6);
    // With false, the given 500 ms is used as it stands: 0.5 s.
    EXPECT_FLOAT_EQ(ring.FrameSeconds(false, 500), 0.5f);

    ring.Reset();
    for (int i = 0; i < 60; ++i) ring.Add(10);
    ring.Add(1000); // overwrites the first entry
    EXPECT_EQ(ring.Count(), 60);
    // Fifty-nine 10 ms frames plus one of 1000 ms: 60 / (5.9 + 0.001) ≈ 10.17 ms, so one long
    // frame barely moves the mean.
    EXPECT_NEAR(ring.HarmonicMeanMs(), 60.0 / (59 / 10.0 + 1 / 1000.0), 1e-9);
}

TEST(KeyMapping, PhysicalKeysGiveVirtualKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        int vk;
    };
    const Case cases[] = {{SDL_SCANCODE_A, 65},      {SDL_SCANCODE_Z, 90},       {SDL_SCANCODE_0, 48},
                          {SDL_SCANCODE_9, 57},      {SDL_SCANCODE_F1, 112},     {SDL_SCANCODE_F24, 135},
                          {SDL_SCANCODE_LSHIFT, 16}, {SDL_SCANCODE_RSHIFT, 16},  {SDL_SCANCODE_LCTRL, 17},
                          {SDL_SCANCODE_RCTRL, 17},  {SDL_SCANCODE_RALT, 18},    {SDL_SCANCODE_SPACE, 32},
                          {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_KP_0, 96},    {SDL_SCANCODE_KP_9, 105},
                          {SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_APOSTROPHE, 222}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScancodeToVirtualKey(c.scancode), c.vk) << c.scancode;
        // Every mapped code must also have a non-empty name.
        EXPECT_FALSE(VirtualKeyName(c.vk).empty()) << c.vk;
    }
    EXPECT_EQ(ScancodeToVirtualKey(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(ScancodeToVirtualKey(-1), 0);
    EXPECT_EQ(ScancodeToVirtualKey(SDL_NUM_SCANCODES), 0);
    EXPECT_EQ(SdlButtonToButton(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlButtonToButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(SdlButtonToButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(SdlButtonToButton(SDL_BUTTON_X1), -1);
}
