#include "data/JsonHelper.h"

#include <utility>

#include "engine/services/Debug.h"

namespace {
template <class V>
int32_t Narrow(V value) {
    return std::in_range<int32_t>(value) ? static_cast<int32_t>(value) : 0;
}
}  // namespace

std::string JsonHelper::Text(const nlohmann::json& record, const char* key) {
    auto member = record.find(key);
    if (member == record.end() || !member->is_string()) {
        return {};
    }
    return member->get<std::string>();
}

int32_t JsonHelper::Number(const nlohmann::json& record, const char* key) {
    auto member = record.find(key);
    if (member == record.end() || !member->is_number_integer()) {
        return 0;
    }
    // The parser keeps non-negative integers unsigned and negative ones signed.
    if (member->is_number_unsigned()) {
        return Narrow(member->get<uint64_t>());
    }
    return Narrow(member->get<int64_t>());
}

void JsonHelper::LogUnreadable(const std::string& document, const std::string& problem) {
    engine::Debug::Log(document + ": " + problem);
}
