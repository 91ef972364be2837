// The three words of a record that choose forms, and what the game makes of them:
// Shellos's and Gastrodon's sea (rate_form0 and rate_form1: the game keeps only
// the low byte of the word; 0 there gives the West Sea form, any other byte the
// East Sea form, so 256 is West) and the Unown letters (unown_table: 0 and 1 give
// the table of the twenty letters other than F R I E N D, 2 to 8 the tables of
// F, R, I, N, E, D and of ! and ?; a value above 8 stops the game). rate_form2 to
// rate_form4 are never read. A stored value the game does not expect is kept as
// it is until the user picks one of the choices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

namespace FormWords {

enum class Word : std::uint8_t { Shellos, Gastrodon, Unown };
inline constexpr int WordCount = 3;
inline constexpr Word Words[] = {Word::Shellos, Word::Gastrodon, Word::Unown};

// The value the retail data gives an East Sea form; the game only tests the word's
// low byte for non-zero.
inline constexpr std::uint32_t EastSea = 100;
// The highest Unown table; the game stops on an assertion past it.
inline constexpr std::uint32_t HighestUnownTable = 8;

// One entry of a word's list: the value it writes and how it reads.
struct Choice {
    std::uint32_t value;
    std::string_view text; // UTF-8
};

// The word's byte in the record: 140, 144 and 160.
[[nodiscard]] std::int32_t offset(Word word);
// The key of the community's files: "rate_form0", "rate_form1", "unown_table".
[[nodiscard]] std::string_view key(Word word);
// "Shellos", "Gastrodon", "Unown letters".
[[nodiscard]] std::string_view caption(Word word);

// West and East for the two seas ("Shellos West", "Shellos East"); the nine values of the Unown
// table, 0 to 8, each with its letters ("2: F", …, "8: ! ?"); 0 and 1 choose the same table and say
// so ("1 (as 0): A–Z but F R I E N D").
[[nodiscard]] std::span<const Choice> choices(Word word);

// The choice a stored value shows as: West for 0, East for 100, the Unown table's
// own entry for 0 to 8; none for any other value, which shows as its number.
[[nodiscard]] std::optional<int> choiceOf(Word word, std::uint32_t stored);

// Whether the game gives the East Sea form for a sea word: its low byte is not 0
// (7 and 100 are East, 0 and 256 West).
[[nodiscard]] bool readsAsEast(std::uint32_t stored);

// How a stored value reads where no choice is it: the sea the game reads with the
// value, "Shellos East (7)", "Shellos West (256)"; "70000" for the Unown table.
[[nodiscard]] std::string otherText(Word word, std::uint32_t stored);

// The stored value as the window shows it: its choice's text, else otherText.
[[nodiscard]] std::string shownText(Word word, std::uint32_t stored);

// The value a save writes for the choice picked (none: the stored value's own
// entry, kept): a sea keeps a stored word the game already reads as the sea
// picked (East keeps 7, West keeps 256) and otherwise writes the choice's value.
[[nodiscard]] std::uint32_t valueToWrite(Word word, std::optional<int> choice, std::uint32_t stored);

// What is wrong with a stored word, as a sentence the window shows beside it (in
// its tooltip) and show prints: an Unown table above 8, which stops the game. None
// for a word the game reads without harm.
[[nodiscard]] std::optional<std::string> storedProblem(Word word, std::uint32_t stored);

// Why a value may not be written to the word, for a save or an import that gives
// it: an Unown table above 8. None for a value the game reads without harm.
[[nodiscard]] std::optional<std::string> refusal(Word word, std::uint64_t value);

// What the word does in the game, as the window's tooltip of its list says it.
[[nodiscard]] std::string description(Word word);

// The word whose key is key ("rate_form0", "unown_table"); none for another key.
[[nodiscard]] std::optional<Word> wordOfKey(std::string_view key);

} // namespace FormWords

} // namespace fernwick
