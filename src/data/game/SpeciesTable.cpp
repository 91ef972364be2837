/*
 * Answers lookups between species numbers, shown names and disassembly constants from one
 * compile-time table in which a row's index is its species number, so the order of the rows is
 * data. Lookups by number go through at(), which checks the range and hands back the row. Lookups
 * by text scan the table from the lowest number up and give the index of the matching row, or -1.
 * Names are compared without regard to case, in today's and the former spelling, while constants
 * must match exactly. findPrefix builds on findName, and both rest on startsWithIgnoringCase.
 * Nothing here changes after compilation.
 */
#include "data/game/SpeciesTable.h"

#include <array>
#include <cassert>
#include <cctype>

namespace fernwick {

namespace {

// One species: the name the window and the command line show, its constant in
// the disassembly projects' text, and the name shown before the games' own
// spelling was taken ("" where it is the same), still read as input.
struct SpeciesFacts {
    // UTF-8, so size() counts bytes and not characters: the sign in "Nidoran♀" takes three bytes
    // and the name ten. It is filled in every row, the placeholder included, which is what lets
    // formerName() fall back on it.
    std::string_view name;
    // Not derivable from the name by a simple rule ("Mr. Mime" has "SPECIES_MR_MIME", "Farfetch’d"
    // has "SPECIES_FARFETCHD"), so each row spells it out. The static_assert after the table reads
    // this field of the last row: if a row were dropped, the array's tail would be filled with
    // empty values and the build would stop. Two swapped rows in the middle would pass that check.
    std::string_view constant;
    // The default lets most rows give two values only. Searches must treat the empty value as "no
    // former name" and not as text to match, because an empty text would equal an empty search
    // text.
    std::string_view formerName = {};
};

// National order; row 0 is the placeholder for "no species". Each name as the
// games' own text spells it (in their upper case: "SHELGON", "NIDORAN♀",
// "FARFETCH’D"), written as a word, with the name Fernwick showed before where
// that differs.
// clang-format off
constexpr std::array<SpeciesFacts, SpeciesTable::NameCount> Rows = {{
    {"??????????", "SPECIES_NONE"}, // 0
    {"Bulbasaur", "SPECIES_BULBASAUR"}, // 1
    {"Ivysaur", "SPECIES_IVYSAUR"}, // 2
    {"Venusaur", "SPECIES_VENUSAUR"}, // 3
    {"Charmander", "SPECIES_CHARMANDER"}, // 4
    {"Charmeleon", "SPECIES_CHARMELEON"}, // 5
    {"Charizard", "SPECIES_CHARIZARD"}, // 6
    {"Squirtle", "SPECIES_SQUIRTLE"}, // 7
    {"Wartortle", "SPECIES_WARTORTLE"}, // 8
    {"Blastoise", "SPECIES_BLASTOISE"}, // 9
    {"Caterpie", "SPECIES_CATERPIE"}, // 10
    {"Metapod", "SPECIES_METAPOD"}, // 11
    {"Butterfree", "SPECIES_BUTTERFREE"}, // 12
    {"Weedle", "SPECIES_WEEDLE"}, // 13
    {"Kakuna", "SPECIES_KAKUNA"}, // 14
    {"Beedrill", "SPECIES_BEEDRILL"}, // 15
    {"Pidgey", "SPECIES_PIDGEY"}, // 16
    {"Pidgeotto", "SPECIES_PIDGEOTTO"}, // 17
    {"Pidgeot", "SPECIES_PIDGEOT"}, // 18
    {"Rattata", "SPECIES_RATTATA"}, // 19
    {"Raticate", "SPECIES_RATICATE"}, // 20
    {"Spearow", "SPECIES_SPEAROW"}, // 21
    {"Fearow", "SPECIES_FEAROW"}, // 22
    {"Ekans", "SPECIES_EKANS"}, // 23
    {"Arbok", "SPECIES_ARBOK"}, // 24
    {"Pikachu", "SPECIES_PIKACHU"}, // 25
    {"Raichu", "SPECIES_RAICHU"}, // 26
    {"Sandshrew", "SPECIES_SANDSHREW"}, // 27
    {"Sandslash", "SPECIES_SANDSLASH"}, // 28
    {"Nidoran♀", "SPECIES_NIDORAN_F", "Nidoran-F"}, // 29
    {"Nidorina", "SPECIES_NIDORINA"}, // 30
    {"Nidoqueen", "SPECIES_NIDOQUEEN"}, // 31
    {"Nidoran♂", "SPECIES_NIDORAN_M", "Nidoran-M"}, // 32
    {"Nidorino", "SPECIES_NIDORINO"}, // 33
    {"Nidoking", "SPECIES_NIDOKING"}, // 34
    {"Clefairy", "SPECIES_CLEFAIRY"}, // 35
    {"Clefable", "SPECIES_CLEFABLE"}, // 36
    {"Vulpix", "SPECIES_VULPIX"}, // 37
    {"Ninetales", "SPECIES_NINETALES"}, // 38
    {"Jigglypuff", "SPECIES_JIGGLYPUFF"}, // 39
    {"Wigglytuff", "SPECIES_WIGGLYTUFF"}, // 40
    {"Zubat", "SPECIES_ZUBAT"}, // 41
    {"Golbat", "SPECIES_GOLBAT"}, // 42
    {"Oddish", "SPECIES_ODDISH"}, // 43
    {"Gloom", "SPECIES_GLOOM"}, // 44
    {"Vileplume", "SPECIES_VILEPLUME"}, // 45
    {"Paras", "SPECIES_PARAS"}, // 46
    {"Parasect", "SPECIES_PARASECT"}, // 47
    {"Venonat", "SPECIES_VENONAT"}, // 48
    {"Venomoth", "SPECIES_VENOMOTH"}, // 49
    {"Diglett", "SPECIES_DIGLETT"}, // 50
    {"Dugtrio", "SPECIES_DUGTRIO"}, // 51
    {"Meowth", "SPECIES_MEOWTH"}, // 52
    {"Persian", "SPECIES_PERSIAN"}, // 53
    {"Psyduck", "SPECIES_PSYDUCK"}, // 54
    {"Golduck", "SPECIES_GOLDUCK"}, // 55
    {"Mankey", "SPECIES_MANKEY"}, // 56
    {"Primeape", "SPECIES_PRIMEAPE"}, // 57
    {"Growlithe", "SPECIES_GROWLITHE"}, // 58
    {"Arcanine", "SPECIES_ARCANINE"}, // 59
    {"Poliwag", "SPECIES_POLIWAG"}, // 60
    {"Poliwhirl", "SPECIES_POLIWHIRL"}, // 61
    {"Poliwrath", "SPECIES_POLIWRATH"}, // 62
    {"Abra", "SPECIES_ABRA"}, // 63
    {"Kadabra", "SPECIES_KADABRA"}, // 64
    {"Alakazam", "SPECIES_ALAKAZAM"}, // 65
    {"Machop", "SPECIES_MACHOP"}, // 66
    {"Machoke", "SPECIES_MACHOKE"}, // 67
    {"Machamp", "SPECIES_MACHAMP"}, // 68
    {"Bellsprout", "SPECIES_BELLSPROUT"}, // 69
    {"Weepinbell", "SPECIES_WEEPINBELL"}, // 70
    {"Victreebel", "SPECIES_VICTREEBEL"}, // 71
    {"Tentacool", "SPECIES_TENTACOOL"}, // 72
    {"Tentacruel", "SPECIES_TENTACRUEL"}, // 73
    {"Geodude", "SPECIES_GEODUDE"}, // 74
    {"Graveler", "SPECIES_GRAVELER"}, // 75
    {"Golem", "SPECIES_GOLEM"}, // 76
    {"Ponyta", "SPECIES_PONYTA"}, // 77
    {"Rapidash", "SPECIES_RAPIDASH"}, // 78
    {"Slowpoke", "SPECIES_SLOWPOKE"}, // 79
    {"Slowbro", "SPECIES_SLOWBRO"}, // 80
    {"Magnemite", "SPECIES_MAGNEMITE"}, // 81
    {"Magneton", "SPECIES_MAGNETON"}, // 82
    {"Farfetch’d", "SPECIES_FARFETCHD", "Farfetch'd"}, // 83
    {"Doduo", "SPECIES_DODUO"}, // 84
    {"Dodrio", "SPECIES_DODRIO"}, // 85
    {"Seel", "SPECIES_SEEL"}, // 86
    {"Dewgong", "SPECIES_DEWGONG"}, // 87
    {"Grimer", "SPECIES_GRIMER"}, // 88
    {"Muk", "SPECIES_MUK"}, // 89
    {"Shellder", "SPECIES_SHELLDER"}, // 90
    {"Cloyster", "SPECIES_CLOYSTER"}, // 91
    {"Gastly", "SPECIES_GASTLY"}, // 92
    {"Haunter", "SPECIES_HAUNTER"}, // 93
    {"Gengar", "SPECIES_GENGAR"}, // 94
    {"Onix", "SPECIES_ONIX"}, // 95
    {"Drowzee", "SPECIES_DROWZEE"}, // 96
    {"Hypno", "SPECIES_HYPNO"}, // 97
    {"Krabby", "SPECIES_KRABBY"}, // 98
    {"Kingler", "SPECIES_KINGLER"}, // 99
    {"Voltorb", "SPECIES_VOLTORB"}, // 100
    {"Electrode", "SPECIES_ELECTRODE"}, // 101
    {"Exeggcute", "SPECIES_EXEGGCUTE"}, // 102
    {"Exeggutor", "SPECIES_EXEGGUTOR"}, // 103
    {"Cubone", "SPECIES_CUBONE"}, // 104
    {"Marowak", "SPECIES_MAROWAK"}, // 105
    {"Hitmonlee", "SPECIES_HITMONLEE"}, // 106
    {"Hitmonchan", "SPECIES_HITMONCHAN"}, // 107
    {"Lickitung", "SPECIES_LICKITUNG"}, // 108
    {"Koffing", "SPECIES_KOFFING"}, // 109
    {"Weezing", "SPECIES_WEEZING"}, // 110
    {"Rhyhorn", "SPECIES_RHYHORN"}, // 111
    {"Rhydon", "SPECIES_RHYDON"}, // 112
    {"Chansey", "SPECIES_CHANSEY"}, // 113
    {"Tangela", "SPECIES_TANGELA"}, // 114
    {"Kangaskhan", "SPECIES_KANGASKHAN"}, // 115
    {"Horsea", "SPECIES_HORSEA"}, // 116
    {"Seadra", "SPECIES_SEADRA"}, // 117
    {"Goldeen", "SPECIES_GOLDEEN"}, // 118
    {"Seaking", "SPECIES_SEAKING"}, // 119
    {"Staryu", "SPECIES_STARYU"}, // 120
    {"Starmie", "SPECIES_STARMIE"}, // 121
    {"Mr. Mime", "SPECIES_MR_MIME", "Mr.Mime"}, // 122
    {"Scyther", "SPECIES_SCYTHER"}, // 123
    {"Jynx", "SPECIES_JYNX"}, // 124
    {"Electabuzz", "SPECIES_ELECTABUZZ"}, // 125
    {"Magmar", "SPECIES_MAGMAR"}, // 126
    {"Pinsir", "SPECIES_PINSIR"}, // 127
    {"Tauros", "SPECIES_TAUROS"}, // 128
    {"Magikarp", "SPECIES_MAGIKARP"}, // 129
    {"Gyarados", "SPECIES_GYARADOS"}, // 130
    {"Lapras", "SPECIES_LAPRAS"}, // 131
    {"Ditto", "SPECIES_DITTO"}, // 132
    {"Eevee", "SPECIES_EEVEE"}, // 133
    {"Vaporeon", "SPECIES_VAPOREON"}, // 134
    {"Jolteon", "SPECIES_JOLTEON"}, // 135
    {"Flareon", "SPECIES_FLAREON"}, // 136
    {"Porygon", "SPECIES_PORYGON"}, // 137
    {"Omanyte", "SPECIES_OMANYTE"}, // 138
    {"Omastar", "SPECIES_OMASTAR"}, // 139
    {"Kabuto", "SPECIES_KABUTO"}, // 140
    {"Kabutops", "SPECIES_KABUTOPS"}, // 141
    {"Aerodactyl", "SPECIES_AERODACTYL"}, // 142
    {"Snorlax", "SPECIES_SNORLAX"}, // 143
    {"Articuno", "SPECIES_ARTICUNO"}, // 144
    {"Zapdos", "SPECIES_ZAPDOS"}, // 145
    {"Moltres", "SPECIES_MOLTRES"}, // 146
    {"Dratini", "SPECIES_DRATINI"}, // 147
    {"Dragonair", "SPECIES_DRAGONAIR"}, // 148
    {"Dragonite", "SPECIES_DRAGONITE"}, // 149
    {"Mewtwo", "SPECIES_MEWTWO"}, // 150
    {"Mew", "SPECIES_MEW"}, // 151
    {"Chikorita", "SPECIES_CHIKORITA"}, // 152
    {"Bayleef", "SPECIES_BAYLEEF"}, // 153
    {"Meganium", "SPECIES_MEGANIUM"}, // 154
    {"Cyndaquil", "SPECIES_CYNDAQUIL"}, // 155
    {"Quilava", "SPECIES_QUILAVA"}, // 156
    {"Typhlosion", "SPECIES_TYPHLOSION"}, // 157
    {"Totodile", "SPECIES_TOTODILE"}, // 158
    {"Croconaw", "SPECIES_CROCONAW"}, // 159
    {"Feraligatr", "SPECIES_FERALIGATR"}, // 160
    {"Sentret", "SPECIES_SENTRET"}, // 161
    {"Furret", "SPECIES_FURRET"}, // 162
    {"Hoothoot", "SPECIES_HOOTHOOT"}, // 163
    {"Noctowl", "SPECIES_NOCTOWL"}, // 164
    {"Ledyba", "SPECIES_LEDYBA"}, // 165
    {"Ledian", "SPECIES_LEDIAN"}, // 166
    {"Spinarak", "SPECIES_SPINARAK"}, // 167
    {"Ariados", "SPECIES_ARIADOS"}, // 168
    {"Crobat", "SPECIES_CROBAT"}, // 169
    {"Chinchou", "SPECIES_CHINCHOU"}, // 170
    {"Lanturn", "SPECIES_LANTURN"}, // 171
    {"Pichu", "SPECIES_PICHU"}, // 172
    {"Cleffa", "SPECIES_CLEFFA"}, // 173
    {"Igglybuff", "SPECIES_IGGLYBUFF"}, // 174
    {"Togepi", "SPECIES_TOGEPI"}, // 175
    {"Togetic", "SPECIES_TOGETIC"}, // 176
    {"Natu", "SPECIES_NATU"}, // 177
    {"Xatu", "SPECIES_XATU"}, // 178
    {"Mareep", "SPECIES_MAREEP"}, // 179
    {"Flaaffy", "SPECIES_FLAAFFY"}, // 180
    {"Ampharos", "SPECIES_AMPHAROS"}, // 181
    {"Bellossom", "SPECIES_BELLOSSOM"}, // 182
    {"Marill", "SPECIES_MARILL"}, // 183
    {"Azumarill", "SPECIES_AZUMARILL"}, // 184
    {"Sudowoodo", "SPECIES_SUDOWOODO"}, // 185
    {"Politoed", "SPECIES_POLITOED"}, // 186
    {"Hoppip", "SPECIES_HOPPIP"}, // 187
    {"Skiploom", "SPECIES_SKIPLOOM"}, // 188
    {"Jumpluff", "SPECIES_JUMPLUFF"}, // 189
    {"Aipom", "SPECIES_AIPOM"}, // 190
    {"Sunkern", "SPECIES_SUNKERN"}, // 191
    {"Sunflora", "SPECIES_SUNFLORA"}, // 192
    {"Yanma", "SPECIES_YANMA"}, // 193
    {"Wooper", "SPECIES_WOOPER"}, // 194
    {"Quagsire", "SPECIES_QUAGSIRE"}, // 195
    {"Espeon", "SPECIES_ESPEON"}, // 196
    {"Umbreon", "SPECIES_UMBREON"}, // 197
    {"Murkrow", "SPECIES_MURKROW"}, // 198
    {"Slowking", "SPECIES_SLOWKING"}, // 199
    {"Misdreavus", "SPECIES_MISDREAVUS"}, // 200
    {"Unown", "SPECIES_UNOWN"}, // 201
    {"Wobbuffet", "SPECIES_WOBBUFFET"}, // 202
    {"Girafarig", "SPECIES_GIRAFARIG"}, // 203
    {"Pineco", "SPECIES_PINECO"}, // 204
    {"Forretress", "SPECIES_FORRETRESS"}, // 205
    {"Dunsparce", "SPECIES_DUNSPARCE"}, // 206
    {"Gligar", "SPECIES_GLIGAR"}, // 207
    {"Steelix", "SPECIES_STEELIX"}, // 208
    {"Snubbull", "SPECIES_SNUBBULL"}, // 209
    {"Granbull", "SPECIES_GRANBULL"}, // 210
    {"Qwilfish", "SPECIES_QWILFISH"}, // 211
    {"Scizor", "SPECIES_SCIZOR"}, // 212
    {"Shuckle", "SPECIES_SHUCKLE"}, // 213
    {"Heracross", "SPECIES_HERACROSS"}, // 214
    {"Sneasel", "SPECIES_SNEASEL"}, // 215
    {"Teddiursa", "SPECIES_TEDDIURSA"}, // 216
    {"Ursaring", "SPECIES_URSARING"}, // 217
    {"Slugma", "SPECIES_SLUGMA"}, // 218
    {"Magcargo", "SPECIES_MAGCARGO"}, // 219
    {"Swinub", "SPECIES_SWINUB"}, // 220
    {"Piloswine", "SPECIES_PILOSWINE"}, // 221
    {"Corsola", "SPECIES_CORSOLA"}, // 222
    {"Remoraid", "SPECIES_REMORAID"}, // 223
    {"Octillery", "SPECIES_OCTILLERY"}, // 224
    {"Delibird", "SPECIES_DELIBIRD"}, // 225
    {"Mantine", "SPECIES_MANTINE"}, // 226
    {"Skarmory", "SPECIES_SKARMORY"}, // 227
    {"Houndour", "SPECIES_HOUNDOUR"}, // 228
    {"Houndoom", "SPECIES_HOUNDOOM"}, // 229
    {"Kingdra", "SPECIES_KINGDRA"}, // 230
    {"Phanpy", "SPECIES_PHANPY"}, // 231
    {"Donphan", "SPECIES_DONPHAN"}, // 232
    {"Porygon2", "SPECIES_PORYGON2", "Porygon 2"}, // 233
    {"Stantler", "SPECIES_STANTLER"}, // 234
    {"Smeargle", "SPECIES_SMEARGLE"}, // 235
    {"Tyrogue", "SPECIES_TYROGUE"}, // 236
    {"Hitmontop", "SPECIES_HITMONTOP"}, // 237
    {"Smoochum", "SPECIES_SMOOCHUM"}, // 238
    {"Elekid", "SPECIES_ELEKID"}, // 239
    {"Magby", "SPECIES_MAGBY"}, // 240
    {"Miltank", "SPECIES_MILTANK"}, // 241
    {"Blissey", "SPECIES_BLISSEY"}, // 242
    {"Raikou", "SPECIES_RAIKOU"}, // 243
    {"Entei", "SPECIES_ENTEI"}, // 244
    {"Suicune", "SPECIES_SUICUNE"}, // 245
    {"Larvitar", "SPECIES_LARVITAR"}, // 246
    {"Pupitar", "SPECIES_PUPITAR"}, // 247
    {"Tyranitar", "SPECIES_TYRANITAR"}, // 248
    {"Lugia", "SPECIES_LUGIA"}, // 249
    {"Ho-Oh", "SPECIES_HO_OH", "Ho-oh"}, // 250
    {"Celebi", "SPECIES_CELEBI"}, // 251
    {"Treecko", "SPECIES_TREECKO"}, // 252
    {"Grovyle", "SPECIES_GROVYLE"}, // 253
    {"Sceptile", "SPECIES_SCEPTILE"}, // 254
    {"Torchic", "SPECIES_TORCHIC"}, // 255
    {"Combusken", "SPECIES_COMBUSKEN"}, // 256
    {"Blaziken", "SPECIES_BLAZIKEN"}, // 257
    {"Mudkip", "SPECIES_MUDKIP"}, // 258
    {"Marshtomp", "SPECIES_MARSHTOMP"}, // 259
    {"Swampert", "SPECIES_SWAMPERT"}, // 260
    {"Poochyena", "SPECIES_POOCHYENA"}, // 261
    {"Mightyena", "SPECIES_MIGHTYENA"}, // 262
    {"Zigzagoon", "SPECIES_ZIGZAGOON"}, // 263
    {"Linoone", "SPECIES_LINOONE"}, // 264
    {"Wurmple", "SPECIES_WURMPLE"}, // 265
    {"Silcoon", "SPECIES_SILCOON"}, // 266
    {"Beautifly", "SPECIES_BEAUTIFLY"}, // 267
    {"Cascoon", "SPECIES_CASCOON"}, // 268
    {"Dustox", "SPECIES_DUSTOX"}, // 269
    {"Lotad", "SPECIES_LOTAD"}, // 270
    {"Lombre", "SPECIES_LOMBRE"}, // 271
    {"Ludicolo", "SPECIES_LUDICOLO"}, // 272
    {"Seedot", "SPECIES_SEEDOT"}, // 273
    {"Nuzleaf", "SPECIES_NUZLEAF"}, // 274
    {"Shiftry", "SPECIES_SHIFTRY"}, // 275
    {"Taillow", "SPECIES_TAILLOW"}, // 276
    {"Swellow", "SPECIES_SWELLOW"}, // 277
    {"Wingull", "SPECIES_WINGULL"}, // 278
    {"Pelipper", "SPECIES_PELIPPER"}, // 279
    {"Ralts", "SPECIES_RALTS"}, // 280
    {"Kirlia", "SPECIES_KIRLIA"}, // 281
    {"Gardevoir", "SPECIES_GARDEVOIR"}, // 282
    {"Surskit", "SPECIES_SURSKIT"}, // 283
    {"Masquerain", "SPECIES_MASQUERAIN"}, // 284
    {"Shroomish", "SPECIES_SHROOMISH"}, // 285
    {"Breloom", "SPECIES_BRELOOM"}, // 286
    {"Slakoth", "SPECIES_SLAKOTH"}, // 287
    {"Vigoroth", "SPECIES_VIGOROTH"}, // 288
    {"Slaking", "SPECIES_SLAKING"}, // 289
    {"Nincada", "SPECIES_NINCADA"}, // 290
    {"Ninjask", "SPECIES_NINJASK"}, // 291
    {"Shedinja", "SPECIES_SHEDINJA"}, // 292
    {"Whismur", "SPECIES_WHISMUR"}, // 293
    {"Loudred", "SPECIES_LOUDRED"}, // 294
    {"Exploud", "SPECIES_EXPLOUD"}, // 295
    {"Makuhita", "SPECIES_MAKUHITA"}, // 296
    {"Hariyama", "SPECIES_HARIYAMA"}, // 297
    {"Azurill", "SPECIES_AZURILL"}, // 298
    {"Nosepass", "SPECIES_NOSEPASS"}, // 299
    {"Skitty", "SPECIES_SKITTY"}, // 300
    {"Delcatty", "SPECIES_DELCATTY"}, // 301
    {"Sableye", "SPECIES_SABLEYE"}, // 302
    {"Mawile", "SPECIES_MAWILE"}, // 303
    {"Aron", "SPECIES_ARON"}, // 304
    {"Lairon", "SPECIES_LAIRON"}, // 305
    {"Aggron", "SPECIES_AGGRON"}, // 306
    {"Meditite", "SPECIES_MEDITITE"}, // 307
    {"Medicham", "SPECIES_MEDICHAM"}, // 308
    {"Electrike", "SPECIES_ELECTRIKE"}, // 309
    {"Manectric", "SPECIES_MANECTRIC"}, // 310
    {"Plusle", "SPECIES_PLUSLE"}, // 311
    {"Minun", "SPECIES_MINUN"}, // 312
    {"Volbeat", "SPECIES_VOLBEAT"}, // 313
    {"Illumise", "SPECIES_ILLUMISE"}, // 314
    {"Roselia", "SPECIES_ROSELIA"}, // 315
    {"Gulpin", "SPECIES_GULPIN"}, // 316
    {"Swalot", "SPECIES_SWALOT"}, // 317
    {"Carvanha", "SPECIES_CARVANHA"}, // 318
    {"Sharpedo", "SPECIES_SHARPEDO"}, // 319
    {"Wailmer", "SPECIES_WAILMER"}, // 320
    {"Wailord", "SPECIES_WAILORD"}, // 321
    {"Numel", "SPECIES_NUMEL"}, // 322
    {"Camerupt", "SPECIES_CAMERUPT"}, // 323
    {"Torkoal", "SPECIES_TORKOAL"}, // 324
    {"Spoink", "SPECIES_SPOINK"}, // 325
    {"Grumpig", "SPECIES_GRUMPIG"}, // 326
    {"Spinda", "SPECIES_SPINDA"}, // 327
    {"Trapinch", "SPECIES_TRAPINCH"}, // 328
    {"Vibrava", "SPECIES_VIBRAVA"}, // 329
    {"Flygon", "SPECIES_FLYGON"}, // 330
    {"Cacnea", "SPECIES_CACNEA"}, // 331
    {"Cacturne", "SPECIES_CACTURNE"}, // 332
    {"Swablu", "SPECIES_SWABLU"}, // 333
    {"Altaria", "SPECIES_ALTARIA"}, // 334
    {"Zangoose", "SPECIES_ZANGOOSE"}, // 335
    {"Seviper", "SPECIES_SEVIPER"}, // 336
    {"Lunatone", "SPECIES_LUNATONE"}, // 337
    {"Solrock", "SPECIES_SOLROCK"}, // 338
    {"Barboach", "SPECIES_BARBOACH"}, // 339
    {"Whiscash", "SPECIES_WHISCASH"}, // 340
    {"Corphish", "SPECIES_CORPHISH"}, // 341
    {"Crawdaunt", "SPECIES_CRAWDAUNT"}, // 342
    {"Baltoy", "SPECIES_BALTOY"}, // 343
    {"Claydol", "SPECIES_CLAYDOL"}, // 344
    {"Lileep", "SPECIES_LILEEP"}, // 345
    {"Cradily", "SPECIES_CRADILY"}, // 346
    {"Anorith", "SPECIES_ANORITH"}, // 347
    {"Armaldo", "SPECIES_ARMALDO"}, // 348
    {"Feebas", "SPECIES_FEEBAS"}, // 349
    {"Milotic", "SPECIES_MILOTIC"}, // 350
    {"Castform", "SPECIES_CASTFORM"}, // 351
    {"Kecleon", "SPECIES_KECLEON"}, // 352
    {"Shuppet", "SPECIES_SHUPPET"}, // 353
    {"Banette", "SPECIES_BANETTE"}, // 354
    {"Duskull", "SPECIES_DUSKULL"}, // 355
    {"Dusclops", "SPECIES_DUSCLOPS"}, // 356
    {"Tropius", "SPECIES_TROPIUS"}, // 357
    {"Chimecho", "SPECIES_CHIMECHO"}, // 358
    {"Absol", "SPECIES_ABSOL"}, // 359
    {"Wynaut", "SPECIES_WYNAUT"}, // 360
    {"Snorunt", "SPECIES_SNORUNT"}, // 361
    {"Glalie", "SPECIES_GLALIE"}, // 362
    {"Spheal", "SPECIES_SPHEAL"}, // 363
    {"Sealeo", "SPECIES_SEALEO"}, // 364
    {"Walrein", "SPECIES_WALREIN"}, // 365
    {"Clamperl", "SPECIES_CLAMPERL"}, // 366
    {"Huntail", "SPECIES_HUNTAIL"}, // 367
    {"Gorebyss", "SPECIES_GOREBYSS"}, // 368
    {"Relicanth", "SPECIES_RELICANTH"}, // 369
    {"Luvdisc", "SPECIES_LUVDISC"}, // 370
    {"Bagon", "SPECIES_BAGON"}, // 371
    {"Shelgon", "SPECIES_SHELGON", "Shellgon"}, // 372
    {"Salamence", "SPECIES_SALAMENCE"}, // 373
    {"Beldum", "SPECIES_BELDUM"}, // 374
    {"Metang", "SPECIES_METANG"}, // 375
    {"Metagross", "SPECIES_METAGROSS"}, // 376
    {"Regirock", "SPECIES_REGIROCK"}, // 377
    {"Regice", "SPECIES_REGICE"}, // 378
    {"Registeel", "SPECIES_REGISTEEL"}, // 379
    {"Latias", "SPECIES_LATIAS"}, // 380
    {"Latios", "SPECIES_LATIOS"}, // 381
    {"Kyogre", "SPECIES_KYOGRE"}, // 382
    {"Groudon", "SPECIES_GROUDON"}, // 383
    {"Rayquaza", "SPECIES_RAYQUAZA"}, // 384
    {"Jirachi", "SPECIES_JIRACHI"}, // 385
    {"Deoxys", "SPECIES_DEOXYS"}, // 386
    {"Turtwig", "SPECIES_TURTWIG"}, // 387
    {"Grotle", "SPECIES_GROTLE"}, // 388
    {"Torterra", "SPECIES_TORTERRA"}, // 389
    {"Chimchar", "SPECIES_CHIMCHAR"}, // 390
    {"Monferno", "SPECIES_MONFERNO"}, // 391
    {"Infernape", "SPECIES_INFERNAPE"}, // 392
    {"Piplup", "SPECIES_PIPLUP"}, // 393
    {"Prinplup", "SPECIES_PRINPLUP"}, // 394
    {"Empoleon", "SPECIES_EMPOLEON"}, // 395
    {"Starly", "SPECIES_STARLY"}, // 396
    {"Staravia", "SPECIES_STARAVIA"}, // 397
    {"Staraptor", "SPECIES_STARAPTOR"}, // 398
    {"Bidoof", "SPECIES_BIDOOF"}, // 399
    {"Bibarel", "SPECIES_BIBAREL"}, // 400
    {"Kricketot", "SPECIES_KRICKETOT"}, // 401
    {"Kricketune", "SPECIES_KRICKETUNE"}, // 402
    {"Shinx", "SPECIES_SHINX"}, // 403
    {"Luxio", "SPECIES_LUXIO"}, // 404
    {"Luxray", "SPECIES_LUXRAY"}, // 405
    {"Budew", "SPECIES_BUDEW"}, // 406
    {"Roserade", "SPECIES_ROSERADE"}, // 407
    {"Cranidos", "SPECIES_CRANIDOS"}, // 408
    {"Rampardos", "SPECIES_RAMPARDOS"}, // 409
    {"Shieldon", "SPECIES_SHIELDON"}, // 410
    {"Bastiodon", "SPECIES_BASTIODON"}, // 411
    {"Burmy", "SPECIES_BURMY"}, // 412
    {"Wormadam", "SPECIES_WORMADAM"}, // 413
    {"Mothim", "SPECIES_MOTHIM"}, // 414
    {"Combee", "SPECIES_COMBEE"}, // 415
    {"Vespiquen", "SPECIES_VESPIQUEN"}, // 416
    {"Pachirisu", "SPECIES_PACHIRISU"}, // 417
    {"Buizel", "SPECIES_BUIZEL"}, // 418
    {"Floatzel", "SPECIES_FLOATZEL"}, // 419
    {"Cherubi", "SPECIES_CHERUBI"}, // 420
    {"Cherrim", "SPECIES_CHERRIM"}, // 421
    {"Shellos", "SPECIES_SHELLOS"}, // 422
    {"Gastrodon", "SPECIES_GASTRODON"}, // 423
    {"Ambipom", "SPECIES_AMBIPOM"}, // 424
    {"Drifloon", "SPECIES_DRIFLOON"}, // 425
    {"Drifblim", "SPECIES_DRIFBLIM"}, // 426
    {"Buneary", "SPECIES_BUNEARY"}, // 427
    {"Lopunny", "SPECIES_LOPUNNY"}, // 428
    {"Mismagius", "SPECIES_MISMAGIUS"}, // 429
    {"Honchkrow", "SPECIES_HONCHKROW"}, // 430
    {"Glameow", "SPECIES_GLAMEOW"}, // 431
    {"Purugly", "SPECIES_PURUGLY"}, // 432
    {"Chingling", "SPECIES_CHINGLING"}, // 433
    {"Stunky", "SPECIES_STUNKY"}, // 434
    {"Skuntank", "SPECIES_SKUNTANK"}, // 435
    {"Bronzor", "SPECIES_BRONZOR"}, // 436
    {"Bronzong", "SPECIES_BRONZONG"}, // 437
    {"Bonsly", "SPECIES_BONSLY"}, // 438
    {"Mime Jr.", "SPECIES_MIME_JR"}, // 439
    {"Happiny", "SPECIES_HAPPINY"}, // 440
    {"Chatot", "SPECIES_CHATOT"}, // 441
    {"Spiritomb", "SPECIES_SPIRITOMB"}, // 442
    {"Gible", "SPECIES_GIBLE"}, // 443
    {"Gabite", "SPECIES_GABITE"}, // 444
    {"Garchomp", "SPECIES_GARCHOMP"}, // 445
    {"Munchlax", "SPECIES_MUNCHLAX"}, // 446
    {"Riolu", "SPECIES_RIOLU"}, // 447
    {"Lucario", "SPECIES_LUCARIO"}, // 448
    {"Hippopotas", "SPECIES_HIPPOPOTAS"}, // 449
    {"Hippowdon", "SPECIES_HIPPOWDON"}, // 450
    {"Skorupi", "SPECIES_SKORUPI"}, // 451
    {"Drapion", "SPECIES_DRAPION"}, // 452
    {"Croagunk", "SPECIES_CROAGUNK"}, // 453
    {"Toxicroak", "SPECIES_TOXICROAK"}, // 454
    {"Carnivine", "SPECIES_CARNIVINE"}, // 455
    {"Finneon", "SPECIES_FINNEON"}, // 456
    {"Lumineon", "SPECIES_LUMINEON"}, // 457
    {"Mantyke", "SPECIES_MANTYKE"}, // 458
    {"Snover", "SPECIES_SNOVER"}, // 459
    {"Abomasnow", "SPECIES_ABOMASNOW"}, // 460
    {"Weavile", "SPECIES_WEAVILE"}, // 461
    {"Magnezone", "SPECIES_MAGNEZONE"}, // 462
    {"Lickilicky", "SPECIES_LICKILICKY"}, // 463
    {"Rhyperior", "SPECIES_RHYPERIOR"}, // 464
    {"Tangrowth", "SPECIES_TANGROWTH"}, // 465
    {"Electivire", "SPECIES_ELECTIVIRE"}, // 466
    {"Magmortar", "SPECIES_MAGMORTAR"}, // 467
    {"Togekiss", "SPECIES_TOGEKISS"}, // 468
    {"Yanmega", "SPECIES_YANMEGA"}, // 469
    {"Leafeon", "SPECIES_LEAFEON"}, // 470
    {"Glaceon", "SPECIES_GLACEON"}, // 471
    {"Gliscor", "SPECIES_GLISCOR"}, // 472
    {"Mamoswine", "SPECIES_MAMOSWINE"}, // 473
    {"Porygon-Z", "SPECIES_PORYGON_Z"}, // 474
    {"Gallade", "SPECIES_GALLADE"}, // 475
    {"Probopass", "SPECIES_PROBOPASS"}, // 476
    {"Dusknoir", "SPECIES_DUSKNOIR"}, // 477
    {"Froslass", "SPECIES_FROSLASS"}, // 478
    {"Rotom", "SPECIES_ROTOM"}, // 479
    {"Uxie", "SPECIES_UXIE"}, // 480
    {"Mesprit", "SPECIES_MESPRIT"}, // 481
    {"Azelf", "SPECIES_AZELF"}, // 482
    {"Dialga", "SPECIES_DIALGA"}, // 483
    {"Palkia", "SPECIES_PALKIA"}, // 484
    {"Heatran", "SPECIES_HEATRAN"}, // 485
    {"Regigigas", "SPECIES_REGIGIGAS"}, // 486
    {"Giratina", "SPECIES_GIRATINA"}, // 487
    {"Cresselia", "SPECIES_CRESSELIA"}, // 488
    {"Phione", "SPECIES_PHIONE"}, // 489
    {"Manaphy", "SPECIES_MANAPHY"}, // 490
    {"Darkrai", "SPECIES_DARKRAI"}, // 491
    {"Shaymin", "SPECIES_SHAYMIN"}, // 492
    {"Arceus", "SPECIES_ARCEUS"}, // 493
}};
// clang-format on
static_assert(Rows.back().constant == "SPECIES_ARCEUS", "one row for each of the 494 numbers");

// Compares single bytes, not characters. A sign such as "♀" is therefore matched one byte after
// another, and it differs from "♂" only in the last of its three bytes.
bool equalIgnoringCase(char a, char b) {
    // std::tolower is undefined for negative values other than EOF, and the bytes of "♀" or "’"
    // are negative where char is signed. The cast brings them into 0..255 first, so it has to stay
    // on both sides.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// The one comparison behind all name searches. findPrefix and allWithPrefix use it as it is, and
// findName adds a test for equal length to turn it into equality. An empty prefix fits every text,
// even an empty one, so callers have to decide for themselves what empty input means.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Has to come before the loop, which indexes text up to prefix.size() and string_view's []
    // does not check bounds. It also means that an empty former name cannot match a prefix that
    // has at least one byte.
    if (prefix.size() > text.size()) {
        return false;
    }
    // Stops at the first byte that differs. For "Pidgey" and the prefix "pidgeo" the first five
    // bytes agree, then 'y' against 'o' ends it with false.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!equalIgnoringCase(text[i], prefix[i])) {
            return false;
        }
    }
    // Reached when no byte differed, and also straight away for an empty prefix, for which the
    // loop does not run.
    return true;
}

