#include "tests/ui/TemporarySettings.h"

#include <QSettings>

namespace fernwick {

TemporarySettings::TemporarySettings() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder_.path());
}

} // namespace fernwick
