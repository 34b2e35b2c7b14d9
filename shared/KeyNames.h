#pragma once
// Names of the virtual-key codes.

#include <string>
#include <vector>

namespace qx {

// Names of the virtual-key codes 0..254 as protocols show them.
const std::vector<std::string>& KeyNameTable();
constexpr int NoResponseKey = 253;
std::string VirtualKeyName(int code);

} // namespace qx