// The single way from a number to its row for name(), formerName() and constant(). The searches
// return -1 for "not found", and that value must be tested for before it is passed on to any of
// these three.
const SpeciesFacts& at(SpeciesNumber number) {
    // Stops a debug build at the caller's mistake. With NDEBUG defined the assert is gone, and the
    // checked access below is what remains.
    assert(number >= 0 && number < SpeciesTable::NameCount);
    // at() and not [], so a bad number throws std::out_of_range instead of reading past the table.
    // A negative number is caught too: -1 turns into the largest std::size_t, far above the last
    // index, 493.
    return Rows.at(static_cast<std::size_t>(number));
}

} // namespace

namespace SpeciesTable {

std::string_view name(SpeciesNumber number) {
    return at(number).name;
}

// Unlike the field of the same name, the result is not empty for any valid number: 372 gives
// "Shellgon", while 396, which has no former spelling, gives "Starly". A caller who wants to know
// whether the name changed has to compare the result with name().
std::string_view formerName(SpeciesNumber number) {
    const std::string_view former = at(number).formerName;
    // The empty field is turned into today's name here, in one place, so callers need no case of
    // their own for it.
    return former.empty() ? at(number).name : former;
}

// The way back from findConstant: for every number 0..493, findConstant(constant(number)) gives
// the number again, since no two rows share a constant.
std::string_view constant(SpeciesNumber number) {
    return at(number).constant;
}

// A linear scan for an exact match, case included: "SPECIES_HO_OH" gives 250, "species_ho_oh"
// gives -1. "SPECIES_NONE" gives 0, which is a hit, so callers must test for a negative result and
// not for zero. Shown names are not looked at, so "Starly" is not found here.
SpeciesNumber findConstant(std::string_view text) {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Compares length and bytes, so the start of a constant is not enough: "SPECIES_MEW"
        // passes over row 150, "SPECIES_MEWTWO", and stops at 151.
        if (Rows[i].constant == text) {
            return static_cast<SpeciesNumber>(i);
        }
    }
    // An empty text ends here as well, because every row has a constant.
    return -1;
}

