/*
 * Sets a file's mode to read permission alone, tries a real open to learn whether writing is
 * refused, and at the end adds back the write bit for the owner only.
 */
#include "tests/data/ReadOnlyFile.h"

#include <cstdio>
#include <utility>

namespace fernwick {

namespace fs = std::filesystem;

ReadOnlyFile::ReadOnlyFile(fs::path path) : path_(std::move(path)) {
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

ReadOnlyFile::~ReadOnlyFile() {
    std::error_code ignored; // the file may be gone by now
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ignored);
}

bool ReadOnlyFile::refusesWrites() const {
    // This mode neither creates nor truncates the file.
    std::FILE* file = std::fopen(path_.string().c_str(), "r+b");
    if (file == nullptr) {
        return true;
    }
    std::fclose(file);
    return false;
}

} // namespace fernwick
