// The main window's geometry as data: the place and size of every control in
// twips, relative to its container, row for row as the window's layout has it.
#pragma once

#include "data/record/FormWords.h"
#include "data/record/RouteBlockLayout.h"
#include "ui/common/Twips.h"

#include <QFont>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fernwick {

namespace MainWindowLayout {

// The client area below the menu bar, and the controls placed directly on it.
inline constexpr TwipsSize ClientArea{12090, 7455};
inline constexpr TwipsRect lstRoutes{0, 0, 1935, 7470};
// The viewport: the client area ends 10170 twips right of its left edge.
inline constexpr TwipsRect picMain{1920, 0, 11715, 7215};
// The editing surface, on picMain; HScroll moves its left edge.
inline constexpr TwipsRect picControls{0, 120, 14055, 6975};
inline constexpr TwipsRect HScroll{1935, 7200, 10170, 255};

// HScroll runs from 0 to this; each step moves the surface's left edge by
// SurfaceShiftPerStep twips, so value 1 brings its right part into view.
inline constexpr int ScrollMaximum = 1;
inline constexpr int SurfaceShiftPerStep = -4000;

// The window's three fonts: its own, that of picWalkAll, and the small one of
// the notes, headings and game names.
struct FontSpec {
    const char* family;
    double points;
};
inline constexpr FontSpec WindowFont{"Verdana", 8.25};
inline constexpr FontSpec WalkAllFont{"MS Sans Serif", 8.25};
inline constexpr FontSpec SmallFont{"Verdana", 6.75};
// Where the family is missing, Qt's fallback of the same size serves.
[[nodiscard]] QFont toFont(const FontSpec& spec);

inline constexpr TwipsSize SpeciesBoxSize{1575, 315};
inline constexpr TwipsSize NumberBoxSize{495, 315}; // rate and level boxes

// The eleven framed groups of the editing surface.
enum class Frame : std::uint8_t {
    frEncRate,
    frWalkAll,
    frMorning,
    frDay,
    frNight,
    frPokeRadar,
    frDongle,
    frSurf,
    frOldRod,
    frGoodRod,
    frSuperRod,
};
inline constexpr int FrameCount = 11;

// A frame on picControls and the borderless panel inside it that holds the
// frame's editing controls.
struct FrameLayout {
    Frame frame;
    std::string_view name;
    std::string_view caption; // UTF-8
    TwipsRect rect;           // on picControls
    std::string_view panel;
    TwipsRect panelRect; // on the frame
};

// In the order of Frame.
[[nodiscard]] const std::array<FrameLayout, FrameCount>& frames();
[[nodiscard]] const FrameLayout& frameLayout(Frame frame);

// Where an editing control stands: on the panel of which frame, and where on it.
struct ControlPlace {
    Frame frame;
    TwipsPoint place;
};

// Defined for every element of every control array.
[[nodiscard]] ControlPlace placeOf(ControlRef control);

// True for the eight species box arrays, false for the rate and level boxes.
using fernwick::isSpeciesBox;

enum class LabelLook : std::uint8_t {
    Plain,         // the container's font and the default text colour
    SmallGrey,     // the small font, the grey text colour
    SmallColoured, // the small font, in the label's own colour
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct LabelLayout {
    std::string_view name;
    int index; // -1 for a label that is not in an array
    Frame frame;
    bool onPanel;             // on the frame's panel, or else on the frame itself
    std::string_view caption; // UTF-8; empty for a text set when the window is created
    TwipsRect rect;           // a width of 0: not given, the label takes the width of its text
    bool sizedToText;
    bool centred;
    LabelLook look;
    Rgb colour; // SmallColoured only
};

// All twenty labels of the editing surface.
[[nodiscard]] const std::vector<LabelLayout>& labels();

// A vertical line on a frame's panel, from (left, top) down to (left, bottom).
struct LineLayout {
    std::string_view name;
    int index; // -1 for a line that is not in an array
    Frame frame;
    int left;
    int top;
    int bottom;
};

inline constexpr int LineCount = 6;
[[nodiscard]] const std::array<LineLayout, LineCount>& lines();

// FORMS, right of WALK [SWARM] and above WALK [NIGHT]: the seas of Shellos and
// Gastrodon side by side under their labels, the Unown letters below them
// behind theirs. Its lists are no control array: they edit the form words,
// which no box shows.
struct FormsLayout {
    std::string_view name;
    std::string_view caption;
    TwipsRect rect; // on picControls
    std::string_view panel;
    TwipsRect panelRect; // on the frame
};
inline constexpr FormsLayout Forms{"frForms", "FORMS", {10200, 0, 3735, 1395}, "picForms", {120, 240, 3495, 1035}};

struct FormBoxLayout {
    FormWords::Word word;
    std::string_view name;
    TwipsRect rect; // on picForms
    std::string_view labelName;
    std::string_view labelCaption;
    TwipsRect labelRect; // on picForms; the label takes the width of its text
};
inline constexpr std::array<FormBoxLayout, FormWords::WordCount> FormBoxes = {{
    {FormWords::Word::Shellos, "cboShellos", {0, 210, 1695, 315}, "lblShellos", "Shellos", {0, 0, 0, 195}},
    {FormWords::Word::Gastrodon, "cboGastrodon", {1800, 210, 1695, 315}, "lblGastrodon", "Gastrodon",
     {1800, 0, 0, 195}},
    {FormWords::Word::Unown, "cboUnown", {720, 630, 2775, 315}, "lblUnown", "Unown", {0, 675, 675, 195}},
}};

// The editing controls in the order the Tab key visits them, between lstRoutes
// (first) and HScroll (last).
[[nodiscard]] std::vector<ControlRef> tabOrder();

} // namespace MainWindowLayout

} // namespace fernwick
