#pragma once

#include <string>

#include "app/Singleton.h"

// Enciphers a short stored value to Base64 text and back (AES-256-CBC, key from PBKDF2-HMAC-SHA1),
// so the best score cannot be edited in the store by hand. Keeps nothing between calls.
class EncodeDataPrefs : public Singleton<EncodeDataPrefs> {
public:
    // The Base64 text of the UTF-8 bytes of `plainText`, zero-padded to whole blocks, enciphered.
    std::string Encrypt(const std::string& plainText) const;
    // The text that `Encrypt` made `encryptedText` from, less any trailing NUL characters. Throws
    // std::runtime_error for text that is not Base64 of whole 16-byte blocks.
    std::string Decrypt(const std::string& encryptedText) const;

private:
    static const std::string PasswordHash;
    static const std::string SaltKey;
    static const std::string VIKey;
};
