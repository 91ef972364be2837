/*
 * Puts together the texts that explain the encounter boxes and their frames, and delivers them as
 * tooltips and to screen readers. describe() marks a widget with a code for its box or frame, then
 * hands it to the one Describer, which filters its events and reads the code back when a text is
 * wanted. From there description() or frameDescription() looks up the slots in EncounterChances
 * and builds the sentences. A box's current problem is held in a map of the Describer; it goes
 * into the tooltip, ahead of the description, but not into the accessible texts.
 */
#include "ui/surface/BoxDescriptions.h"

#include "editor/FieldCaptions.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace fernwick {

namespace BoxDescriptions {

namespace {

using EncounterChances::Condition;
using EncounterChances::Slot;

// A string_view need not end in a zero byte, so its length is passed along.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a box holds, after its caption in its accessible name; nothing for a rate.
struct RoleText {
    BoxKind box;
    const char* role;
};
// accessibleName() dereferences the row it finds without a check, so a kind of box that is missing
// here would break it. An empty role leaves the caption to stand alone.
constexpr RoleText Roles[] = {
    {BoxKind::Species, "species"},
    {BoxKind::Rate, ""},
    {BoxKind::SurfRate, ""},
    {BoxKind::WalkingLevel, "level"},
    {BoxKind::MinimumLevel, "lowest level"},
    {BoxKind::MaximumLevel, "highest level"},
};

// When the species of a rule are met, %1 standing for the game's name; and what
// a user might otherwise expect of the hours the rule leaves out.
struct ConditionText {
    Condition condition;
    const char* when;
    const char* note;
};
// Rows are found by their condition, so their order is free, but textOf() dereferences the result
// unchecked: a new Condition needs a row here. Both texts are read as UTF-8 and are empty rather
// than null where there is nothing to say.
constexpr ConditionText Conditions[] = {
    {Condition::Always, "", ""},
    {Condition::Swarm, "during a swarm", ""},
    {Condition::Day, "by day and in the evening",
     "In the morning the walking slots keep their own species."},
    {Condition::Night, "at night", ""},
    {Condition::Radar, "with the Pok\u00E9 Radar on, after the National Dex", ""},
    {Condition::Ruby, "while %1 is in the DS's second slot, after the National Dex", ""},
    {Condition::Sapphire, "while %1 is in the DS's second slot, after the National Dex", ""},
    {Condition::Emerald, "while %1 is in the DS's second slot, after the National Dex", ""},
    {Condition::FireRed, "while %1 is in the DS's second slot, after the National Dex", ""},
    {Condition::LeafGreen, "while %1 is in the DS's second slot, after the National Dex", ""},
};

const ConditionText& textOf(Condition condition) {
    return *std::find_if(
        std::begin(Conditions), std::end(Conditions),
        [condition](const ConditionText& text) { return text.condition == condition; });
}

// Works on its own copy; the test keeps text[0] from being touched in an empty string.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// "Walk", "Surf", "Old Rod": the heading of the section's rate.
QString sectionHeading(Section section) {
    return fromUtf8(FieldCaptions::headingOf(EncounterChances::rateBox(section)));
}

int slotCount(Section section) {
    return static_cast<int>(EncounterChances::chances(section).size());
}

// "1", "1 and 2", "5, 6, 11 and 12".
QString listed(const QStringList& items) {
    // No items give an empty string and one item stands alone. Below this there are at least two:
    // 5, 6, 11 and 12 become "5, 6, 11", then " and ", then "12".
    if (items.size() <= 1)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

// "(20 % each)", "(10, 10, 1 and 1 %)".
QString chancesOf(const std::vector<Slot>& run) {
    QStringList percents;
    for (const Slot& slot : run)
        percents << QString::number(slot.percent);
    const bool same = std::all_of(run.begin(), run.end(), [&](const Slot& slot) {
        return slot.percent == run.front().percent;
    });
    // A single slot equals itself, hence the test of the size: 20 alone gives "(20 %)", 20 and 20
    // give "(20 % each)".
    if (same && run.size() > 1)
        return QStringLiteral("(%1 % each)").arg(percents.first());
    return QStringLiteral("(%1 %)").arg(listed(percents));
}

// "Walk slots 1 and 2 (20 % each)".
QString takenSlots(const std::vector<Slot>& run) {
    QStringList numbers;
    for (const Slot& slot : run)
        numbers << QString::number(slot.takes);
    // One arg() call with four texts fills all the places at once, so nothing inside an inserted
    // text can be taken for a place marker.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(sectionHeading(Section::Walking),
             run.size() == 1 ? QStringLiteral("slot") : QStringLiteral("slots"), listed(numbers),
             chancesOf(run));
}

// Null when no slot keeps its species in the box; otherwise a pointer into the list of
// speciesSlots() itself, not to a copy.
const Slot* slotOfSpeciesBox(ControlRef box) {
    const auto& all = EncounterChances::speciesSlots();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [box](const Slot& slot) { return slot.species == box; });
    return found == all.end() ? nullptr : &*found;
}

// The section's own slot whose level the box holds.
const Slot* slotOfLevelBox(ControlRef box) {
    const auto& all = EncounterChances::speciesSlots();
    const auto found = std::find_if(all.begin(), all.end(), [box](const Slot& slot) {
        // A rule slot uses the level of the slot it replaces, so it may name the same box; asking
        // for Always finds the slot the level belongs to.
        return slot.condition == Condition::Always &&
               (slot.minimumLevel == box || slot.maximumLevel == box);
    });
    return found == all.end() ? nullptr : &*found;
}

// The rule slots that take the place of a walking slot, in the order of the boxes.
std::vector<Slot> replacementsOf(int walkingSlot) {
    std::vector<Slot> found;
    for (const Slot& slot : EncounterChances::speciesSlots()) {
        if (slot.section == Section::Walking && slot.condition != Condition::Always &&
            slot.takes == walkingSlot)
            found.push_back(slot);
    }
    return found;
}

QString rateDescription(Section section) {
    return QStringLiteral(
               "How often %1 encounters happen on this route, 0 to 255: a higher value gives more "
               "encounters; at 0 there are none, and values above 100 act as 100.")
        .arg(sectionHeading(section));
}

QString ownSlotDescription(const Slot& slot) {
    QString text = QStringLiteral("%1 slot %2 of %3: %4 % of these encounters.")
                       .arg(sectionHeading(slot.section))
                       .arg(slot.slot)
                       .arg(slotCount(slot.section))
                       .arg(slot.percent);
    // replacementsOf() matches walking slots by number alone. Without this return, Surf slot 1
    // would list the species that replace Walk slot 1.
    if (slot.section != Section::Walking)
        return text;
    // Each replacement gets a line of its own. whenMet() gives words for the middle of a sentence,
    // so "at night" is capitalised to begin the line.
    for (const Slot& other : replacementsOf(slot.slot)) {
        text +=
            QStringLiteral("\n%1, %2 takes its place.")
                .arg(capitalised(whenMet(other.condition)), fromUtf8(boxCaption(other.species)));
    }
    return text;
}

QString ruleSlotDescription(const Slot& slot) {
    // A run of one slot makes takenSlots() use the singular: "Takes the place of Walk slot 1 (20
    // %) at night, at that slot's level."
    QString text = QStringLiteral("Takes the place of %1 %2, at that slot's level.")
                       .arg(takenSlots({slot}), whenMet(slot.condition));
    if (const char* note = textOf(slot.condition).note; *note != '\0')
        text += u' ' + QString::fromUtf8(note);
    return text;
}

// Expects the slot that slotOfLevelBox() found for the box: its own number, not the number it
// takes, is what the replacements are looked up by.
QString levelDescription(ControlRef box, const Slot& slot) {
    const QString place = QStringLiteral("%1 slot %2 (%3 %)")
                              .arg(sectionHeading(slot.section))
                              .arg(slot.slot)
                              .arg(slot.percent);
    switch (infoOf(box.array).box) {
    case BoxKind::MinimumLevel:
        return QStringLiteral("The lowest level of %1.").arg(place);
    case BoxKind::MaximumLevel:
        return QStringLiteral("The highest level of %1.").arg(place);
    default:
        break;
    }
    // A walking level also holds for the species that replace the slot, and the text says so where
    // there are any. The section is tested first because slot numbers repeat from section to
    // section.
    if (slot.section != Section::Walking || replacementsOf(slot.slot).empty())
        return QStringLiteral("The level of %1.").arg(place);
    return QStringLiteral("The level of %1, and of each species that takes its place.").arg(place);
}

// The frame's own slots: "Surf: 5 slots, 60, 30, 5, 4 and 1 %."
QString ownSlotsDescription(Section section) {
    QStringList percents;
    for (const int percent : EncounterChances::chances(section))
        percents << QString::number(percent);
    return QStringLiteral("%1: %2 slots, %3 %.")
        .arg(sectionHeading(section))
        .arg(slotCount(section))
        .arg(listed(percents));
}

// Per heading group of the frame (one game of the cartridge frame, or the whole
// frame), the walking slots its species take and when.
QString ruleSlotsDescription(const std::vector<Slot>& run) {
    std::vector<std::vector<Slot>> groups;
    for (const Slot& slot : run) {
        // Groups are told apart by the address of what groupOf() returns, and a slot is compared
        // with the one before it. The slots of a heading must therefore follow one another in run,
        // or the heading would appear twice.
        if (groups.empty() || &groupOf(groups.back().front().species) != &groupOf(slot.species))
            groups.emplace_back();
        groups.back().push_back(slot);
    }
    QStringList lines;
    QStringList notes;
    for (const std::vector<Slot>& group : groups) {
        // The first slot speaks for the whole group, so the slots under one heading must share
        // their condition.
        const Condition condition = group.front().condition;
        const QString taken = takenSlots(group) + u' ' + whenMet(condition);
        if (groups.size() == 1)
            lines << QStringLiteral("These species take the place of %1, at those slots' levels.")
                         .arg(taken);
        else
            lines << fromUtf8(FieldCaptions::headingOf(group.front().species)) + QStringLiteral(": ") +
                         taken + u'.';
        // Groups may share a note; it is shown once, after all the lines.
        if (const char* note = textOf(condition).note;
            *note != '\0' && !notes.contains(QString::fromUtf8(note)))
            notes << QString::fromUtf8(note);
    }
    // The introduction waits until the loop is done and goes in front; a single group has already
    // said it in its own sentence.
    if (groups.size() > 1)
        lines.prepend(QStringLiteral(
            "These species take the place of walking slots, at those slots' levels:"));
    return (lines + notes).join(u'\n');
}

// What a described widget stands for, kept on the widget itself: a box as
// 1 + 256 * array + index, a frame as -1 - frame.
const char* const DescribedProperty = "fernwickDescribed";

// For array 2 and index 5 the code is 1 + 512 + 5 = 518, and boxOf() gets back 517 / 256 = 2 and
// 517 % 256 = 5. The index must stay below 256, or it would run into the next array.
int codeOf(ControlRef box) {
    return 1 + 256 * static_cast<int>(box.array) + box.index;
}
// Frame 0 becomes -1 and frame 3 becomes -4, so frames are negative and boxes positive. That
// leaves 0 for a widget without the property, which is what toInt() then returns.
int codeOf(MainWindowLayout::Frame frame) {
    return -1 - static_cast<int>(frame);
}

// The texts are put together when they are wanted rather than for all 120
// widgets while the window starts: a tooltip when the pointer rests on the
// widget, the accessible name and description once a screen reader is about
// (at once for a widget made while one is).
class Describer final : public QObject, public QAccessible::ActivationObserver {
public:
    // The QPointer turns null when the application deletes the Describer, so a later call makes a
    // new one instead of using a dead pointer.
    static Describer& instance() {
        static QPointer<Describer> describer;
        if (!describer)
            describer = new Describer(); // owned by the application
        return *describer;
    }

