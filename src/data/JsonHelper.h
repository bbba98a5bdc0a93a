#pragma once

#include <cstdint>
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

    // The records of `json` read as a Wrapper<T>. Throws nlohmann::json::parse_error when the text
    // is not JSON, and another nlohmann::json::exception when it holds no "Items" array.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        return nlohmann::json::parse(json).get<Wrapper<T>>().Items;
    }

    // FromJson for a loader: an empty text, a text that is not JSON or one without an "Items"
    // array gives no records and logs one line naming `document`, so the game always has a bank.
    template <class T>
    static std::vector<T> ReadItems(const std::string& json, const std::string& document);

    // The member `key` of a record, or "" / 0 when it is missing, of another kind or (for a
    // number) outside 32 bits: one odd record never costs the whole document.
    static std::string Text(const nlohmann::json& record, const char* key);
    static int32_t Number(const nlohmann::json& record, const char* key);
    // One log line: what is wrong with the document.
    static void LogUnreadable(const std::string& document, const std::string& problem);
};

template <class T>
std::vector<T> JsonHelper::ReadItems(const std::string& json, const std::string& document) {
    if (json.empty()) {
        LogUnreadable(document, "the document is empty");
        return {};
    }
    try {
        return FromJson<T>(json);
    } catch (const nlohmann::json::parse_error& error) {
        LogUnreadable(document, "not valid JSON at byte " + std::to_string(error.byte) + " (" +
                                    error.what() + ")");
    } catch (const nlohmann::json::exception&) {
        LogUnreadable(document, "no \"Items\" array");
    }
    return {};
}
