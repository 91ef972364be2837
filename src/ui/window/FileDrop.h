// A file dropped on a window opens as File > Open would open it: a dragged local
// file goes to one function, over the window and over every control on it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDropEvent;
class QWidget;

namespace fernwick {

class FileDrop final : public QObject {
public:
    using OpenFunction = std::function<void(const QString& path)>;

    // From now on a drag that carries a local file is taken by `window`, over
    // any of its controls (a text box would otherwise take the path as text);
    // on the drop, open gets the first file, once the drop has ended. Other
    // drags, text among them, go where they went before.
    static void install(QWidget& window, OpenFunction open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileDrop(QWidget& window, OpenFunction open);

    QWidget& window_;
    OpenFunction open_;
};

} // namespace fernwick
