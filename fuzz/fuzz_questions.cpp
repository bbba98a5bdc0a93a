/*
 * Passes each fuzz input to ReadDocument for Question under the name "questions".
 */
#include "ReadDocument.h"
#include "data/Question.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadDocument<Question>(data, size, "questions");
}