    // QAccessible keeps a bare pointer to its observers, so this one has to take itself off the
    // list.
    ~Describer() override { QAccessible::removeActivationObserver(this); }

    // The widget must carry its code before it comes here, since giveAccessibleText() reads it at
    // once while a reader is active.
    void watch(QWidget& widget) {
        widget.installEventFilter(this);
        if (readerActive_)
            giveAccessibleText(widget);
    }

    // The problem of a box, kept here rather than as a property of the box,
    // whose look-up by name compares the name with every property of its class.
    void setProblem(QWidget& widget, const QString& problem) {
        // An empty problem removes the entry, so the map holds no empty texts and problemOf() can
        // return an empty string for "none".
        const auto found = problems_.find(&widget);
        if (problem.isEmpty()) {
            if (found != problems_.end()) {
                // Goes before the erase, which destroys the handle. Left connected, the old
                // connection would be joined by another at the box's next problem.
                disconnect(found->second.destroyed);
                problems_.erase(found);
            }
            return;
        }
        // A changed problem replaces the text alone and keeps the existing connection, so a widget
        // has one at a time.
        if (found != problems_.end()) {
            found->second.text = problem;
            return;
        }
        // The map is keyed by address. Forgetting the entry with its widget keeps a later widget
        // at the same address from inheriting the problem; the pointer serves as a key and is not
        // dereferenced.
        const QMetaObject::Connection destroyed =
            connect(&widget, &QObject::destroyed, this, [this, at = &widget] { problems_.erase(at); });
        problems_.emplace(&widget, Problem{problem, destroyed});
    }

