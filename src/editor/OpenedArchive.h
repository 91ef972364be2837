// An archive or ROM as Open found it: what it holds, and which file on the disk
// it was, so that every later load and save can tell a file that was replaced
// or changed by another program.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"

namespace fernwick {

struct OpenedArchive : EncounterFile {
    // The device, inode, length and modification time Open found. A load or a
    // save that checked the file brings the modification time up to date, so
    // that a change of another program is told from one of this program's own.
    FileIdentity identity;
};

} // namespace fernwick
