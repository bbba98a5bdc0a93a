#include "data/JsonHelper.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/assets/JsonScan.h"
#include "engine/services/Debug.h"

namespace {
using nlohmann::json;

// The record ReadItems is reading, for Text and Number to say where an odd member lies.
struct Reading {
    const std::string& document;
    std::string where;
};
thread_local const Reading* t_Reading = nullptr;

// Points the members' reports at one record while it is read.
class ReadingScope {
public:
    explicit ReadingScope(const Reading& reading) { t_Reading = &reading; }
    ~ReadingScope() { t_Reading = nullptr; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
};

void ReportMember(const char* key, const std::string& fault) {
    if (t_Reading) {
        JsonHelper::LogUnreadable(t_Reading->document, t_Reading->where + "/" + key + ": " + fault);
    }
}

std::string Describe(const engine::JsonScan::Fault& fault) {
    std::string byte = std::to_string(fault.byte);
    switch (fault.kind) {
        case engine::JsonScan::Kind::Syntax:
            return "not valid JSON at byte " + byte + " (" + fault.what + ")";
        case engine::JsonScan::Kind::NumberOutOfRange:
            return "number out of range at byte " + byte + " (" + fault.pointer +
                   "): the document cannot be read";
        case engine::JsonScan::Kind::TooDeep:
            break;
    }
    return "nested deeper than " + std::to_string(JsonHelper::kMaxDepth) + " levels at " +
           fault.pointer;
}

// The document's "Items", or nothing after logging why there are none.
std::optional<json> Items(const std::string& text, const std::string& document) {
    if (text.empty()) {
        JsonHelper::LogUnreadable(document, "the document is empty");
        return std::nullopt;
    }
    if (auto fault = engine::JsonScan::FirstFault(text, JsonHelper::kMaxDepth)) {
        JsonHelper::LogUnreadable(document, Describe(*fault));
        return std::nullopt;
    }
    json parsed = json::parse(text);
    auto items = parsed.find("Items");
    if (items == parsed.end() || !items->is_array()) {
        JsonHelper::LogUnreadable(document, "no \"Items\" array");
        return std::nullopt;
    }
    return std::move(*items);
}
}  // namespace

std::string JsonHelper::Text(const json& record, const char* key) {
    auto member = record.find(key);
    if (member == record.end()) {
        return {};
    }
    if (!member->is_string()) {
        ReportMember(key, "expected a text");
        return {};
    }
    return member->get<std::string>();
}

int32_t JsonHelper::Number(const json& record, const char* key) {
    auto member = record.find(key);
    if (member == record.end()) {
        return 0;
    }
    if (!member->is_number()) {
        ReportMember(key, "expected a number");
        return 0;
    }
    // Every 32-bit integer is exact as a double, and every integer past 32 bits stays past.
    double value = member->get<double>();
    if (value != std::floor(value)) {
        ReportMember(key, "expected a whole number");
        return 0;
    }
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        ReportMember(key, "number out of range");
        return 0;
    }
    return static_cast<int32_t>(value);
}

void JsonHelper::LogUnreadable(const std::string& document, const std::string& problem) {
    engine::Debug::Log(document + ": " + problem);
}

void JsonHelper::ForEachRecord(const std::string& json, const std::string& document,
                               const std::function<void(const nlohmann::json&)>& read) {
    auto items = Items(json, document);
    if (!items) {
        return;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        Reading reading{document, "/Items/" + std::to_string(i)};
        const nlohmann::json& record = (*items)[i];
        if (!record.is_object()) {
            LogUnreadable(document, reading.where + ": expected an object");
            continue;
        }
        ReadingScope scope(reading);
        read(record);
    }
}