// Picks one species for a name that may be typed only in part, in three steps: a whole name, then
// the start of one of today's names, then the start of a former one. Within a step the lowest
// number wins, so "pidgeo" gives Pidgeotto, 17, although Pidgeot, 18, begins that way too.
// allWithPrefix gives the full list where one answer is not enough.
SpeciesNumber findPrefix(std::string_view prefix) {
    // A whole name wins over a longer one that begins with it: "mew" is Mew, not
    // Mewtwo, which comes first in the table.
    if (const SpeciesNumber exact = findName(prefix); exact >= 0) {
        // Returning before the scans is what makes a complete name reachable when a longer one
        // stands earlier: "pidgeot" gives 18 here, while the scan below would stop at 17,
        // "Pidgeotto". findName knows the former names too, so "shellgon" is also settled at this
        // point.
        return exact;
    }
    // Today's names first, then the former ones: "porygon " began "Porygon 2".
    for (const auto nameOf : {&SpeciesFacts::name, &SpeciesFacts::formerName}) {
        // The inner loop goes through the whole table for one field before the outer loop turns to
        // the next. A current name in a late row therefore beats a former name in an early one,
        // which a single loop testing both fields would not ensure.
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            // nameOf is a pointer to a member, so the same test reads name in the first pass and
            // formerName in the second. For "shellg" the first pass finds nothing, as "Shellder"
            // and "Shellos" differ at the sixth letter; the second skips the rows without a former
            // name and stops at 372, "Shellgon".
            if (!(Rows[i].*nameOf).empty() && startsWithIgnoringCase(Rows[i].*nameOf, prefix)) {
                // The row index is the answer, and it can be 0: the placeholder's row takes part
                // here, so "?" gives 0. An empty prefix gives 0 too, since findName turns it down
                // and the first pass then accepts the first row.
                return static_cast<SpeciesNumber>(i);
            }
        }
    }
    // Only after both passes, so -1 means that no current or former name begins with the text.
    return -1;
}

