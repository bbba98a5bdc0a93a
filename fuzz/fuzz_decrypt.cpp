#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzRun.h"
#include "profile/EncodeDataPrefs.h"

// A stored enciphered value: any text deciphers or is refused with std::runtime_error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshRun run;
    try {
        EncodeDataPrefs::Instance().Decrypt(fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        // Not Base64 of whole blocks: the caller reads it as no value.
    }
    return 0;
}
