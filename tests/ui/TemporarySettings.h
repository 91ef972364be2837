// The user's settings of a window test, in a folder of their own that goes with
// the test: the program's settings (the recent files) are never read from an
// earlier run or from the user's own, and never written there.
#pragma once

#include <QTemporaryDir>

namespace fernwick {

class TemporarySettings {
public:
    // Points the user-scope settings of every format at a new empty folder; on
    // Windows, where they are in the registry, empties the program's key and
    // gives it back as it was when the last of these objects goes.
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    [[nodiscard]] QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

} // namespace fernwick