// Collects every species that fits, in ascending number, without giving a whole name any
// preference: "mew" gives 150 and 151, where findPrefix gives 151 alone. Today's and former names
// count alike, so "shell" gives 90 (Shellder), 372 (once "Shellgon") and 422 (Shellos).
std::vector<SpeciesNumber> allWithPrefix(std::string_view prefix) {
    std::vector<SpeciesNumber> found;
    // An empty prefix fits every name, so without this test the result would be all 493 species.
    // Here empty input means no matches, unlike in findPrefix, where it leads to row 0.
    if (prefix.empty()) {
        return found;
    }
    // Starts at 1 to keep the placeholder out of the list: "?" gives an empty result here, though
    // findPrefix and findName can both return 0.
    for (std::size_t i = 1; i < Rows.size(); ++i) {
        // Both spellings are tested in one condition, so a species that fits by both is added
        // once: "porygon" fits "Porygon2" and "Porygon 2", yet 233 appears a single time in 137,
        // 233, 474. Rows without a former name need no test of their own, because an empty text is
        // shorter than the prefix, which is not empty at this point.
        if (startsWithIgnoringCase(Rows[i].name, prefix) || startsWithIgnoringCase(Rows[i].formerName, prefix)) {
            found.push_back(static_cast<SpeciesNumber>(i));
        }
    }
    // Empty when nothing fits; there is no -1 in the list.
    return found;
}

// Finds a species by its whole name, ignoring case, in either spelling: "mr. mime" and "MR.MIME"
// both give 122. Parts of a name are not accepted; findPrefix calls this first and deals with
// those afterwards.
SpeciesNumber findName(std::string_view text) {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Both spellings of a row are tried before the next row, with no preference between them
        // as in findPrefix. That is enough because no spelling, current or former, belongs to two
        // species, so the order cannot change the answer.
        for (const std::string_view name : {Rows[i].name, Rows[i].formerName}) {
            // Equal length plus a matching start amounts to equality: "mew" is turned down for
            // "Mewtwo" by 3 against 6 bytes. The test for an empty name matters when text is
            // empty, since row 0 has an empty former name that would otherwise equal it and give 0
            // in place of -1.
            if (!name.empty() && name.size() == text.size() && startsWithIgnoringCase(name, text)) {
                return static_cast<SpeciesNumber>(i);
            }
        }
    }
    // findPrefix relies on this being negative, as it takes any result from 0 up for a hit.
    return -1;
}

} // namespace SpeciesTable

} // namespace fernwick
