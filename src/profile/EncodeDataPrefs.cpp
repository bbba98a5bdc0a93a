/*
 * Turns a text into the Base64 of its AES-256-CBC cipher and back, through OpenSSL's EVP
 * functions. Encrypt pads the bytes with zeros, enciphers and encodes them; Decrypt undoes these
 * stages in reverse order and drops the zeros at the end. Both derive the key afresh from the same
 * build settings, so a stored value can be read back only while those settings stay as they are. A
 * stage that fails throws std::runtime_error.
 */
#include "profile/EncodeDataPrefs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "BuildSettings.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Part of the stored format: another count derives another key, and values enciphered before no
// longer decipher.
constexpr int kIterations = 1000;
// AES-256 takes a key of 256 bits, which is 32 bytes.
constexpr int kKeyLength = 32;
constexpr size_t kBlockSize = 16;
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The cipher reads exactly one block of initialisation vector.
static_assert(std::char_traits<char>::length(BuildSettings::kVIKey) == kBlockSize);

// The numbers are the ones EVP_CipherInit_ex expects: 1 enciphers, 0 deciphers.
enum class Direction { Decipher = 0, Encipher = 1 };

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes DeriveKey(const std::string& password, const std::string& salt) {
    Bytes key(kKeyLength);
    int done = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                 reinterpret_cast<const unsigned char*>(salt.data()),
                                 static_cast<int>(salt.size()), kIterations, EVP_sha1(), kKeyLength,
                                 key.data());
    if (done != 1) {
        throw std::runtime_error("EncodeDataPrefs: key derivation failed");
    }
    return key;
}

// Fills the last block with zeros: 5 bytes become 16, while 16 stay 16 and none stay none.
Bytes ZeroPadded(Bytes bytes) {
    size_t partial = bytes.size() % kBlockSize;
    if (partial != 0) {
        bytes.resize(bytes.size() + kBlockSize - partial, 0);
    }
    return bytes;
}

// AES-256-CBC over whole blocks, without padding of its own.
Bytes RunCipher(const Bytes& input, const Bytes& key, const Bytes& iv, Direction direction) {
    // Owned by a smart pointer so that the context is freed on the throw below as well as on
    // return.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // One block of room beyond the input for what the cipher may write; the resize at the end cuts
    // it to the real length.
    Bytes output(input.size() + kBlockSize);
    int written = 0;
    int finalWritten = 0;
    // Each call runs only if the ones before it succeeded, so a null context or any failure ends
    // in the single throw.
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                       static_cast<int>(direction)) == 1;
    // With OpenSSL's own padding left on, enciphering would add bytes and deciphering would look
    // for padding that ZeroPadded does not write. With it off, the input has to be whole blocks or
    // the final call fails.
    ok = ok && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
    ok = ok && EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(),
                                static_cast<int>(input.size())) == 1;
    ok = ok && EVP_CipherFinal_ex(ctx.get(), output.data() + written, &finalWritten) == 1;
    if (!ok) {
        throw std::runtime_error("EncodeDataPrefs: AES-256-CBC failed");
    }
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

std::string ToBase64(const Bytes& bytes) {
    // Four characters for every three bytes begun, and one for the NUL that EVP_EncodeBlock
    // appends: 16 bytes need 24 + 1.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                 static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Standard alphabet, whole quads, and at most two '=' that end the text.
bool IsStrictBase64(const std::string& text) {
    if (text.size() % 4 != 0) {
        return false;
    }
    // Without any character other than '=', the search gives npos, and adding 1 wraps it to 0. An
    // empty text thus has an empty body and passes.
    size_t body = text.find_last_not_of('=') + 1;
    if (text.size() - body > 2) {
        return false;
    }
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body),
                       [](char c) { return kBase64Alphabet.find(c) != std::string_view::npos; });
}

Bytes FromBase64(const std::string& text) {
    if (!IsStrictBase64(text)) {
        throw std::runtime_error("EncodeDataPrefs: enciphered text is not Base64");
    }
    Bytes bytes(text.size() / 4 * 3);
    int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    if (length < 0) {
        throw std::runtime_error("EncodeDataPrefs: enciphered text is not Base64");
    }
    // The decoder counts the bytes that the '=' padding stands for as well.
    size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    // A 16-byte block is 24 characters with two '=': the decoder reports 18 bytes, and 18 - 2
    // gives back 16.
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

// No bytes at all are zero whole blocks: the empty text's cipher.
Bytes WholeBlocks(Bytes bytes) {
    if (bytes.size() % kBlockSize != 0) {
        throw std::runtime_error("EncodeDataPrefs: enciphered value is not whole 16-byte blocks");
    }
    return bytes;
}

// The padding zeros cannot be told from NULs that ended the original text, so both go. Bytes that
// are all zero become an empty text, since npos + 1 is 0.
std::string WithoutTrailingNuls(const Bytes& bytes) {
    std::string text(bytes.begin(), bytes.end());
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

}  // namespace

const std::string EncodeDataPrefs::PasswordHash = BuildSettings::kPasswordHash;
const std::string EncodeDataPrefs::SaltKey = BuildSettings::kSaltKey;
const std::string EncodeDataPrefs::VIKey = BuildSettings::kVIKey;

std::string EncodeDataPrefs::Encrypt(const std::string& plainText) const {
    Bytes key = DeriveKey(PasswordHash, SaltKey);
    Bytes plain = ZeroPadded(BytesOf(plainText));
    return ToBase64(RunCipher(plain, key, BytesOf(VIKey), Direction::Encipher));
}

std::string EncodeDataPrefs::Decrypt(const std::string& encryptedText) const {
    // Checked before the key is derived, so malformed text throws without the cost of the
    // derivation rounds.
    Bytes enciphered = WholeBlocks(FromBase64(encryptedText));
    Bytes key = DeriveKey(PasswordHash, SaltKey);
    return WithoutTrailingNuls(RunCipher(enciphered, key, BytesOf(VIKey), Direction::Decipher));
}
