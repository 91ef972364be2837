#include "ui/common/MainWindowLayout.h"

#include "editor/FieldCaptions.h"

#include <cassert>

namespace fernwick {

namespace MainWindowLayout {

namespace {

using A = ControlArray;

// Captions and headings come from the editor's names of the layout's groups,
// which name the boxes in warnings too.
constexpr std::string_view frameCaption(ControlArray array, std::size_t group = 0) {
    return FieldCaptions::frameOf(array, group);
}
constexpr std::string_view heading(ControlArray array, std::size_t group = 0) {
    return FieldCaptions::headingOf(array, group);
}

// How many boxes an array has and how many groups it falls into, from the record
// layout: the tables of places below hold one place for each.
constexpr std::size_t boxesOf(ControlArray array) {
    return static_cast<std::size_t>(elementCount(array));
}
constexpr std::size_t groupsOf(ControlArray array) {
    return infoOf(array).groups.size();
}

// clang-format off
constexpr std::array<FrameLayout, FrameCount> Frames = {{
    // frame               name           caption               left   top    width  height  panel         left  top  width  height
    {Frame::frEncRate,   "frEncRate",   frameCaption(A::txtEncRateWalk), {  240,    0,  2055,  2655}, "picEncRate", {120, 240, 1815, 2295}},
    {Frame::frWalkAll,   "frWalkAll",   frameCaption(A::cboPokeAll),     { 2520,    0,  5175,  2655}, "picWalkAll", {240, 360, 4695, 2175}},
    {Frame::frMorning,   "frMorning",   frameCaption(A::cboPokeTime, 0), { 7920,    0,  2055,  1215}, "picMorning", {120, 240, 1815,  855}},
    {Frame::frDay,       "frDay",       frameCaption(A::cboPokeTime, 1), { 7920, 1440,  2055,  1215}, "picDay",     {120, 360, 1815,  735}},
    {Frame::frNight,     "frNight",     frameCaption(A::cboPokeTime, 2), {10200, 1440,  2055,  1215}, "picNight",   {120, 240, 1815,  855}},
    {Frame::frPokeRadar, "frPokeRadar", frameCaption(A::cboPokePR),      {  240, 2880,  3975,  1455}, "picPR",      {120, 240, 3735, 1095}},
    {Frame::frDongle,    "frDongle",    frameCaption(A::cboPokeDongle),  { 4440, 2880,  9495,  1455}, "picDongle",  {120, 360, 9255,  720}},
    {Frame::frSurf,      "frSurf",      frameCaption(A::cboPokeSurf),    {  240, 4560,  3255,  2295}, "picSurf",    {120, 360, 3015, 1815}},
    {Frame::frOldRod,    "frOldRod",    frameCaption(A::cboPokeOR),      { 3720, 4560,  3255,  2295}, "picOR",      {120, 360, 3015, 1815}},
    {Frame::frGoodRod,   "frGoodRod",   frameCaption(A::cboPokeGR),      { 7200, 4560,  3255,  2295}, "picGR",      {120, 360, 3015, 1815}},
    {Frame::frSuperRod,  "frSuperRod",  frameCaption(A::cboPokeSR),      {10680, 4560,  3255,  2295}, "picSR",      {120, 360, 3015, 1815}},
}};

// ENCOUNTER RATE: five rows of a label and a rate box, on picEncRate.
struct RateRow {
    std::string_view caption;
    TwipsPoint labelPlace;
    ControlArray box;
    TwipsPoint boxPlace;
};
constexpr std::array<RateRow, SectionCount> RateRows = {{ // a rate per section
    // label(row)  caption      label left, top   rate box            box left, top
    {heading(A::txtEncRateWalk), {120,  165}, A::txtEncRateWalk, {1200,  120}},
    {heading(A::txtEncRateSurf), {120,  525}, A::txtEncRateSurf, {1200,  480}},
    {heading(A::txtEncRateOR),   {120,  885}, A::txtEncRateOR,   {1200,  840}},
    {heading(A::txtEncRateGR),   {120, 1245}, A::txtEncRateGR,   {1200, 1200}},
    {heading(A::txtEncRateSR),   {120, 1600}, A::txtEncRateSR,   {1200, 1560}},
}};
// The labels of the rows are 195 twips high; the note below them has two lines.
constexpr int RateLabelHeight = 195;
constexpr TwipsPoint RateNotePlace{160, 1920};

// WALK [SWARM], [DAY] and [NIGHT]: two boxes of cboPokeTime each, the lower
// index on the upper row.
struct TimeBox {
    Frame frame;
    TwipsPoint place;
};
constexpr std::array<TimeBox, boxesOf(A::cboPokeTime)> TimeBoxes = {{
    {Frame::frMorning, {120, 120}}, // cboPokeTime(0)
    {Frame::frMorning, {120, 480}}, // cboPokeTime(1)
    {Frame::frDay,     {120,   0}}, // cboPokeTime(2)
    {Frame::frDay,     {120, 360}}, // cboPokeTime(3)
    {Frame::frNight,   {120, 120}}, // cboPokeTime(4)
    {Frame::frNight,   {120, 480}}, // cboPokeTime(5)
}};

// WALK [POKéRADAR]: two columns of two boxes.
constexpr std::array<TwipsPoint, boxesOf(A::cboPokePR)> RadarBoxes = {{
    { 120, 120}, // cboPokePR(0)
    { 120, 480}, // cboPokePR(1)
    {2040, 120}, // cboPokePR(2)
    {2040, 480}, // cboPokePR(3)
}};
constexpr TwipsRect RadarNote{120, 880, 3495, 255};

// WALK [DONGLE]: five columns of two boxes on picDongle, the game's name under
// each column on frDongle itself. RUBY has its odd index on the upper row, the
// other four games their even one.
struct DongleColumn {
    int left;
    int upperBox;
    int lowerBox;
    TwipsPoint labelPlace;
    std::string_view caption;
    Rgb colour;
};
constexpr int DongleUpperTop = 0;
constexpr int DongleLowerTop = 360;
constexpr TwipsSize DongleLabelSize{1575, 255};
constexpr std::array<DongleColumn, groupsOf(A::cboPokeDongle)> DongleColumns = {{
    // boxes' left  upper  lower   label left, top  caption       colour
    { 120,          1,     0,     { 240, 1130},    heading(A::cboPokeDongle, 0), {225,  10,  30}},
    {1980,          2,     3,     {2100, 1125},    heading(A::cboPokeDongle, 1), { 50,  90, 185}},
    {3850,          4,     5,     {3970, 1125},    heading(A::cboPokeDongle, 2), { 55, 165,  66}},
    {5720,          6,     7,     {5840, 1125},    heading(A::cboPokeDongle, 3), {255, 100,  10}},
    {7560,          8,     9,     {7680, 1125},    heading(A::cboPokeDongle, 4), {130, 230,  30}},
}};

// SURF, OLD ROD, GOOD ROD, SUPER ROD: one layout, five rows of a species box
// and a minimum and a maximum level box; MIN and MAX headings on the frame.
struct WaterFrame {
    Frame frame;
    ControlArray species;
    ControlArray minLevel;
    ControlArray maxLevel;
    int minHeading; // index in lblLevel
    int maxHeading;
};
constexpr std::array<WaterFrame, SectionCount - 1> WaterFrames = {{ // every section but the walking
    {Frame::frSurf,     A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf, 0, 4},
    {Frame::frOldRod,   A::cboPokeOR,   A::txtLevelMinOR,   A::txtLevelMaxOR,   1, 5},
    {Frame::frGoodRod,  A::cboPokeGR,   A::txtLevelMinGR,   A::txtLevelMaxGR,   3, 7},
    {Frame::frSuperRod, A::cboPokeSR,   A::txtLevelMinSR,   A::txtLevelMaxSR,   2, 6},
}};
constexpr int WaterRowHeight = 360;
constexpr int WaterSpeciesLeft = 120;
constexpr int WaterMinLevelLeft = 1800;
constexpr int WaterMaxLevelLeft = 2400;
constexpr TwipsRect MinHeading{2000, 150, 330, 180};
constexpr TwipsRect MaxHeading{2580, 150, 360, 180};

// WALK [ALL TIME]: two groups of six rows, a species box and its level box each.
constexpr int WalkRowHeight = 360;
constexpr int WalkGroupWidth = 2520;
constexpr int WalkLevelLeft = 1680;
constexpr int WalkRowsPerGroup = elementCount(A::cboPokeAll) / 2;

constexpr std::array<LineLayout, LineCount> Lines = {{
    // name        index  frame                left   top  bottom
    {"lnWalkAll",  -1,    Frame::frWalkAll,    2355,    0, 2160},
    {"lnPR",       -1,    Frame::frPokeRadar,  1860,  120,  840},
    {"lnDongle",    0,    Frame::frDongle,     1835,    0,  720},
    {"lnDongle",    1,    Frame::frDongle,     3710,    0,  720},
    {"lnDongle",    2,    Frame::frDongle,     5560,    0,  720},
    {"lnDongle",    3,    Frame::frDongle,     7425,    0,  720},
}};
// clang-format on

const WaterFrame* waterFrameOf(ControlArray array) {
    for (const WaterFrame& water : WaterFrames) {
        if (array == water.species || array == water.minLevel || array == water.maxLevel)
            return &water;
    }
    return nullptr;
}

ControlPlace dongleBoxPlace(int index) {
    for (const DongleColumn& column : DongleColumns) {
        if (index == column.upperBox)
            return {Frame::frDongle, {column.left, DongleUpperTop}};
        if (index == column.lowerBox)
            return {Frame::frDongle, {column.left, DongleLowerTop}};
    }
    assert(false && "cboPokeDongle has ten elements");
    return {Frame::frDongle, {}};
}

ControlPlace waterBoxPlace(ControlRef control) {
    const WaterFrame* water = waterFrameOf(control.array);
    assert(water != nullptr);
    const int top = WaterRowHeight * control.index;
    const int left = control.array == water->species    ? WaterSpeciesLeft
                     : control.array == water->minLevel ? WaterMinLevelLeft
                                                        : WaterMaxLevelLeft;
    return {water->frame, {left, top}};
}

std::vector<LabelLayout> buildLabels() {
    std::vector<LabelLayout> result;
    for (int row = 0; row < static_cast<int>(RateRows.size()); ++row) {
        const RateRow& rate = RateRows[static_cast<std::size_t>(row)];
        result.push_back({"lblEncRate",
                          row,
                          Frame::frEncRate,
                          true,
                          rate.caption,
                          {rate.labelPlace.left, rate.labelPlace.top, 0, RateLabelHeight},
                          true,
                          false,
                          LabelLook::Plain,
                          {}});
    }
    // Its two lines are set when the window is created.
    result.push_back({"lblEncRate",
                      5,
                      Frame::frEncRate,
                      true,
                      {},
                      {RateNotePlace.left, RateNotePlace.top, 0, 0},
                      true,
                      false,
                      LabelLook::SmallGrey,
                      {}});
    result.push_back({"lblPokeRadar",
                      -1,
                      Frame::frPokeRadar,
                      true,
                      "AFTER GETTING NATIONAL DEX",
                      RadarNote,
                      false,
                      true,
                      LabelLook::SmallGrey,
                      {}});
    for (int column = 0; column < static_cast<int>(DongleColumns.size()); ++column) {
        const DongleColumn& game = DongleColumns[static_cast<std::size_t>(column)];
        result.push_back({"lblDongle",
                          column,
                          Frame::frDongle,
                          false,
                          game.caption,
                          {game.labelPlace.left, game.labelPlace.top, DongleLabelSize.width,
                           DongleLabelSize.height},
                          false,
                          true,
                          LabelLook::SmallColoured,
                          game.colour});
    }
    for (const WaterFrame& water : WaterFrames) {
        result.push_back({"lblLevel",
                          water.minHeading,
                          water.frame,
                          false,
                          "MIN",
                          MinHeading,
                          true,
                          true,
                          LabelLook::SmallGrey,
                          {}});
        result.push_back({"lblLevel",
                          water.maxHeading,
                          water.frame,
                          false,
                          "MAX",
                          MaxHeading,
                          true,
                          true,
                          LabelLook::SmallGrey,
                          {}});
    }
    return result;
}

} // namespace

const std::array<FrameLayout, FrameCount>& frames() {
    return Frames;
}

const FrameLayout& frameLayout(Frame frame) {
    return Frames[static_cast<std::size_t>(frame)];
}

ControlPlace placeOf(ControlRef control) {
    const int i = control.index;
    assert(i >= 0 && i < elementCount(control.array));
    switch (control.array) {
    case A::txtEncRateWalk:
    case A::txtEncRateSurf:
    case A::txtEncRateOR:
    case A::txtEncRateGR:
    case A::txtEncRateSR:
        for (const RateRow& rate : RateRows) {
            if (rate.box == control.array)
                return {Frame::frEncRate, rate.boxPlace};
        }
        break;
    case A::cboPokeAll:
    case A::txtLevelAll: {
        const int group = i / WalkRowsPerGroup;
        const int row = i % WalkRowsPerGroup;
        const int left =
            WalkGroupWidth * group + (control.array == A::txtLevelAll ? WalkLevelLeft : 0);
        return {Frame::frWalkAll, {left, WalkRowHeight * row}};
    }
    case A::cboPokeTime: {
        const TimeBox& box = TimeBoxes[static_cast<std::size_t>(i)];
        return {box.frame, box.place};
    }
    case A::cboPokePR:
        return {Frame::frPokeRadar, RadarBoxes[static_cast<std::size_t>(i)]};
    case A::cboPokeDongle:
        return dongleBoxPlace(i);
    default:
        return waterBoxPlace(control);
    }
    assert(false && "every control array has a place");
    return {};
}

const std::vector<LabelLayout>& labels() {
    static const std::vector<LabelLayout> all = buildLabels();
    return all;
}

const std::array<LineLayout, LineCount>& lines() {
    return Lines;
}

std::vector<ControlRef> tabOrder() {
    std::vector<ControlRef> order;
    for (const RateRow& rate : RateRows)
        order.push_back({rate.box, 0});
    for (int i = 0; i < elementCount(A::cboPokeAll); ++i) {
        order.push_back({A::cboPokeAll, i});
        order.push_back({A::txtLevelAll, i});
    }
    for (int i = 0; i < elementCount(A::cboPokeTime); ++i)
        order.push_back({A::cboPokeTime, i});
    for (int i = 0; i < elementCount(A::cboPokePR); ++i)
        order.push_back({A::cboPokePR, i});
    // Column by column, the upper box first: RUBY's upper box is its odd one.
    for (const DongleColumn& column : DongleColumns) {
        order.push_back({A::cboPokeDongle, column.upperBox});
        order.push_back({A::cboPokeDongle, column.lowerBox});
    }
    // Each water frame whole, row by row.
    for (const WaterFrame& water : WaterFrames) {
        for (int row = 0; row < elementCount(water.species); ++row) {
            order.push_back({water.species, row});
            order.push_back({water.minLevel, row});
            order.push_back({water.maxLevel, row});
        }
    }
    return order;
}

QFont toFont(const FontSpec& spec) {
    QFont font(QString::fromLatin1(spec.family));
    font.setPointSizeF(spec.points);
    return font;
}

} // namespace MainWindowLayout

} // namespace fernwick
