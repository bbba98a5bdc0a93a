/*
 * Decodes the first code point, maps it to upper case and writes it back in place.
 */
#include "game/FirstLetter.h"

#include <utf8proc.h>

bool FirstLetter::ToUpper(std::string& text) {
    utf8proc_int32_t first = 0;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t length =
        utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size()), &first);
    // Zero means empty text, a negative value bad UTF-8.
    if (length <= 0) {
        return false;
    }
    utf8proc_int32_t upper = utf8proc_toupper(first);
    if (upper == first) {
        return false;
    }
    utf8proc_uint8_t encoded[4];
    utf8proc_ssize_t encodedLength = utf8proc_encode_char(upper, encoded);
    // The upper-case form may take a different number of bytes, so the old length is replaced, not
    // overwritten.
    text.replace(0, static_cast<size_t>(length), reinterpret_cast<const char*>(encoded),
                 static_cast<size_t>(encodedLength));
    return true;
}
