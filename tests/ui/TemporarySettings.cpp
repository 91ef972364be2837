#include "tests/ui/TemporarySettings.h"

#include <QSettings>
#include <QVariantMap>

namespace fernwick {

namespace {

#ifdef Q_OS_WIN
// On Windows the native settings are the registry's, which no folder can
// stand in for: each new object empties the program's key, and the key as it
// was before the first one is given back when the last one goes.
QSettings programKey() {
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Fernwick"), QSettings::NativeFormat);
}

int living = 0;
QVariantMap& keptAside() {
    static QVariantMap values;
    return values;
}
#endif

} // namespace

TemporarySettings::TemporarySettings() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder_.path());
#ifdef Q_OS_WIN
    QSettings key = programKey();
    if (living++ == 0) {
        keptAside().clear();
        for (const QString& name : key.allKeys())
            keptAside().insert(name, key.value(name));
    }
    key.clear();
#endif
}

TemporarySettings::~TemporarySettings() {
#ifdef Q_OS_WIN
    if (--living == 0) {
        QSettings key = programKey();
        key.clear();
        for (auto entry = keptAside().cbegin(); entry != keptAside().cend(); ++entry)
            key.setValue(entry.key(), entry.value());
    }
#endif
}

} // namespace fernwick
