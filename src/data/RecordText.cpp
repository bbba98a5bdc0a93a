#include "data/RecordText.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/TextStore.h"

RecordText::RecordText(std::string_view text) : m_Size(text.size()) {
    if (text.empty()) {
        return;
    }
    char* copy = new char[text.size()];
    std::copy(text.begin(), text.end(), copy);
    m_Data = copy;
    m_Owned = 1;
}

RecordText::RecordText(const RecordText& other) {
    if (other.m_Owned) {
        *this = RecordText(other.view());
    } else if (!other.empty()) {
        TextStore::Hold(other.m_Data);
        m_Data = other.m_Data;
        m_Size = other.m_Size;
    }
}

RecordText::RecordText(RecordText&& other) noexcept {
    Take(other);
}

RecordText& RecordText::operator=(const RecordText& other) {
    if (this != &other) {
        *this = RecordText(other);
    }
    return *this;
}

RecordText& RecordText::operator=(RecordText&& other) noexcept {
    if (this != &other) {
        Release();
        Take(other);
    }
    return *this;
}

RecordText::~RecordText() {
    Release();
}

RecordText RecordText::Viewing(std::string_view kept) noexcept {
    RecordText text;
    text.m_Data = kept.data();
    text.m_Size = kept.size();
    return text;
}

void RecordText::Release() noexcept {
    if (m_Owned) {
        delete[] m_Data;
    } else if (m_Data) {
        TextStore::Drop(m_Data);
    }
    m_Data = nullptr;
    m_Size = 0;
    m_Owned = 0;
}

void RecordText::Take(RecordText& other) noexcept {
    m_Data = std::exchange(other.m_Data, nullptr);
    m_Size = other.m_Size;
    m_Owned = other.m_Owned;
    other.m_Size = 0;
    other.m_Owned = 0;
}

std::string operator+(std::string_view text, const RecordText& more) {
    std::string joined;
    joined.reserve(text.size() + more.size());
    return joined.append(text).append(more.view());
}

std::ostream& operator<<(std::ostream& out, const RecordText& text) {
    return out << text.view();
}

void to_json(nlohmann::json& json, const RecordText& text) {
    json = text.view();
}

void from_json(const nlohmann::json& json, RecordText& text) {
    text = json.get_ref<const std::string&>();
}
