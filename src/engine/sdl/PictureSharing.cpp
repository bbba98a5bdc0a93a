// A desktop keeps what the player shares as a file in the pictures folder, where the player's
// own programs pick it up.

#include "engine/sdl/PictureSharing.h"

#include "engine/sdl/SdlFolders.h"
#include "engine/services/NumberedFile.h"

namespace engine {

ShareOutcome PictureSharing::Share(const SharedPicture& picture) {
    std::filesystem::path folder = SdlFolders::Pictures();
    if (folder.empty()) {
        return {ShareOutcome::Way::Failed, "no home folder to keep pictures in"};
    }
    std::string why;
    std::filesystem::path saved =
        NumberedFile::Write(folder, picture.name, ".png", picture.png, why);
    if (saved.empty()) {
        return {ShareOutcome::Way::Failed, why};
    }
    return {ShareOutcome::Way::Saved, saved.string()};
}

}  // namespace engine
