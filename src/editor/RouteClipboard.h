// Copy Route and Paste Route: a route as the command line's JSON (one
// route object of `export`), so that it goes between routes, files and games,
// and to and from a text editor. A paste is checked as `import` checks a patch
// and gives the record the boxes are to show; nothing is written.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace RouteClipboard {

// The route object of row `row` holding `record`, as `export` writes it.
[[nodiscard]] std::string copyText(int row, const RecordBytes& record);

struct Pasted {
    RecordBytes record{};              // the file's record with the pasted values
    std::vector<std::string> mistakes; // why the text was refused; empty when it was taken
    int values = 0;                    // how many values differ from the file's record
    int notInWindow = 0;               // of those, values of fields the window has no box for

    // "The clipboard holds no route that can go into Route 201:" and the
    // mistakes, one a line, and that nothing was changed.
    [[nodiscard]] std::string refusedText(const std::string& route) const;
    // "Pasted into Route 201: 2 values differ from the file's; Save Route
    // writes them", with how many of them have no box in the window.
    [[nodiscard]] std::string takenText(const std::string& route) const;
};

// Takes `text` (a route object, or an export document or a list holding one
// route) as values for row `row` of the file, whatever row or name the text
// gives, and checks them against the row's record as the file holds it, with
// the rules of `import`. Reads the file's records once; throws ArchiveError when
// it cannot.
[[nodiscard]] Pasted paste(std::string_view text, int row, OpenFile& file, const EncounterFile& found);

} // namespace RouteClipboard

} // namespace fernwick
