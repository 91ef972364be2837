// The changes between the records as a file holds them and as a bulk edit leaves
// them, field by field, in the shape of a checked patch: what the import's write
// puts into the file (the bytes of the changed fields and no other) and what its
// report lists. A field whose value is the same is neither a change nor written.
#pragma once

#include "data/record/RecordBytes.h"
#include "editor/PatchChecker.h"

#include <span>
#include <string>
#include <vector>

namespace fernwick {

// A bulk edit's outcome: its changes, and what it could not do as asked (a
// level kept at 100, a slot no species of the pool fits), one whole sentence
// each, in the order of the records.
struct BulkEdit {
    PatchCheck check;
    std::vector<std::string> notes;
};

namespace RecordChanges {

// before and after hold the same rows (every row of the route table, row 0 first).
[[nodiscard]] PatchCheck between(std::span<const RecordBytes> before,
                                 std::span<const RecordBytes> after);

} // namespace RecordChanges

} // namespace fernwick
