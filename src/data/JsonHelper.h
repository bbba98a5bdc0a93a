#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reads the content documents: one JSON object whose member "Items" holds the records in
// position order.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;

        friend void from_json(const nlohmann::json& json, Wrapper& wrapper) {
            json.at("Items").get_to(wrapper.Items);
        }
    };

    // The records of `json` read as a Wrapper<T>, without a word about odd members (a record that
    // is not an object reads as an empty one). Throws nlohmann::json::parse_error when the text is
    // not JSON, and another nlohmann::json::exception when it holds no "Items" array.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        return nlohmann::json::parse(json).get<Wrapper<T>>().Items;
    }

    // FromJson for a loader, so the game always has a bank. Each fault is one log line naming
    // `document`, and costs only what it must:
    //   fault                             logged after "questions: "                    lost
    //   empty text                        the document is empty                         all
    //   not JSON                          not valid JSON at byte 12 (<parser's words>)  all
    //   a number no double holds, 1e400   number out of range at byte 57 (/Items/3/id)  all
    //   nested past kMaxDepth             nested deeper than 64 levels at <pointer>     all
    //   no "Items" array                  no "Items" array                              all
    //   a record that is not an object    /Items/3: expected an object                  record
    //   a member of the wrong kind        /Items/3/a: expected a text (or a number)     member
    //   a number past 32 bits             /Items/3/id: number out of range              member
    //   a number with a fraction          /Items/3/id: expected a whole number          member
    template <class T>
    static std::vector<T> ReadItems(const std::string& json, const std::string& document) {
        std::vector<T> records;
        ForEachRecord(json, document,
                      [&](const nlohmann::json& record) { records.push_back(record.get<T>()); });
        return records;
    }

    // Records are three levels deep; anything far past that is no content document.
    static constexpr size_t kMaxDepth = 64;

    // The member `key` of a record, or "" / 0 when it is missing, of another kind or (for a
    // number) not a whole number within 32 bits: one odd record never costs the whole document.
    // While ReadItems reads the record, a member that is there but odd is logged where it lies.
    static std::string Text(const nlohmann::json& record, const char* key);
    static int32_t Number(const nlohmann::json& record, const char* key);
    // One log line: what is wrong with the document.
    static void LogUnreadable(const std::string& document, const std::string& problem);

private:
    // Calls `read` with each record of the document's "Items" that is an object, after logging
    // whatever keeps the document or a record from being read.
    static void ForEachRecord(const std::string& json, const std::string& document,
                              const std::function<void(const nlohmann::json&)>& read);
};
