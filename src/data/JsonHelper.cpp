#include "data/JsonHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonScan.h"
#include "engine/services/Debug.h"

namespace {
using nlohmann::json;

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

std::string Line(const std::string& document, const std::string& problem) {
    return document + ": " + problem;
}

// Why `value` cannot fill a number field, or null when it can: it is a whole number within 32 bits.
const char* NumberFault(double value) {
    // Every 32-bit integer is exact as a double, and every integer past 32 bits stays past.
    if (value != std::floor(value)) {
        return "expected a whole number";
    }
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return "number out of range";
    }
    return nullptr;
}

const char* Expected(const JsonHelper::Field& field) {
    return std::holds_alternative<std::string*>(field.value) ? "expected a text"
                                                             : "expected a number";
}

// The objects and lists open inside the top object, "Items" and a record.
constexpr size_t kInTop = 1;
constexpr size_t kInItems = 2;
constexpr size_t kInRecord = 3;

// Takes the parser's values in document order and puts them into the records, one record at a
// time. What it finds odd in records and members waits for the document's end, where a later
// fault can still void it. It refuses a value nested past kMaxDepth, as JsonScan does.
class RecordReader {
public:
    RecordReader(JsonHelper::Records& records, bool keepOddRecords)
        : m_Records(records), m_Fields(records.Reading()), m_KeepOddRecords(keepOddRecords) {
        for (const JsonHelper::Field& field : m_Fields) {
            m_Keys.emplace_back(field.key);
        }
    }

    // Once the whole text has been read: whether the latest "Items" of the top object is a list,
    // and what was odd in its records.
    bool HasItems() const { return m_HasItems; }
    std::vector<std::string> TakeOddities() { return std::move(m_Oddities); }

