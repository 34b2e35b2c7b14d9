#pragma once
// Constants of the file formats. They scramble, they do not protect: anyone with a
// hex editor can read the files. Changing any of them makes existing files unreadable.

#include <cstdint>

namespace qx::formatkeys {

// qx.cfg: DeriveKeyText(SettingsKeySeed, SettingsKeyByte).
inline constexpr char SettingsKeySeed[] = "QxCfg#25"; // 8 characters
inline constexpr uint8_t SettingsKeyByte = 0x5A;

// .qxs: Md5Hex(ScenarioKeyString).
inline constexpr char ScenarioKeyString[] = "Quorix.Scenario.v6.K7"; // 21 characters

// .qxp: Md5Hex(ProtocolKeyText) for both containers; one XOR byte per header text.
inline constexpr char ProtocolKeyText[] = "QxProto#19"; // 10 characters
inline constexpr uint8_t HeaderXorBytes[4] = {0x3C, 0xA5, 0x5E, 0xC3};

static_assert(sizeof(SettingsKeySeed) - 1 == 8);
static_assert(sizeof(ScenarioKeyString) - 1 == 21);
static_assert(sizeof(ProtocolKeyText) - 1 == 10);

} // namespace qx::formatkeys
