#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "BuildSettings.h"
#include "profile/EncodeDataPrefs.h"

namespace {

using namespace std::string_literals;

EncodeDataPrefs& Cipher() {
    return EncodeDataPrefs::Instance();
}

TEST(CipherTest, DecryptGivesBackWhatEncryptWasGiven) {
    for (const std::string& text :
         {""s, "0"s, "368"s, "-2147483648"s, "Lượt ngu"s, "bạn ngu hơn"s, "exactly16bytes.."s,
          "seventeen bytes.."s, "Tốn công 12 năm ăn học, óc chô là có thật"s, "a\0b"s, " 5  "s}) {
        EXPECT_EQ(Cipher().Decrypt(Cipher().Encrypt(text)), text) << text;
    }
}

TEST(CipherTest, TrailingNulsAreLostAndNothingElseIsTrimmed) {
    EXPECT_EQ(Cipher().Decrypt(Cipher().Encrypt("7\0\0"s)), "7");
    EXPECT_EQ(Cipher().Decrypt(Cipher().Encrypt("\0 7"s)), "\0 7"s);
}

TEST(CipherTest, TheEmptyTextIsZeroBlocks) {
    EXPECT_EQ(Cipher().Encrypt(""), "");
    EXPECT_EQ(Cipher().Decrypt(""), "");
}

TEST(CipherTest, PlainTextIsPaddedToWholeBlocksOnly) {
    struct Case {
        std::string plain;
        size_t base64Length;
    };
    // Blocks count UTF-8 bytes: "Lượt ngu!!!!!" is 13 characters but 16 bytes.
    for (const Case& c : {Case{"0123456789abcdef", 24}, Case{"0123456789abcdefg", 44},
                          Case{"Lượt ngu!!!!!", 24}, Case{"Lượt ngu!!!!!!", 44}}) {
        EXPECT_EQ(Cipher().Encrypt(c.plain).size(), c.base64Length) << c.plain;
    }
}

TEST(CipherTest, EveryScoreEnciphersToOneBlockOfBase64) {
    for (const char* score : {"0", "7", "368", "-1", "2147483647", "-2147483648"}) {
        std::string stored = Cipher().Encrypt(score);
        EXPECT_EQ(stored.size(), 24u) << score;
        EXPECT_TRUE(stored.ends_with("==")) << score;
    }
}

// Expected text made with the openssl command line from the default build settings:
//   openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:p7k2m9x4q1w8e5r3
//       -kdfopt salt:s4d8f2g6h1j9k3l7 -kdfopt iter:1000 PBKDF2
//     gives the key A38916431339F8AE523DC391EA08AA1626DF1BF4D71EAAB9601A14AE5A6F248C
//   { printf '368'; head -c 13 /dev/zero; } | openssl enc -aes-256-cbc -nopad
//       -K A38916431339F8AE523DC391EA08AA1626DF1BF4D71EAAB9601A14AE5A6F248C
//       -iv 763162356e396d33633778327a366134 | base64
// (the -iv is the hex of "v1b5n9m3c7x2z6a4").
TEST(CipherTest, MatchesAnIndependentAes256CbcComputation) {
    if (std::string(BuildSettings::kPasswordHash) != "p7k2m9x4q1w8e5r3" ||
        std::string(BuildSettings::kSaltKey) != "s4d8f2g6h1j9k3l7" ||
        std::string(BuildSettings::kVIKey) != "v1b5n9m3c7x2z6a4") {
        GTEST_SKIP() << "this build chose its own cipher settings";
    }
    EXPECT_EQ(Cipher().Encrypt("368"), "LetS/w42Vh9BGlPS9GZGww==");
    EXPECT_EQ(Cipher().Decrypt("LetS/w42Vh9BGlPS9GZGww=="), "368");
}

TEST(CipherTest, DecryptRefusesWhatIsNotBase64OfWholeBlocks) {
    for (const std::string& bad : {
             "not base64!"s,
             "LetS/w42Vh9BGlPS9GZGww="s,     // not whole quads
             "LetS/w42Vh9BGlPS9GZGww==\n"s,  // a line break
             "LetS-w42Vh9BGlPS9GZGww=="s,    // URL-safe alphabet
             "LetS/w42Vh9B=lPS9GZGww=="s,    // '=' inside
             "LetS/w42Vh9BGlPS9GZG===="s,    // too much padding
             "AAAAAAAAAAAAAAAAAAAA"s,        // 15 bytes
             "AAAAAAAAAAAAAAAAAAAAAAA="s,    // 17 bytes
         }) {
        EXPECT_THROW(Cipher().Decrypt(bad), std::runtime_error) << '"' << bad << '"';
    }
}

// No padding or integrity check: a foreign block of the right length deciphers to junk that the
// profile's number check rejects, rather than failing here.
TEST(CipherTest, DecryptAcceptsAnyWholeBlock) {
    EXPECT_NO_THROW(Cipher().Decrypt("AAAAAAAAAAAAAAAAAAAAAA=="));
    EXPECT_NO_THROW(Cipher().Decrypt("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
}

}  // namespace
