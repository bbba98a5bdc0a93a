/*
 * Passes each fuzz input to ReadDocument for Story under the name "stories".
 */
#include "ReadDocument.h"
#include "data/Story.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadDocument<Story>(data, size, "stories");
}
