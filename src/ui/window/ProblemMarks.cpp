/*
 * Works out the text of a box's mark, passes it to BoxProblems and notes in marked_ whether it was
 * empty. show() asks the session about the box's present content, while clear() leaves that out
 * and keeps at most a stored level's note. Both end in mark(), so the bits clearShown() goes by
 * match the texts last set.
 */
#include "ui/window/ProblemMarks.h"

#include "editor/RouteSession.h"
#include "ui/surface/BoxProblems.h"
#include "ui/surface/EditingSurface.h"
#include "ui/surface/StoredLevelMark.h"

#include <QLineEdit>

namespace fernwick {

ProblemMarks::ProblemMarks(EditingSurface& surface, const RouteSession& session)
    : surface_(surface), session_(session) {}

void ProblemMarks::show(ControlRef box) {
    QWidget* widget = surface_.box(box);
    // A negative index must stop here, before the cast to size_t would turn it into a huge bitset
    // position.
    const int field = RouteBlockLayout::fieldIndexOf(box);
    if (widget == nullptr || field < 0)
        return;
    const QString problem =
        QString::fromStdString(session_.problemOf(surface_.routeForm(), box)).trimmed();
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    mark(static_cast<std::size_t>(field), *widget,
         !problem.isEmpty() || line == nullptr ? problem
                                               : StoredLevelMark::note(box, line->text()));
}

void ProblemMarks::mark(std::size_t field, QWidget& widget, const QString& text) {
    BoxProblems::show(widget, text);
    marked_[field] = !text.isEmpty();
}

void ProblemMarks::clear(std::size_t field) {
    const RouteField& box = RouteBlockLayout::fields()[field];
    QWidget* widget = surface_.box(box.control);
    // The cast relies on each field of another kind than Species having a QLineEdit. If a note
    // remains, the field's bit stays set and clearShown() visits it again.
    mark(field, *widget,
         box.kind == FieldKind::Species
             ? QString()
             : StoredLevelMark::note(box.control, static_cast<QLineEdit*>(widget)->text()));
}

void ProblemMarks::clearAll() {
    for (std::size_t field = 0; field < RouteBlockLayout::FieldCount; ++field)
        clear(field);
}

void ProblemMarks::clearShown() {
    for (std::size_t field = 0; field < RouteBlockLayout::FieldCount; ++field) {
        if (marked_.test(field))
            clear(field);
    }
}

} // namespace fernwick
