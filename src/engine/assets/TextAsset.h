#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFiles.h"

namespace engine {

// A text document: its whole text, held as it was read from its file.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : TextAsset(AssetRead::Whole(std::move(text))) {}
    explicit TextAsset(AssetRead read) : m_Read(std::move(read)), text(m_Read.bytes) {}
    TextAsset(const TextAsset&) = delete;
    TextAsset& operator=(const TextAsset&) = delete;

private:
    AssetRead m_Read;

public:
    // Of m_Read, which is declared first.
    const std::string_view text;
};

}  // namespace engine
