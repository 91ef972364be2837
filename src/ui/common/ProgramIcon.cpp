/*
 * Builds a new QIcon from the embedded PNG on each call.
 */
#include "ui/common/ProgramIcon.h"

#include <QIcon>
#include <QString>

namespace fernwick {

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/fernwick/fernwick.png"));
}

} // namespace fernwick
