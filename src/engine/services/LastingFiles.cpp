// Where the file system keeps what the store synced, there is nothing more to do.

#include "engine/services/LastingFiles.h"

namespace engine {

void LastingFiles::Written() {}

}  // namespace engine
