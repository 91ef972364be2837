/*
 * Opens the per-user settings store under the application name current at each call.
 */
#include "ui/common/UserSettings.h"

#include <QCoreApplication>

namespace fernwick {

QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Fernwick"),
                     QCoreApplication::applicationName());
}

} // namespace fernwick
