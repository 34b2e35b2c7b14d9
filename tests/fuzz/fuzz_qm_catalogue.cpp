/*
 * Loads arbitrary bytes into a catalogue and runs one look-up; the only check is that neither
 * crashes.
 */
#include "shared/QmCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TQmCatalogue catalogue;
    catalogue.AddBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    catalogue.Find("Results", "Тренировка завершена!");
    return 0;
}
