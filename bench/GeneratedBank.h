#pragma once

#include <string>

namespace bench {

// A bank document of `count` questions in the shipped format, with texts as long as the shipped
// ones' and in Vietnamese, accents and markup included.
std::string BankText(int count);

}  // namespace bench
