// Writes a generated question bank of COUNT questions to standard output, for starting the whole
// game on a bank far larger than the shipped one (bench/run.sh).
//
//   zembrit_make_bank COUNT > questions.json

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GeneratedBank.h"

int main(int argc, char** argv) {
    int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: zembrit_make_bank COUNT > questions.json\n");
        return 1;
    }
    std::string text = bench::BankText(count);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
