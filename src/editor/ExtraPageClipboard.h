// Copy and Paste of a page of the extra encounters: its lists as JSON, each
// species as the disassembly's constant ("SPECIES_COMBEE"), so that the lists
// go between files, games and a text editor:
//   {"page": "honey_trees", "common": [...6], "uncommon": [...6], "rare": [...6]}
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace ExtraPageClipboard {

// One list of a page: its key and its species as stored.
struct List {
    std::string key;
    std::vector<std::uint32_t> species;
};

// The page's object, its lists in their order; a stored value that names no
// species is written as its number.
[[nodiscard]] std::string write(std::string_view page, const std::vector<List>& lists);

struct Read {
    std::vector<List> lists;           // as `expected`, with the species the text gives
    std::vector<std::string> mistakes; // why the text was refused; empty when it was taken
};

// Reads the object of `page`: every list of `expected` (its key and its size)
// must be there with that many species, each a constant, a name as the window
// shows it (ignoring case) or a number 0 to 493; another page's object, a key
// of no list, or any other text is refused with every mistake named.
[[nodiscard]] Read read(std::string_view text, std::string_view page, const std::vector<List>& expected);

} // namespace ExtraPageClipboard

} // namespace fernwick
