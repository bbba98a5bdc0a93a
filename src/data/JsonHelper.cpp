#include "data/JsonHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/TextStore.h"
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
    return std::holds_alternative<RecordText*>(field.value) ? "expected a text"
                                                            : "expected a number";
}

// What a read found: the problem that cost the whole document, or what was odd in its records,
// in document order, each "<pointer>: <fault>".
struct Outcome {
    std::optional<std::string> unreadable;
    std::vector<std::string> oddities;
};

// Takes a document's values and puts them into the records, one record at a time. What it finds
// odd in records and members waits for the document's end, where a later fault can still void
// it. It refuses a value nested past kMaxDepth, as JsonScan does.
class RecordReader {
public:
    RecordReader(JsonHelper::Records& records, bool keepOddRecords)
        : m_Records(records), m_Fields(records.Reading()), m_KeepOddRecords(keepOddRecords) {
        for (const JsonHelper::Field& field : m_Fields) {
            m_Keys.emplace_back(field.key);
        }
    }

    // What the read found, once the whole text has been read.
    Outcome Finish() {
        if (!m_HasItems) {
            return {"no \"Items\" array", {}};
        }
        return {std::nullopt, std::move(m_Oddities)};
    }

    // The values, in document order.
    bool Text(std::string_view value) {
        return Scalar([&](size_t field) { SetText(field, value); });
    }
    bool Number(double value) {
        return Scalar([&](size_t field) { SetNumber(field, value); });
    }
    // Null, true or false: never a record, and never what a field holds.
    bool Other() {
        return Scalar([&](size_t field) { Fault(field, Expected(m_Fields[field])); });
    }
    bool Key(std::string_view name) {
        if (m_Depth == 1) {
            m_ItemsKey = name == "Items";
            if (m_ItemsKey) {
                StartOver();
            }
        } else if (m_Depth == 3 && m_RecordOpen) {
            m_Field = Find(name);
        }
        return true;
    }
    bool Open(bool isObject) {
        if (m_Depth == JsonHelper::kMaxDepth) {
            return false;
        }
        switch (Here()) {
            case Place::Items:
                m_HasItems = m_ItemsOpen = !isObject;
                break;
            case Place::Record:
                if (isObject) {
                    StartRecord();
                } else {
                    OddRecord();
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
        if (m_Depth == 1) {
            m_ItemsOpen = false;
        } else if (m_Depth == 2 && m_RecordOpen) {
            FinishRecord();
        }
        return true;
    }

    // The same, as nlohmann::json's SAX parser gives them.
    bool null() { return Other(); }
    bool boolean(bool) { return Other(); }
    bool number_integer(json::number_integer_t value) { return Number(static_cast<double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) {
        return Number(static_cast<double>(value));
    }
    bool number_float(json::number_float_t value, const json::string_t&) { return Number(value); }
    bool string(json::string_t& value) { return Text(value); }
    bool binary(json::binary_t&) { return Other(); }
    bool start_object(size_t) { return Open(true); }
    bool start_array(size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) { return Key(name); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    static constexpr size_t kNoField = std::numeric_limits<size_t>::max();

    // Where the value about to be read lies.
    enum class Place { Items, Record, Member, Elsewhere };
    Place Here() const {
        if (m_Depth == 1 && m_ItemsKey) {
            return Place::Items;
        }
        if (m_Depth == 2 && m_ItemsOpen) {
            return Place::Record;
        }
        if (m_Depth == 3 && m_RecordOpen) {
            return Place::Member;
        }
        return Place::Elsewhere;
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

    // A later "Items" replaces whatever an earlier one held.
    void StartOver() {
        m_Records.Clear();
        m_Oddities.clear();
        m_HasItems = false;
        m_NextRecord = 0;
    }
    void StartRecord() {
        m_RecordOpen = true;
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
        m_RecordOpen = false;
        for (size_t i = 0; i < m_Faults.size(); ++i) {
            if (m_Faults[i]) {
                m_Oddities.push_back(Pointer(m_Record) + "/" + m_Fields[i].key + ": " +
                                     m_Faults[i]);
            }
        }
        m_Records.Keep();
    }

    void SetText(size_t field, std::string_view value) {
        auto* text = std::get_if<RecordText*>(&m_Fields[field].value);
        if (!text) {
            return Fault(field, "expected a number");
        }
        **text = m_Texts.Keep(value);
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
    size_t m_Depth = 0;        // objects and lists open
    bool m_ItemsKey = false;   // the top object's latest key is "Items"
    bool m_ItemsOpen = false;  // inside the "Items" list
    bool m_HasItems = false;   // the latest "Items" is a list
    bool m_RecordOpen = false;
    size_t m_NextRecord = 0;            // the position of the next value of "Items"
    size_t m_Record = 0;                // the position of the record open
    size_t m_Field = kNoField;          // the field of the member being read
    std::vector<const char*> m_Faults;  // of each field of the record open
    std::vector<std::string> m_Oddities;
    TextStore m_Texts;  // where the records' texts are packed
};

// Reads the plain JSON content documents are made of, several times faster than the general
// parser, with the same calls to the reader. It gives up on what it does not know (a number that
// is not a whole number of at most 18 digits, a byte order mark) and on any fault, leaving both to
// the general parser; it never takes what that parser refuses.
class PlainJson {
public:
    PlainJson(std::string_view text, RecordReader& reader)
        : m_At(text.data()), m_End(text.data() + text.size()), m_Reader(reader) {}

    // Whether the whole text was read.
    bool Read() {
        if (!Value()) {
            return false;
        }
        SkipSpace();
        return m_At == m_End;
    }

private:
    bool Value() {
        SkipSpace();
        if (m_At == m_End) {
            return false;
        }
        switch (*m_At) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"': {
                auto text = String();
                return text && m_Reader.Text(*text);
            }
            case 't':
                return Word("true") && m_Reader.Other();
            case 'f':
                return Word("false") && m_Reader.Other();
            case 'n':
                return Word("null") && m_Reader.Other();
            default:
                return Number();
        }
    }
    bool Object() {
        ++m_At;
        if (!m_Reader.Open(true)) {
            return false;
        }
        SkipSpace();
        if (!Take('}')) {
            do {
                SkipSpace();
                auto key = Next('"') ? String() : std::nullopt;
                if (!key || !m_Reader.Key(*key)) {
                    return false;
                }
                SkipSpace();
                if (!Take(':') || !Value()) {
                    return false;
                }
                SkipSpace();
            } while (Take(','));
            if (!Take('}')) {
                return false;
            }
        }
        return m_Reader.Close();
    }
    bool Array() {
        ++m_At;
        if (!m_Reader.Open(false)) {
            return false;
        }
        SkipSpace();
        if (!Take(']')) {
            do {
                if (!Value()) {
                    return false;
                }
                SkipSpace();
            } while (Take(','));
            if (!Take(']')) {
                return false;
            }
        }
        return m_Reader.Close();
    }

    // A string, from its opening quote: a view of the document's text, or of m_Text when it holds
    // escapes.
    std::optional<std::string_view> String() {
        const char* start = ++m_At;
        if (!Characters()) {
            return std::nullopt;
        }
        if (*m_At == '"') {
            return std::string_view(start, static_cast<size_t>(m_At++ - start));
        }
        m_Text.assign(start, m_At);
        while (*m_At == '\\') {
            if (!Escape()) {
                return std::nullopt;
            }
            const char* run = m_At;
            if (!Characters()) {
                return std::nullopt;
            }
            m_Text.append(run, m_At);
        }
        ++m_At;
        return m_Text;
    }
    // Passes the characters of a string up to a quote or a backslash.
    bool Characters() {
        while (m_At != m_End) {
            char c = *m_At;
            if (c == '"' || c == '\\') {
                return true;
            }
            if (IsPlain(c)) {
                ++m_At;
            } else if (!Character()) {
                return false;
            }
        }
        return false;
    }
    // ASCII that stands for itself: no control character.
    static bool IsPlain(char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80;
    }
    // An escape, from its backslash, into m_Text.
    bool Escape() {
        if (m_End - m_At < 2) {
            return false;
        }
        char escaped = m_At[1];
        m_At += 2;
        if (escaped == 'u') {
            return CodePoint();
        }
        // The escapes of one character, and the characters they stand for.
        constexpr std::string_view kEscapes = "\"\\/bfnrt";
        constexpr std::string_view kCharacters = "\"\\/\b\f\n\r\t";
        size_t found = kEscapes.find(escaped);
        if (found == std::string_view::npos) {
            return false;
        }
        m_Text += kCharacters[found];
        return true;
    }
    // A \u escape past its "\u": a pair of them for a code point past U+FFFF.
    bool CodePoint() {
        uint32_t code = 0;
        if (!Hex(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code);
        return true;
    }
    bool Hex(uint32_t& code) {
        if (m_End - m_At < 4) {
            return false;
        }
        for (int i = 0; i < 4; ++i, ++m_At) {
            char c = *m_At;
            uint32_t digit = c >= '0' && c <= '9'   ? c - '0'
                             : c >= 'a' && c <= 'f' ? c - 'a' + 10
                             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : 16;
            if (digit == 16) {
                return false;
            }
            code = code * 16 + digit;
        }
        return true;
    }
    void AppendUtf8(uint32_t code) {
        if (code < 0x80) {
            m_Text += static_cast<char>(code);
            return;
        }
        int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        m_Text += static_cast<char>(kLead[tail] | (code >> (6 * tail)));
        for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) {
            m_Text += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
        }
    }
    // A character past ASCII, checked as well-formed UTF-8 (RFC 3629); a control character or a
    // byte that starts no character is a fault.
    bool Character() {
        auto lead = static_cast<unsigned char>(*m_At);
        // The bytes after the lead are 80-BF, but the first may have narrower bounds.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        ptrdiff_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        } else {
            return false;
        }
        if (m_End - m_At < length) {
            return false;
        }
        for (ptrdiff_t i = 1; i < length; ++i) {
            auto next = static_cast<unsigned char>(m_At[i]);
            if (next < low || next > high) {
                return false;
            }
            low = 0x80;
            high = 0xBF;
        }
        m_At += length;
        return true;
    }

    // A whole number of at most 18 digits, which an int64_t holds.
    bool Number() {
        bool negative = Take('-');
        const char* digits = m_At;
        int64_t value = 0;
        while (m_At != m_End && IsDigit(*m_At) && m_At - digits < kMaxDigits) {
            value = value * 10 + (*m_At++ - '0');
        }
        ptrdiff_t count = m_At - digits;
        if (count == 0 || (count > 1 && *digits == '0')) {
            return false;
        }
        if (m_At != m_End && (IsDigit(*m_At) || *m_At == '.' || *m_At == 'e' || *m_At == 'E')) {
            return false;
        }
        return m_Reader.Number(static_cast<double>(negative ? -value : value));
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Word(std::string_view word) {
        if (static_cast<size_t>(m_End - m_At) < word.size() ||
            std::string_view(m_At, word.size()) != word) {
            return false;
        }
        m_At += word.size();
        return true;
    }
    bool Next(char c) const { return m_At != m_End && *m_At == c; }
    bool Take(char c) {
        if (!Next(c)) {
            return false;
        }
        ++m_At;
        return true;
    }
    void SkipSpace() {
        while (m_At != m_End && (*m_At == ' ' || *m_At == '\n' || *m_At == '\r' || *m_At == '\t')) {
            ++m_At;
        }
    }

    static constexpr ptrdiff_t kMaxDigits = 18;

    const char* m_At;
    const char* m_End;
    RecordReader& m_Reader;
    std::string m_Text;  // of the string last read
};

Outcome ReadDocument(std::string_view text, JsonHelper::Records& records, bool keepOddRecords) {
    if (text.empty()) {
        return {"the document is empty", {}};
    }
    RecordReader plain(records, keepOddRecords);
    if (PlainJson(text, plain).Read()) {
        return plain.Finish();
    }
    // Past the plain reader's reach, or a fault: the general parser reads it all again.
    records.Clear();
    RecordReader general(records, keepOddRecords);
    if (!json::sax_parse(text, &general)) {
        // It stops where the scan does, with the same parser and depth; the scan names the fault.
        return {Describe(*engine::JsonScan::FirstFault(text, JsonHelper::kMaxDepth)), {}};
    }
    return general.Finish();
}
}  // namespace

void JsonHelper::LogUnreadable(const std::string& document, const std::string& problem) {
    engine::Debug::Log(document + ": " + problem);
}

void JsonHelper::Read(std::string_view json, const std::string& document, Mode mode,
                      Records& records) {
    Outcome outcome = ReadDocument(json, records, mode == Mode::Quiet);
    if (outcome.unreadable) {
        records.Clear();
        if (mode == Mode::Quiet) {
            throw std::runtime_error(*outcome.unreadable);
        }
        LogUnreadable(document, *outcome.unreadable);
    } else if (mode == Mode::Loader) {
        for (const std::string& oddity : outcome.oddities) {
            LogUnreadable(document, oddity);
        }
    }
}
