#pragma once

#include "engine/core/Platform.h"

namespace engine {

// Where a picture the player shares goes:
//
//   platform      Share(picture)
//   the desktop   written into the player's pictures folder (SdlFolders::Pictures, made if
//                 missing) as NAME-N.png, the first N from 1 that no file there holds, whole or
//                 not at all: Saved with its path, else Failed with why
//   the browser   offered to the page's share sheet as the file NAME.png where the browser
//                 shares files and the tap that asked for it still counts (Offered), else handed
//                 to it as a download of that file (Downloaded with its name)
class PictureSharing {
public:
    static ShareOutcome Share(const SharedPicture& picture);
};

}  // namespace engine
