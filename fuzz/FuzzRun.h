#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/LocalDate.h"

namespace fuzz {

// Every input runs on this date, so that a stored stamp of today is a case the fuzzer can reach.
constexpr engine::Date kToday{2026, 100};

// The fuzzer's bytes as the text a reader is handed.
std::string Text(const uint8_t* data, size_t size);

// One input's run starts from a fresh start's state: the log kept here instead of printed, an
// empty in-memory store, the date kToday, a fixed random seed, the application's switches as at
// start-up and no asset cached. At its end every singleton it made goes, so no input sees what an
// earlier one left.
class FreshRun {
public:
    FreshRun();
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
    ~FreshRun();

    // The lines logged so far in this run.
    const std::vector<std::string>& Log() const { return m_Log; }

private:
    std::vector<std::string> m_Log;
};

// Aborts naming the promise a reader broke: libFuzzer keeps the input like that of a crash.
void Require(bool kept, const char* promise);

}  // namespace fuzz
