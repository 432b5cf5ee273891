// The system's own file system, and a name given the safest way a file system offers.
#include "files/file_system.h"

namespace tarvik {

FileSystem::Placed FileSystem::PlaceWithoutReplacing(const std::filesystem::path& from,
                                                     const std::filesystem::path& to,
                                                     const std::string& shownAs) {
    switch (RenameWithoutReplacing(from, to, shownAs)) {
        case NamingOutcome::Named:
            return Placed::Renamed;
        case NamingOutcome::NameTaken:
            return Placed::NameTaken;
        case NamingOutcome::NotOffered:
            break;
    }
    switch (MakeLink(from, to, shownAs)) {
        case NamingOutcome::Named:
            return Placed::Linked;
        case NamingOutcome::NameTaken:
            return Placed::NameTaken;
        case NamingOutcome::NotOffered:
            break;
    }
    std::optional<SystemFile> placeholder = CreateNew(to, shownAs);
    if (!placeholder) {
        return Placed::NameTaken;
    }
    try {
        // A close that fails leaves the empty file all the same: it goes like a failed rename's.
        placeholder->Close();
        placeholder.reset();
        RenameOver(from, to, shownAs);
    } catch (const FileError&) {
        placeholder.reset();
        RemoveName(to, shownAs);
        throw;
    }
    return Placed::Renamed;
}

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

}  // namespace tarvik