    // nlohmann::json's SAX interface.
    bool null() { return Other(); }
    bool boolean(bool) { return Other(); }
    bool number_integer(json::number_integer_t value) { return Number(static_cast<double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) {
        return Number(static_cast<double>(value));
    }
    bool number_float(json::number_float_t value, const json::string_t&) { return Number(value); }
    bool string(json::string_t& value) {
        return Scalar([&](size_t field) { SetText(field, value); });
    }
    bool binary(json::binary_t&) { return Other(); }
    bool start_object(size_t) { return Open(false); }
    bool start_array(size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        if (m_Depth == kInTop) {
            m_ItemsKey = name == "Items";
            if (m_ItemsKey) {
                StartOver();
            }
        } else if (m_Depth == kInRecord && m_InRecord) {
            m_Field = Find(name);
        }
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    static constexpr size_t kNoField = std::numeric_limits<size_t>::max();

    // Where the value about to be read lies.
    enum class Place { Items, Record, Member, Elsewhere };
    Place Here() const {
        if (m_Depth == kInTop && m_ItemsKey) {
            return Place::Items;
        }
        if (m_Depth == kInItems && m_InItems) {
            return Place::Record;
        }
        if (m_Depth == kInRecord && m_InRecord) {
            return Place::Member;
        }
        return Place::Elsewhere;
    }

    bool Number(double value) {
        return Scalar([&](size_t field) { SetNumber(field, value); });
    }
    // Null, true or false: never a record, and never what a field holds.
    bool Other() {
        return Scalar([&](size_t field) { Fault(field, Expected(m_Fields[field])); });
    }
    // A value that holds no other; `fill` puts it into the field of the member it is.
    template <class Fill>
    bool Scalar(Fill fill) {
        Place place = Here();
        if (place == Place::Record) {
            OddRecord();
        } else if (place == Place::Member && m_Field != kNoField) {
            fill(m_Field);
        }
        return true;
    }
    bool Open(bool isList) {
        if (m_Depth == JsonHelper::kMaxDepth) {
            return false;
        }
        switch (Here()) {
            case Place::Items:
                m_HasItems = m_InItems = isList;
                break;
            case Place::Record:
                if (isList) {
                    OddRecord();
                } else {
                    StartRecord();
                }
                break;
            case Place::Member:
                if (m_Field != kNoField) {
                    Fault(m_Field, Expected(m_Fields[m_Field]));
                }
                break;
            case Place::Elsewhere:
                break;
        }
        ++m_Depth;
        return true;
    }
    bool Close() {
        --m_Depth;
        if (m_Depth == kInTop) {
            m_InItems = false;
        } else if (m_Depth == kInItems && m_InRecord) {
            FinishRecord();
        }
        return true;
    }

    // A later "Items" replaces whatever an earlier one held.
    void StartOver() {
        m_Records.Clear();
        m_Oddities.clear();
        m_HasItems = false;
        m_NextRecord = 0;
    }
    void StartRecord() {
        m_InRecord = true;
        m_Record = m_NextRecord++;
        m_Faults.assign(m_Fields.size(), nullptr);
        m_Field = kNoField;
    }
    void OddRecord() {
        size_t record = m_NextRecord++;
        if (m_KeepOddRecords) {
            m_Records.Keep();
        } else {
            m_Oddities.push_back(Pointer(record) + ": expected an object");
        }
    }
    // The faults left standing are those of each member's last value, in the fields' order.
    void FinishRecord() {
        m_InRecord = false;
        for (size_t i = 0; i < m_Faults.size(); ++i) {
            if (m_Faults[i]) {
                m_Oddities.push_back(Pointer(m_Record) + "/" + m_Fields[i].key + ": " +
                                     m_Faults[i]);
            }
        }
        m_Records.Keep();
    }

    void SetText(size_t field, const std::string& value) {
        auto* text = std::get_if<std::string*>(&m_Fields[field].value);
        if (!text) {
            return Fault(field, "expected a number");
        }
        **text = value;
        m_Faults[field] = nullptr;
    }
    void SetNumber(size_t field, double value) {
        auto* number = std::get_if<int32_t*>(&m_Fields[field].value);
        const char* fault = number ? NumberFault(value) : "expected a text";
        if (fault) {
            return Fault(field, fault);
        }
        **number = static_cast<int32_t>(value);
        m_Faults[field] = nullptr;
    }
    // A member whose value cannot fill its field reads as "" or 0.
    void Fault(size_t field, const char* fault) {
        std::visit([](auto* value) { *value = {}; }, m_Fields[field].value);
        m_Faults[field] = fault;
    }

    size_t Find(std::string_view key) const {
        auto found = std::find(m_Keys.begin(), m_Keys.end(), key);
        return found == m_Keys.end() ? kNoField : static_cast<size_t>(found - m_Keys.begin());
    }
    static std::string Pointer(size_t record) { return "/Items/" + std::to_string(record); }

    JsonHelper::Records& m_Records;
    std::span<const JsonHelper::Field> m_Fields;
    std::vector<std::string_view> m_Keys;  // of the fields
    bool m_KeepOddRecords;
    size_t m_Depth = 0;                 // objects and lists open
    bool m_ItemsKey = false;            // the top object's latest key is "Items"
    bool m_InItems = false;             // inside the "Items" list
    bool m_HasItems = false;            // the latest "Items" is a list
    bool m_InRecord = false;            // inside one of its records
    size_t m_NextRecord = 0;            // the position of the next value of "Items"
    size_t m_Record = 0;                // the position of the record open
    size_t m_Field = kNoField;          // the field of the member being read
    std::vector<const char*> m_Faults;  // of each field of the record open
    std::vector<std::string> m_Oddities;
};
}  // namespace

void JsonHelper::LogUnreadable(const std::string& document, const std::string& problem) {
    engine::Debug::Log(Line(document, problem));
}

void JsonHelper::Log(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        engine::Debug::Log(line);
    }
}

JsonHelper::Outcome JsonHelper::Read(std::string_view json, Records& records, OddRecords odd) {
    if (json.empty()) {
        return {"the document is empty", {}};
    }
    RecordReader reader(records, odd == OddRecords::KeptEmpty);
    if (!json::sax_parse(json, &reader)) {
        records.Clear();
        // The scan stops where the parse did, with the same parser and depth, and names the fault.
        return {Describe(*engine::JsonScan::FirstFault(json, kMaxDepth)), {}};
    }
    if (!reader.HasItems()) {
        // Each "Items" starts with no records, and one that is no list holds none.
        return {"no \"Items\" array", {}};
    }
    return {std::nullopt, reader.TakeOddities()};
}

std::vector<std::string> JsonHelper::LogLines(const std::string& document, const Outcome& outcome) {
    if (outcome.unreadable) {
        return {Line(document, *outcome.unreadable)};
    }
    std::vector<std::string> lines;
    for (const std::string& oddity : outcome.oddities) {
        lines.push_back(Line(document, oddity));
    }
    return lines;
}
