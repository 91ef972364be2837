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
    std::string_view gameOfA;
    std::string_view gameOfB;
    try {
        InputFile first = InputFile::open(console.files, arguments.a, arguments.game);
        a = RecordRange::readAll(*first.opened, first.found);
        gameOfA = first.found.gameName();
        InputFile second = InputFile::open(console.files, arguments.b, arguments.game);
        b = RecordRange::readAll(*second.opened, second.found);
        gameOfB = second.found.gameName();
    } catch (const GameNotGiven& error) {
        console.report(pathText(error.path()), error.reason());
        return ExitCode::Refused;
    } catch (const ArchiveError& error) {
        console.report(pathText(error.path()), error.reason());
        return ExitCode::FileFailed;
    }
    // The three games keep the same records in the same places, so the records
    // are compared all the same; what differs is what the maps and the Pokédex make of them.
    if (gameOfA != gameOfB) {
        console.out << "the games differ: " << pathText(arguments.a) << " is " << gameOfA << ", "
                    << pathText(arguments.b) << " is " << gameOfB
                    << "; the records are compared field by field\n";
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
