#pragma once

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// A text field of a content record, in 16 bytes. A bank of 100 000 questions has over a million
// of them: the reader packs their texts end to end in a TextStore's blocks and each field views
// its text, where a string would cost 32 bytes and, past 15 bytes of text, a heap block more.
//   made by                         holds
//   RecordText(text), assigning     a copy of its own
//   TextStore::Keep(text)           a view into a block, which it keeps alive
//   a copy                          what the source holds: a copy of its own, or a view that
//                                   keeps the same block alive
//   a move                          what the source held; the source is left empty
// A field never outlives its text, so records copy, move and go like plain values.
class RecordText {
public:
    RecordText() noexcept = default;
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view> RecordText(const Text& text)
        : RecordText(std::string_view(text)) {}
    RecordText(std::string_view text);

    RecordText(const RecordText& other);
    RecordText(RecordText&& other) noexcept;
    RecordText& operator=(const RecordText& other);
    RecordText& operator=(RecordText&& other) noexcept;
    ~RecordText();

    std::string_view view() const noexcept { return {m_Data, m_Size}; }
    operator std::string_view() const noexcept { return view(); }
    bool empty() const noexcept { return m_Size == 0; }
    size_t size() const noexcept { return m_Size; }

    friend bool operator==(const RecordText& text, std::string_view other) noexcept {
        return text.view() == other;
    }
    friend std::string operator+(std::string_view text, const RecordText& more);
    friend std::ostream& operator<<(std::ostream& out, const RecordText& text);

private:
    friend class TextStore;
    // A view of `kept`, text in a store's block that already counts this field.
    static RecordText Viewing(std::string_view kept) noexcept;

    // Lets go of what the field holds, leaving it empty.
    void Release() noexcept;
    // Takes what `other` holds, leaving `other` empty.
    void Take(RecordText& other) noexcept;

    const char* m_Data = nullptr;
    size_t m_Size : 63 = 0;
    size_t m_Owned : 1 = 0;  // m_Data is this field's own block; else, when not empty, a view
};

// A field reads and writes as a JSON string.
void to_json(nlohmann::json& json, const RecordText& text);
void from_json(const nlohmann::json& json, RecordText& text);
