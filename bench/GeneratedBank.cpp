/*
 * Makes a question bank of any size by repeating one question, with its number worked into several
 * texts so that the records differ. The whole tree is held in memory before it becomes text.
 */
#include "GeneratedBank.h"

#include <nlohmann/json.hpp>

namespace bench {

std::string BankText(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        std::string n = std::to_string(i);
        // The letter in dapandung cycles with the number: question 1 gets b, 2 gets c, 3 gets d
        // and 4 gets a.
        items.push_back({{"id", i},
                         {"cauhoi", "Câu hỏi số " + n +
                                        ": bé Tí có 6 cái kẹo, cho Tèo 2 cái rồi "
                                        "tự ăn 1 cái. Hỏi Tèo có mấy cái kẹo?"},
                         {"a", "3 cái " + n},
                         {"b", "1 cái " + n},
                         {"c", "Ít nhất 2 cái " + n},
                         {"d", "Hết sạch, Tí ăn rồi " + n},
                         {"dapandung", std::string(1, static_cast<char>('a' + i % 4))},
                         {"gt_a",
                          "3 cái là số kẹo còn lại của Tí. Đọc lại đề đi, người ta hỏi "
                          "[b]Tèo[/b] cơ mà!"},
                         {"gt_b", "1 cái là cái Tí vừa ăn. Bạn định ăn luôn phần của Tèo à?"},
                         {"gt_c", "Tèo được cho 2 cái, nên ít nhất là 2."},
                         {"gt_d", ""},
                         {"nickname", "Tèo Láu Cá " + n}});
    }
    // A count of zero or less skips the loop and still yields a document, with an empty Items
    // list.
    return nlohmann::json{{"Items", items}}.dump(2);
}

}  // namespace bench
