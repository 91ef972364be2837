#include "cli/DiffCommand.h"

#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/RecordDiff.h"
#include "data/ArchiveError.h"
#include "data/RecordRange.h"

#include <ostream>

namespace fernwick {

int runDiff(const DiffArguments& arguments, const Console& console) {
    std::vector<RecordBytes> a;
    std::vector<RecordBytes> b;
    try {
        InputFile first = InputFile::open(console.files, arguments.a);
        a = RecordRange::readAll(*first.opened, first.found);
        InputFile second = InputFile::open(console.files, arguments.b);
        b = RecordRange::readAll(*second.opened, second.found);
    } catch (const ArchiveError& error) {
        console.report(pathText(error.path()), error.reason());
        return ExitCode::FileFailed;
    }
    bool differ = false;
    for (std::size_t row = 0; row < a.size() && row < b.size(); ++row) {
        for (const std::string& line : RecordDiff::lines(static_cast<int>(row), a[row], b[row])) {
            console.out << line << '\n';
            differ = true;
        }
    }
    return differ ? ExitCode::Refused : ExitCode::Done;
}

} // namespace fernwick
