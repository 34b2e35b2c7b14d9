#pragma once
// The protocol a trial run in the training program left: where it is, and what the trainer
// is told about it afterwards. No widgets.

#include "shared/QuorixProtocol.h"

#include <string>
#include <vector>

namespace qx {

// The arguments of a trial run of the scenario file name: the options go before it.
std::vector<std::string> TrialRunArguments(const std::string& scenarioFileName, bool window);

// Russian lines: the scenario, the result and the time of the protocol.
std::string TrialProtocolText(const TQuorixProtocol& p);

} // namespace qx
