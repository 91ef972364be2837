#include "data/files/FileMode.h"

#include <system_error>

namespace fernwick {

namespace FileMode {

bool forbidsWriting(const std::filesystem::path& path) {
    using std::filesystem::perms;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return false; // what keeps it from being opened is said by the opening
    }
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

} // namespace FileMode

} // namespace fernwick
