#include "shared/ProtocolExportName.h"

#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"

namespace qx {

std::string ProtocolExportFileName(std::string_view group, std::string_view user, std::string_view scenario,
                                   double finishTime, std::string_view extension) {
    return SafePathComponent(std::string(group) + "_" + std::string(user) + "_" + std::string(scenario) + "@" +
                             DateTimeToFileText(finishTime) + std::string(extension));
}

} // namespace qx