    [[nodiscard]] QString problemOf(const QWidget& widget) const {
        const auto found = problems_.find(&widget);
        return found == problems_.end() ? QString() : found->second.text;
    }

    void accessibilityActiveChanged(bool active) override {
        // readerActive_ stays set once a reader has been seen. A second pass over the widgets
        // would give every species box another hidden label.
        if (!active || readerActive_)
            return;
        readerActive_ = true;
        // allWidgets() returns a list of its own, so the labels made during the loop do not
        // disturb it.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->property(DescribedProperty).isValid())
                giveAccessibleText(*widget);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const QString text = widget == nullptr ? QString() : toolTipOf(*widget);
        // Without a text the event goes on to the widget as usual; with one, returning true below
        // keeps the widget from handling it as well.
        if (text.isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
        return true;
    }

private:
    // A reader may be running before the Describer exists. Starting from isActive() lets watch()
    // serve widgets from the first one on, without waiting for a change to be reported.
    Describer() : QObject(QCoreApplication::instance()), readerActive_(QAccessible::isActive()) {
        QAccessible::installActivationObserver(this);
    }

public:
    static QString descriptionOf(const QWidget& widget) {
        const int code = widget.property(DescribedProperty).toInt();
        if (code < 0)
            return frameDescription(static_cast<MainWindowLayout::Frame>(-1 - code));
        return code == 0 ? QString() : description(boxOf(code));
    }

private:
    static ControlRef boxOf(int code) {
        return {static_cast<ControlArray>((code - 1) / 256), (code - 1) % 256};
    }

    static void giveAccessibleText(QWidget& widget) {
        const int code = widget.property(DescribedProperty).toInt();
        // Frames get this description and keep their accessible name; the code test below lets
        // boxes alone go further.
        widget.setAccessibleDescription(descriptionOf(widget));
        if (code <= 0)
            return;
        const QString name = accessibleName(boxOf(code));
        widget.setAccessibleName(name);
        auto* combo = qobject_cast<QComboBox*>(&widget);
        if (combo == nullptr)
            return;
        // A screen reader may stop at the text field of a species box as well.
        if (QLineEdit* field = combo->lineEdit()) {
            field->setAccessibleName(name);
            field->setAccessibleDescription(widget.accessibleDescription());
        }
        // Where a combo box's name is the text it shows (on Linux), readers
        // name it by the label whose buddy it is: one that is never shown.
        if (QWidget* panel = combo->parentWidget()) {
            // The panel owns the label, and hiding it keeps it out of sight while the buddy link
            // remains. A combo box without a parent gets none, so it should be in its panel before
            // it is described.
            auto* label = new QLabel(name, panel);
            label->setBuddy(combo);
            label->hide();
        }
    }

    struct Problem {
        QString text;
        QMetaObject::Connection destroyed; // forgets the problem with its widget
    };
    std::unordered_map<const QWidget*, Problem> problems_;
    bool readerActive_;
};

} // namespace

QString accessibleName(ControlRef box) {
    const QString caption = fromUtf8(boxCaption(box));
    const BoxKind kind = infoOf(box.array).box;
    const RoleText& role = *std::find_if(std::begin(Roles), std::end(Roles),
                                         [kind](const RoleText& text) { return text.box == kind; });
    return *role.role == '\0' ? caption
                              : caption + QStringLiteral(", ") + QString::fromUtf8(role.role);
}

QString description(ControlRef box) {
    const ControlArrayInfo& info = infoOf(box.array);
    switch (info.box) {
    case BoxKind::Rate:
    case BoxKind::SurfRate:
        return rateDescription(info.section);
    case BoxKind::Species: {
        const Slot* slot = slotOfSpeciesBox(box);
        // A species box that no slot uses gets no description, and so no tooltip unless it has a
        // problem.
        if (slot == nullptr)
            return {};
        return slot->condition == Condition::Always ? ownSlotDescription(*slot)
                                                    : ruleSlotDescription(*slot);
    }
    case BoxKind::WalkingLevel:
    case BoxKind::MinimumLevel:
    case BoxKind::MaximumLevel:
        break;
    }
    const Slot* slot = slotOfLevelBox(box);
    return slot == nullptr ? QString() : levelDescription(box, *slot);
}

QString frameDescription(MainWindowLayout::Frame frame) {
    // A frame's slots are those whose species box the layout places in it, kept in the order of
    // speciesSlots(), on which the grouping in ruleSlotsDescription() depends.
    std::vector<Slot> run;
    for (const Slot& slot : EncounterChances::speciesSlots()) {
        if (MainWindowLayout::placeOf(slot.species).frame == frame)
            run.push_back(slot);
    }
    if (run.empty()) // the rates
        return QStringLiteral("How often each kind of encounter happens on this route, 0 to 255: a "
                              "higher value gives more; at 0 there are none, and values above 100 "
                              "act as 100.");
    // The first slot decides for the whole frame, so a frame must not mix a section's own slots
    // with rule slots.
    if (run.front().condition == Condition::Always)
        return ownSlotsDescription(run.front().section);
    return ruleSlotsDescription(run);
}

QString whenMet(Condition condition) {
    const QString when = QString::fromUtf8(textOf(condition).when);
    // arg() is called just where there is a %1 to fill, since Qt prints a warning when the marker
    // is missing.
    return when.contains(QStringLiteral("%1"))
               ? when.arg(fromUtf8(EncounterChances::conditionName(condition)))
               : when;
}

void describe(QWidget& widget, ControlRef box) {
    // The property comes before watch(), which may read it straight away; the same holds for
    // frames below.
    widget.setProperty(DescribedProperty, codeOf(box));
    Describer::instance().watch(widget);
}

void describe(QWidget& widget, MainWindowLayout::Frame frame) {
    widget.setProperty(DescribedProperty, codeOf(frame));
    Describer::instance().watch(widget);
}

void setProblem(QWidget& widget, const QString& problem) {
    Describer::instance().setProblem(widget, problem);
}

QString problemOf(const QWidget& widget) {
    return Describer::instance().problemOf(widget);
}

QString toolTipOf(const QWidget& widget) {
    const QString description = Describer::descriptionOf(widget);
    const QString problem = problemOf(widget);
    // The problem comes first, then a blank line and the description; if either is empty the other
    // stands alone, without the blank line.
    if (problem.isEmpty())
        return description;
    return description.isEmpty() ? problem : problem + QStringLiteral("\n\n") + description;
}

} // namespace BoxDescriptions

} // namespace fernwick
