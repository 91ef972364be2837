// The three words of a record that choose forms, and what the game makes of them:
// Shellos's and Gastrodon's sea (rate_form0 and rate_form1: 0 gives the West Sea
// form, any other value the East Sea form) and the Unown letters (unown_table:
// 0 and 1 give the table of the twenty letters other than F R I E N D, 2 to 8 the
// tables of F, R, I, N, E, D and of ! and ?). rate_form2 to rate_form4 are never
// read. A stored value the game does not expect is kept as it is until the user
// picks one of the choices.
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

// The value the retail data gives an East Sea form; the game only tests for non-zero.
inline constexpr std::uint32_t EastSea = 100;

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

// How a stored value reads where no choice is it: "Shellos East (7)" for a sea,
// "70000" for the Unown table.
[[nodiscard]] std::string otherText(Word word, std::uint32_t stored);

// The stored value as the window shows it: its choice's text, else otherText.
[[nodiscard]] std::string shownText(Word word, std::uint32_t stored);

// The value a save writes for the choice picked (none: the stored value's own
// entry, kept): East writes 100 only where the word was 0 and keeps any other
// non-zero value, which the game reads as East already.
[[nodiscard]] std::uint32_t valueToWrite(Word word, std::optional<int> choice, std::uint32_t stored);

} // namespace FormWords

} // namespace fernwick
