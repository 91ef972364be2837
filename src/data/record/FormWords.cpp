/*
 * Translates the stored 32-bit words that choose forms into list entries and back. The constant
 * Facts table ties each word to its record key, caption and choices, and lookups by word or by key
 * go through it. For display, shownText asks choiceOf for an exact match and falls back to
 * otherText; for a save, valueToWrite goes from a picked list index back to a value, or keeps the
 * stored word.
 */
#include "data/record/FormWords.h"

#include "data/record/RecordLayout.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace fernwick {

namespace FormWords {

namespace {

// The order matters: otherText turns the result of readsAsEast into an index, 0 for West and 1 for
// East.
constexpr Choice ShellosSeas[] = {{0, "Shellos West"}, {EastSea, "Shellos East"}};
constexpr Choice GastrodonSeas[] = {{0, "Gastrodon West"}, {EastSea, "Gastrodon East"}};

// Table 0 holds the twenty letters other than F, R, I, E, N and D; values 0 and
// 1 both choose it.
constexpr Choice UnownTables[] = {
    {0, "0 (as 1): A\u2013Z but F R I E N D"},
    {1, "1 (as 0): A\u2013Z but F R I E N D"},
    {2, "2: F"}, {3, "3: R"}, {4, "4: I"}, {5, "5: N"}, {6, "6: E"}, {7, "7: D"}, {8, "8: ! ?"},
};

struct WordFacts {
    Word word;
    std::string_view key; // the record layout's field that holds the word
    std::string_view caption;
    std::span<const Choice> choices;
};

// Rows follow the order of Word, because factsOf indexes by the enum's value; its assert catches a
// misplaced row unless NDEBUG is defined.
constexpr std::array<WordFacts, WordCount> Facts = {{
    {Word::Shellos, "rate_form0", "Shellos", ShellosSeas},
    {Word::Gastrodon, "rate_form1", "Gastrodon", GastrodonSeas},
    {Word::Unown, "unown_table", "Unown letters", UnownTables},
}};
// offset() dereferences what hiddenField returns, which is null for an unknown key; checking the
// keys here turns a misspelt one into a build error.
static_assert(std::all_of(Facts.begin(), Facts.end(), [](const WordFacts& facts) {
    const auto& hidden = RecordLayouts::DiamondPearlPlatinum.hidden;
    return std::any_of(hidden.begin(), hidden.end(), [&](const HiddenField& field) { return field.key == facts.key; });
}), "every word is a field of the record layout");

const WordFacts& factsOf(Word word) {
    const WordFacts& facts = Facts.at(static_cast<std::size_t>(word));
    assert(facts.word == word);
    return facts;
}

bool isSea(Word word) {
    return word != Word::Unown;
}

} // namespace

std::int32_t offset(Word word) {
    return RecordLayouts::DiamondPearlPlatinum.hiddenField(factsOf(word).key)->offset;
}

std::string_view key(Word word) {
    return factsOf(word).key;
}

std::string_view caption(Word word) {
    return factsOf(word).caption;
}

std::span<const Choice> choices(Word word) {
    return factsOf(word).choices;
}

// Compares the whole word, so 356 matches no entry although its low byte is East's 100. The result
// is a position in choices(), not the value: East gives 1.
std::optional<int> choiceOf(Word word, std::uint32_t stored) {
    const std::span<const Choice> list = choices(word);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == stored) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

bool readsAsEast(std::uint32_t stored) {
    return (stored & 0xFFu) != 0;
}

std::string otherText(Word word, std::uint32_t stored) {
    if (isSea(word)) {
        // The game reads the low byte alone: 0 there is West, anything else East.
        const std::size_t sea = readsAsEast(stored) ? 1 : 0;
        return std::string(choices(word)[sea].text) + " (" + std::to_string(stored) + ")";
    }
    return std::to_string(stored);
}

std::string shownText(Word word, std::uint32_t stored) {
    if (const std::optional<int> choice = choiceOf(word, stored)) {
        return std::string(choices(word)[static_cast<std::size_t>(*choice)].text);
    }
    return otherText(word, stored);
}

// A given choice must be a valid index into choices(word). With 7 stored, picking East (100)
// returns 7, since both low bytes are non-zero; with 256 stored it returns 100. The Unown table
// has no such rule: picking entry 1 over a stored 0 writes 1, though both choose the same letters.
std::uint32_t valueToWrite(Word word, std::optional<int> choice, std::uint32_t stored) {
    if (!choice) {
        return stored;
    }
    const std::uint32_t value = choices(word)[static_cast<std::size_t>(*choice)].value;
    if (isSea(word) && readsAsEast(value) == readsAsEast(stored)) {
        return stored; // already the sea picked, as the game reads it
    }
    return value;
}

std::optional<std::string> storedProblem(Word word, std::uint32_t stored) {
    if (word == Word::Unown && stored > HighestUnownTable) {
        return "the Unown table is " + std::to_string(stored) +
               ", and the game stops when it meets an Unown here: its tables are 0 to 8. Pick one of them";
    }
    return std::nullopt;
}

// The value comes in 64 bits, so the limit is tested before any narrowing: 4294967296 cut to 32
// bits would be 0 and pass.
std::optional<std::string> refusal(Word word, std::uint64_t value) {
    if (word == Word::Unown && value > HighestUnownTable) {
        return std::to_string(value) + " is not an Unown table: the tables are 0 to 8, and the game stops when "
                                       "it meets an Unown of a table above 8";
    }
    return std::nullopt;
}

std::string description(Word word) {
    if (isSea(word)) {
        return "Which form of " + std::string(caption(word)) +
               " is met on this route: the game reads only the lowest byte of the word and gives the West Sea "
               "form at 0 (also at 256 and any other value whose lowest byte is 0), the East Sea form at any "
               "other. Choosing East writes 100, as the games' own data does, where the game reads West; a "
               "value the game already reads as the sea chosen stays as it is.";
    }
    return "Which Unown letters are met on this route: at 0 and 1 the twenty letters other than F, R, I, E, N "
           "and D; at 2 to 7 F, R, I, N, E or D alone; at 8 ! and ?. A value above 8 stops the game when it "
           "meets an Unown here; a value the game does not expect shows as its number and is kept until "
           "another is chosen.";
}

// Matches the whole key, case included; rate_form2 to rate_form4 have no row in Facts and give
// none.
std::optional<Word> wordOfKey(std::string_view key) {
    for (const WordFacts& facts : Facts) {
        if (facts.key == key) {
            return facts.word;
        }
    }
    return std::nullopt;
}

} // namespace FormWords

} // namespace fernwick
