#include "cli/PatchWriter.h"

#include "cli/RouteSelector.h"
#include "data/ArchiveError.h"
#include "data/RouteTable.h"
#include "data/RouteTextFields.h"

#include <memory>

namespace fernwick {

namespace PatchWriter {

void write(OpenFile& file, const EncounterFile& found, const std::vector<RouteChange>& routes) {
    if (EncounterFile::identify(file, found.path, found.game) != found) {
        throw ArchiveError(found.path, "it is no longer the file that was checked: its header changed");
    }
    struct Planned {
        ArchiveOffset block;
        RecordBytes before;
        RecordBytes after;
    };
    std::vector<Planned> planned;
    for (const RouteChange& route : routes) {
        const ArchiveOffset block = RouteTable::blockOffset(route.row);
        const RecordBytes fresh = found.readRecord(file, block);
        if (fresh != route.record) {
            throw ArchiveError(found.path, "the record of " + RouteSelector::label(route.row) +
                                               " was changed by another program after the patch was checked");
        }
        RecordBytes after = fresh;
        for (const FieldChange& change : route.changes) {
            RouteTextFields::write(after, RouteTextFields::fields().at(static_cast<std::size_t>(change.field)),
                                   change.after);
        }
        planned.push_back({block, fresh, after});
    }

    bool wrote = false;
    try {
        for (const Planned& record : planned) {
            wrote = found.writeRecord(file, record.block, record.before, record.after) || wrote;
        }
        if (wrote) {
            file.flush();
        }
    } catch (const ArchiveError& error) {
        // After one record is written, a failure leaves the patch partly applied.
        throw ArchiveError(error.path(), error.reason(), error.mayHaveWritten() || wrote);
    }
}

void write(FileAccess& files, const EncounterFile& found, const std::vector<RouteChange>& routes) {
    const std::unique_ptr<OpenFile> file = files.open(found.path, FileAccess::Mode::ReadWrite);
    write(*file, found, routes);
}

} // namespace PatchWriter

} // namespace fernwick
