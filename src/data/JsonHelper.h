#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Reads the content documents: one JSON object whose member "Items" holds the records in
// position order. nlohmann/json's SAX parser hands the values over in document order and each goes
// straight into its record's field: no tree of the document is built, which would cost half as
// much again as the reading.
//
// A record type T says where its members go with a function found by its argument,
//     std::vector<JsonHelper::Field> Fields(T& record);
// naming each member's key and the field of `record` it fills, in the order their faults are
// logged. Any other member is ignored. A member given twice counts as given the last time.
class JsonHelper {
public:
    // A member of a record: its key, and the field its value fills.
    struct Field {
        const char* key;
        std::variant<int32_t*, std::string*> value;
    };

    // The records of a document, and the lines to log about it, each naming the document.
    template <class T>
    struct Items {
        std::vector<T> records;
        std::vector<std::string> log;
    };

    // The records of `json`, without a word about odd members (a record that is not an object
    // reads as an empty one). Throws std::runtime_error naming the fault when ReadItems would lose
    // the whole document.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        RecordsOf<T> records;
        Outcome outcome = Read(json, records, OddRecords::KeptEmpty);
        if (outcome.unreadable) {
            throw std::runtime_error(*outcome.unreadable);
        }
        return records.Take();
    }

    // The records for a loader, so the game always has a bank. Each fault is one log line naming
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
    // A fault that costs all is the only line: what was said of records before it is not.
    template <class T>
    static std::vector<T> ReadItems(std::string_view json, const std::string& document) {
        Items<T> items = ReadUnlogged<T>(json, document);
        Log(items.log);
        return std::move(items.records);
    }

    // What ReadItems gives and would log, logging nothing: for a job off the frame's thread, whose
    // lines the frame's thread logs when it takes the records.
    template <class T>
    static Items<T> ReadUnlogged(std::string_view json, const std::string& document) {
        RecordsOf<T> records;
        Outcome outcome = Read(json, records, OddRecords::Skipped);
        return {records.Take(), LogLines(document, outcome)};
    }

    // Records are three levels deep; anything far past that is no content document.
    static constexpr size_t kMaxDepth = 64;

    // One log line: what is wrong with the document.
    static void LogUnreadable(const std::string& document, const std::string& problem);
    // Logs each line as it stands.
    static void Log(const std::vector<std::string>& lines);

    // What the reader fills: the record being read, and the records read so far.
    class Records {
    public:
        // The fields of the record being read.
        virtual std::span<const Field> Reading() const = 0;
        // The record being read is complete; the next one starts empty.
        virtual void Keep() = 0;
        // Forgets every record, kept or being read: a later "Items" replaces them, a fault costs
        // them all.
        virtual void Clear() = 0;

    protected:
        ~Records() = default;
    };

private:
    enum class OddRecords { Skipped, KeptEmpty };

    // What a read found: the problem that cost the whole document, or what was odd in its records,
    // in document order, each "<pointer>: <fault>".
    struct Outcome {
        std::optional<std::string> unreadable;
        std::vector<std::string> oddities;
    };

    template <class T>
    class RecordsOf final : public Records {
    public:
        RecordsOf() : m_Fields(Fields(m_Record)) {}
        RecordsOf(const RecordsOf&) = delete;
        RecordsOf& operator=(const RecordsOf&) = delete;

        std::span<const Field> Reading() const override { return m_Fields; }
        void Keep() override { m_Kept.push_back(std::exchange(m_Record, T{})); }
        void Clear() override {
            m_Kept.clear();
            m_Record = T{};
        }
        std::vector<T> Take() { return std::move(m_Kept); }

    private:
        T m_Record;
        std::vector<Field> m_Fields;  // into m_Record, which stays where it is
        std::vector<T> m_Kept;
    };

    // Reads `json` into `records`; when the whole document is lost, they are left empty.
    static Outcome Read(std::string_view json, Records& records, OddRecords odd);
    static std::vector<std::string> LogLines(const std::string& document, const Outcome& outcome);
};
