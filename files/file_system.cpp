#include "files/file_system.h"

namespace tarvik {

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

}  // namespace tarvik
