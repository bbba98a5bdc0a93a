#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "FuzzRun.h"
#include "data/JsonHelper.h"

namespace fuzz {

namespace document {

// Whether `value` holds objects and lists more than `levels` deep; looks no deeper than that.
inline bool NestsDeeper(const nlohmann::json& value, size_t levels) {
    if (!value.is_structured()) {
        return false;
    }
    return levels == 0 || std::any_of(value.begin(), value.end(), [&](const nlohmann::json& child) {
               return NestsDeeper(child, levels - 1);
           });
}

// A member's value into its field, when it is of the field's kind: a text, or a whole number
// within 32 bits.
inline void Fill(const JsonHelper::Field& field, const nlohmann::json& value) {
    if (auto text = std::get_if<std::string*>(&field.value)) {
        if (value.is_string()) {
            **text = value.get<std::string>();
        }
        return;
    }
    if (!value.is_number()) {
        return;
    }
    double number = value.get<double>();
    if (number == std::floor(number) && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
        *std::get<int32_t*>(field.value) = static_cast<int32_t>(number);
    }
}

// The records by the loader's rules, read from the whole document's tree instead of in one pass;
// nothing when the document is lost.
template <class Record>
std::optional<std::vector<Record>> FromTree(const std::string& text) {
    const auto tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded() || NestsDeeper(tree, JsonHelper::kMaxDepth)) {
        return std::nullopt;
    }
    auto items = tree.find("Items");
    if (items == tree.end() || !items->is_array()) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (const auto& item : *items) {
        if (!item.is_object()) {
            continue;
        }
        Record& record = records.emplace_back();
        for (const JsonHelper::Field& field : Fields(record)) {
            if (auto member = item.find(field.key); member != item.end()) {
                Fill(field, *member);
            }
        }
    }
    return records;
}

template <class Record>
std::vector<std::variant<int32_t, std::string>> ValuesOf(Record& record) {
    std::vector<std::variant<int32_t, std::string>> values;
    for (const JsonHelper::Field& field : Fields(record)) {
        std::visit([&](auto member) { values.emplace_back(*member); }, field.value);
    }
    return values;
}

template <class Record>
bool Same(std::vector<Record>& read, std::vector<Record>& expected) {
    return std::equal(read.begin(), read.end(), expected.begin(), expected.end(),
                      [](Record& a, Record& b) { return ValuesOf(a) == ValuesOf(b); });
}

}  // namespace document

// A content document as its loader reads it, in one pass: whatever the text, the records are the
// ones its whole tree gives by the same rules, a lost document costs one log line, and every line
// names the document.
template <class Record>
int ReadDocument(const uint8_t* data, size_t size, const std::string& name) {
    FreshRun run;
    const std::string text = Text(data, size);
    std::vector<Record> read = JsonHelper::ReadItems<Record>(text, name);
    for (const std::string& line : run.Log()) {
        Require(line.starts_with(name + ": "), "every log line names the document");
    }
    std::optional<std::vector<Record>> expected = document::FromTree<Record>(text);
    if (!expected) {
        Require(read.empty() && run.Log().size() == 1, "a lost document is one log line");
        return 0;
    }
    Require(document::Same(read, *expected), "the records are those of the document's tree");
    return 0;
}

}  // namespace fuzz
