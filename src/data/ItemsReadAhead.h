#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonHelper.h"
#include "engine/assets/TextAsset.h"

// A content document read into its records on a thread of its own from the moment it is loaded,
// so that a start reads its documents while the platform comes up. The loader it is given takes
// the records where it would have read them: the same records and the same log lines as
// JsonHelper::ReadItems.
template <class T>
class ItemsReadAhead {
public:
    // Reads nothing.
    ItemsReadAhead() = default;
    // Starts reading `document` (nothing when there is none); `name` names it in the log.
    ItemsReadAhead(std::shared_ptr<engine::TextAsset> document, std::string name)
        : m_Document(std::move(document)) {
        if (m_Document) {
            m_Records = std::async(std::launch::async, JsonHelper::ReadItems<T>, m_Document->text,
                                   std::move(name));
        }
    }

    // A copy reads nothing ahead: the loader it goes with reads its document itself.
    ItemsReadAhead(const ItemsReadAhead&) {}
    ItemsReadAhead& operator=(const ItemsReadAhead&) {
        *this = ItemsReadAhead();
        return *this;
    }
    ItemsReadAhead(ItemsReadAhead&&) = default;
    // The read under way, if any, ends before its document can go.
    ItemsReadAhead& operator=(ItemsReadAhead&& other) noexcept {
        m_Records = std::move(other.m_Records);
        m_Document = std::move(other.m_Document);
        return *this;
    }

    // The document being read, or nullptr.
    const std::shared_ptr<engine::TextAsset>& document() const { return m_Document; }

    // The records of `document`, named `name` in the log: those read ahead when they are its,
    // waiting for them, and the read-ahead lets the document go; else read now.
    std::vector<T> Take(const engine::TextAsset& document, const std::string& name) {
        if (!m_Records.valid() || m_Document.get() != &document) {
            return JsonHelper::ReadItems<T>(document.text, name);
        }
        std::vector<T> records = m_Records.get();
        m_Document.reset();
        return records;
    }

private:
    std::shared_ptr<engine::TextAsset> m_Document;
    // Declared after the document it reads, so that it is gone first.
    std::future<std::vector<T>> m_Records;
};
