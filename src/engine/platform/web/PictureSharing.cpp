// A page hands the picture to the browser: its share sheet where it shares files, else a
// download. The page (web/zembrit-page.js) does it at once: the frame that handles a tap runs
// right after it, while the browser still counts the tap as the player's own (Chromium and
// Firefox do for five seconds), as a share sheet asks.

#include "engine/sdl/PictureSharing.h"

#include <emscripten.h>

namespace {
// What the page did with it.
enum class PageWay { None = -1, Offered = 0, Downloaded = 1 };

// clang-format off
EM_JS(int, HandToPage, (const char* bytes, int size, const char* name, const char* title,
                        const char* text), {
    if (!Module["zembritShare"]) {
        return -1;
    }
    return Module["zembritShare"](HEAPU8.slice(bytes, bytes + size), UTF8ToString(name),
                                  UTF8ToString(title), UTF8ToString(text));
});
// clang-format on
}  // namespace

namespace engine {

ShareOutcome PictureSharing::Share(const SharedPicture& picture) {
    const std::string file = picture.name + ".png";
    auto way =
        static_cast<PageWay>(HandToPage(picture.png.data(), static_cast<int>(picture.png.size()),
                                        file.c_str(), picture.title.c_str(), picture.text.c_str()));
    switch (way) {
        case PageWay::Offered:
            return {ShareOutcome::Way::Offered, file};
        case PageWay::Downloaded:
            return {ShareOutcome::Way::Downloaded, file};
        case PageWay::None:
            break;
    }
    return {ShareOutcome::Way::Failed, "the page takes no pictures"};
}

}  // namespace engine
