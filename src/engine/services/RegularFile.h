#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file of the file system opened for reading only when it is a regular file, and never waited
// on when it is not: every file the game did not just make itself is opened this way.
//
//   at the path                          Open(path)
//   a regular file, or a link to one     open: Read gives its bytes, size() how many it had
//   nothing                              refused, missing(): "No such file or directory"
//   a folder                             refused: "Is a directory"
//   a pipe, a device, a socket, or a     refused at once, even with nobody at a pipe's other end:
//   link to one                          "not a regular file"
class RegularFile {
public:
    static RegularFile Open(const std::filesystem::path& file);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    ~RegularFile();

    bool isOpen() const { return m_Descriptor >= 0; }
    // Refused because nothing is at the path.
    bool missing() const;
    // Why it was refused, or why the last read failed, in the system's words.
    const std::string& error() const { return m_Error; }
    int descriptor() const { return m_Descriptor; }
    // Its size in bytes when it was opened.
    uintmax_t size() const { return m_Size; }

    // Reads up to `size` bytes on from where the last read ended, through short reads and
    // interruptions: fewer only at the file's end, or at an error (error() says which).
    size_t Read(void* into, size_t size);
    // Gives the descriptor up: the caller closes it.
    int Release();

    // Writes `bytes` as the whole of `file`, or leaves the file as it was and says why not (an
    // empty text when it was written). A regular file, or a missing one, is replaced at once by a
    // new file written whole beside it, so nothing ever finds it cut short, and whatever goes
    // wrong leaves no new file behind; anything else at the path (a device, a pipe someone
    // reads) is written straight into, without waiting on it.
    static std::string WriteWhole(const std::filesystem::path& file, std::string_view bytes);
    // Writes `bytes` as a new file at `file`, never over anything already there: the file shows
    // at its name only once written whole (from a file beside it), and whatever goes wrong
    // leaves nothing new behind. Why not ("File exists" when the name is taken), or an empty text
    // when it was written.
    static std::string WriteNew(const std::filesystem::path& file, std::string_view bytes);

private:
    RegularFile(int descriptor, uintmax_t size, int errorNumber, std::string error);
    void Close();

    int m_Descriptor = -1;
    uintmax_t m_Size = 0;
    int m_ErrorNumber = 0;
    std::string m_Error;
};

}  // namespace engine
