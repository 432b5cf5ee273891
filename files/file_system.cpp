// The system's own file system, the one a safe write uses unless it is given another.
#include "files/file_system.h"

namespace tarvik {

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

}  // namespace tarvik
