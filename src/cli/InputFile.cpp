#include "cli/InputFile.h"

namespace fernwick {

InputFile InputFile::open(FileAccess& files, const std::filesystem::path& path) {
    std::unique_ptr<OpenFile> opened = files.open(path, FileAccess::Mode::Read);
    EncounterFile found = EncounterFile::identify(*opened, path);
    return {std::move(opened), std::move(found)};
}

} // namespace fernwick
