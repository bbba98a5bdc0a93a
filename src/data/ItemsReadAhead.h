#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonHelper.h"
#include "engine/assets/TextAsset.h"
#include "engine/services/JobPool.h"

// A content document read into its records by a job of the engine's pool from the moment it is
// loaded, so that a start reads its documents while the store opens and the platform comes up.
// The job gets the document's text and gives back records and log lines; the loader it is given
// takes them on the frame's thread where it would have read the document: the same records, and
// the same lines logged there, as JsonHelper::ReadItems.
//
// A read-ahead is moved, never copied: the records it reads go to one loader.
template <class T>
class ItemsReadAhead {
public:
    // Reads nothing.
    ItemsReadAhead() = default;
    // Starts reading `document` (nothing when there is none); `name` names it in the log.
    ItemsReadAhead(std::shared_ptr<engine::TextAsset> document, std::string name)
        : m_Document(document) {
        if (m_Document) {
            m_Read = engine::JobPool::Submit(Reading{std::move(document), std::move(name)});
        }
    }
    ItemsReadAhead(ItemsReadAhead&&) noexcept = default;
    ItemsReadAhead& operator=(ItemsReadAhead&&) noexcept = default;
    ItemsReadAhead(const ItemsReadAhead&) = delete;
    ItemsReadAhead& operator=(const ItemsReadAhead&) = delete;

    // The document being read, or nullptr.
    const std::shared_ptr<engine::TextAsset>& document() const { return m_Document; }

    // The records of `document`, named `name` in the log: those read ahead when they are its,
    // waiting for them, and the read-ahead lets the document go; else read now.
    std::vector<T> Take(const engine::TextAsset& document, const std::string& name) {
        if (!m_Read.valid() || m_Document.get() != &document) {
            return JsonHelper::ReadItems<T>(document.text, name);
        }
        JsonHelper::Items<T> read = m_Read.Take();
        m_Document.reset();
        JsonHelper::Log(read.log);
        return std::move(read.records);
    }

private:
    // The job: it holds the document only while it reads it, so the text goes as soon as it has
    // been read, whoever takes the records and whenever.
    struct Reading {
        std::shared_ptr<engine::TextAsset> document;
        std::string name;

        JsonHelper::Items<T> operator()() {
            JsonHelper::Items<T> read = JsonHelper::ReadUnlogged<T>(document->text, name);
            document.reset();
            return read;
        }
    };

    std::shared_ptr<engine::TextAsset> m_Document;
    engine::Job<JsonHelper::Items<T>> m_Read;
};
