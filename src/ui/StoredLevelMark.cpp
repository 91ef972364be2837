/*
 * Keeps the state of a level box's mark in dynamic properties of the line edit itself. update()
 * works out the mark's line from the text and, when it differs from the stored one, stores it and
 * recolours the text. The first mark also records the plain colour and the box's ControlRef and
 * installs the event filter, which reads the properties back when a tooltip is due.
 */
#include "ui/StoredLevelMark.h"

#include "editor/FieldRules.h"
#include "editor/NumberText.h"
#include "ui/BoxDescriptions.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPalette>
#include <QColor>
#include <QToolTip>
#include <QVariant>

namespace fernwick {

namespace {

constexpr char MarkProperty[] = "fernwickStoredLevelMark";
constexpr char WatchedProperty[] = "fernwickStoredLevelWatched";
constexpr char BoxProperty[] = "fernwickStoredLevelBox";
constexpr char PlainProperty[] = "fernwickStoredLevelPlainText";

// A strong red, readable on the box's white.
const QColor ErrorColour(0xC0, 0x00, 0x00);

// Shows the mark's line above the box's own description; installed after the
// descriptions' filter, so it runs first.
class MarkToolTip final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        const QString mark = box == nullptr ? QString() : StoredLevelMark::toolTip(*box);
        if (mark.isEmpty())
            return false;
        // Undoes the packing in update(): array 2, index 5 is stored as 131077, and the shift and
        // mask give 2 and 5 again. The index must fit in 16 bits.
        const auto code = box->property(BoxProperty).toLongLong();
        const ControlRef ref{static_cast<ControlArray>(code >> 16), static_cast<int>(code & 0xFFFF)};
        const QString description = BoxDescriptions::description(ref);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           description.isEmpty() ? mark : mark + QStringLiteral("\n\n") + description, box);
        // The event ends here, so the descriptions' own filter does not replace the combined text.
        return true;
    }
};

} // namespace

namespace StoredLevelMark {

void update(QLineEdit& box, ControlRef ref) {
    // Text that is not a number gives no level and so no mark; a level equal to the ceiling is not
    // marked either.
    const std::optional<std::int64_t> level = StrictNumber(box.text().toStdString());
    const bool above = level && *level > FieldRules::LevelCeiling;
    const QString mark = above ? QStringLiteral("%1 is above %2; the game uses %2")
                                     .arg(*level)
                                     .arg(FieldRules::LevelCeiling)
                               : QString();
    // A property never set reads as an empty string, so a box that was never marked leaves here
    // without a filter.
    if (box.property(MarkProperty).toString() == mark)
        return;
    // Done once per box and before the palette changes below, since the plain colour must be read
    // while the text still has it.
    if (!box.property(WatchedProperty).toBool()) {
        box.setProperty(WatchedProperty, true);
        box.setProperty(PlainProperty, box.palette().color(QPalette::Active, QPalette::Text));
        box.setProperty(BoxProperty, (static_cast<qlonglong>(ref.array) << 16) | ref.index);
        box.installEventFilter(new MarkToolTip(&box));
    }
    box.setProperty(MarkProperty, mark);
    QPalette palette = box.palette();
    // The disabled colour group is left alone, so a disabled box keeps its usual look.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, above ? ErrorColour : box.property(PlainProperty).value<QColor>());
    box.setPalette(palette);
}

QString toolTip(const QLineEdit& box) {
    return box.property(MarkProperty).toString();
}

} // namespace StoredLevelMark

} // namespace fernwick
