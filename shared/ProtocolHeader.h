#pragma once
// The head of a protocol file (who, which scenario, when) without reading or unscrambling
// its containers: enough for a list of protocols, at a small part of the cost of a load.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

struct TProtocolHeader {
    std::string ScenarioCategory;
    std::string ScenarioName;
    std::string UserName;
    std::string GroupName;
    double StartTime = 0;
    double FinishTime = 0;
};

// True exactly when TQuorixProtocol::LoadFromFile (or LoadFromBytes) would load the same
// data, so a list built from these heads holds the same protocols as one built by loading
// each file. The head is filled on success and cleared otherwise.
bool ReadProtocolHeader(std::string_view path, TProtocolHeader& header);
// The same for a regular file of an open folder (a descriptor) whose size a listing of the
// folder has just found: a list of many thousands is spared finding and examining each file again.
bool ReadProtocolHeaderAt(int folder, std::string_view name, uint64_t size, TProtocolHeader& header);
bool ReadProtocolHeaderFromBytes(const uint8_t* data, size_t size, TProtocolHeader& header);

} // namespace qx
