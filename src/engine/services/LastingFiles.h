#pragma once

namespace engine {

// Files the game keeps (the profile) made to outlast the run where the file system alone does not:
// a browser's files live in the page's memory, and are copied to its lasting storage.
//
//   platform            after Written()
//   the desktop         nothing more: the file system keeps what was synced to it
//   the browser         the files are copied to the browser's storage soon after, together, in
//                       one transaction; writes meanwhile are taken in the next copy
class LastingFiles {
public:
    // Files were written and should outlast the page.
    static void Written();
};

}  // namespace engine
