#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Checks a JSON text in one pass that builds nothing, so a hostile document costs neither stack
// nor memory before it is turned away. Kept in its header: the check is one small SAX handler.
//
//   text                                  fault
//   {"a": [1, 2}                          Syntax, at the byte where the parser gave up
//   {"Items": [{"id": 1e400}]}            NumberOutOfRange, pointer /Items/0/id
//   [[[ ... ]]] deeper than maxDepth      TooDeep, pointer of the first value past the limit
//   any other JSON                        none: nlohmann::json::parse reads it whole
class JsonScan {
public:
    enum class Kind { Syntax, NumberOutOfRange, TooDeep };
    struct Fault {
        Kind kind;
        // Bytes read when a syntax or number fault was found.
        size_t byte = 0;
        // Where in the document the fault lies ("" is the whole document).
        std::string pointer;
        // The parser's own words, for a syntax fault.
        std::string what;
    };

    // The first fault of `text`, with values nested at most `maxDepth` objects and lists deep.
    static std::optional<Fault> FirstFault(std::string_view text, size_t maxDepth) {
        Handler handler(maxDepth);
        nlohmann::json::sax_parse(text, &handler);
        return handler.fault;
    }

private:
    class Handler : public nlohmann::json_sax<nlohmann::json> {
    public:
        explicit Handler(size_t maxDepth) : m_MaxDepth(maxDepth) {}

        bool null() override { return Value(); }
        bool boolean(bool) override { return Value(); }
        bool number_integer(number_integer_t) override { return Value(); }
        bool number_unsigned(number_unsigned_t) override { return Value(); }
        bool number_float(number_float_t, const string_t&) override { return Value(); }
        bool string(string_t&) override { return Value(); }
        bool binary(binary_t&) override { return Value(); }
        bool start_object(size_t) override { return Open(false); }
        bool start_array(size_t) override { return Open(true); }
        bool end_object() override { return Close(); }
        bool end_array() override { return Close(); }
        bool key(string_t& name) override {
            m_Levels.back().key = name;
            return true;
        }
        bool parse_error(size_t position, const std::string&,
                         const nlohmann::detail::exception& error) override {
            // 406 is the parser's "number overflow": a number no double holds.
            Kind kind = error.id == 406 ? Kind::NumberOutOfRange : Kind::Syntax;
            fault = Fault{kind, position, NextPointer(), error.what()};
            return false;
        }

        std::optional<Fault> fault;

    private:
        struct Level {
            bool isList = false;
            size_t next = 0;  // the index the list's next value gets
            std::string key;  // the object's latest key
        };

        bool Value() {
            if (!m_Levels.empty() && m_Levels.back().isList) {
                ++m_Levels.back().next;
            }
            return true;
        }
        bool Open(bool isList) {
            if (m_Levels.size() == m_MaxDepth) {
                fault = Fault{Kind::TooDeep, 0, NextPointer(), {}};
                return false;
            }
            Value();
            m_Levels.push_back({isList, 0, {}});
            return true;
        }
        bool Close() {
            m_Levels.pop_back();
            return true;
        }

        // The pointer of the value about to be read.
        std::string NextPointer() const {
            std::string pointer;
            for (size_t i = 0; i < m_Levels.size(); ++i) {
                const Level& level = m_Levels[i];
                bool innermost = i + 1 == m_Levels.size();
                pointer += "/";
                if (!level.isList) {
                    pointer += Escaped(level.key);
                } else {
                    // An outer list has counted the value that holds the rest already.
                    pointer += std::to_string(innermost ? level.next : level.next - 1);
                }
            }
            return pointer;
        }
        static std::string Escaped(const std::string& key) {
            std::string escaped;
            for (char c : key) {
                escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
            }
            return escaped;
        }

        size_t m_MaxDepth;
        std::vector<Level> m_Levels;
    };
};

}  // namespace engine
