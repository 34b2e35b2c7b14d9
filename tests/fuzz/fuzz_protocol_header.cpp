// The quick head reader of the protocol list against the full loader: same verdict, same head.
#include "shared/ProtocolHeader.h"
#include "shared/QuorixProtocol.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TQuorixProtocol p;
    const bool loads = p.LoadFromBytes(data, size);
    qx::TProtocolHeader head;
    if (qx::ReadProtocolHeaderFromBytes(data, size, head) != loads) __builtin_trap();
    if (head.UserName != p.UserName || head.GroupName != p.GroupName || head.ScenarioName != p.ScenarioName ||
        head.ScenarioCategory != p.ScenarioCategory)
        __builtin_trap();
    if (std::memcmp(&head.FinishTime, &p.FinishTime, sizeof(double)) != 0) __builtin_trap();
    return 0;
}
