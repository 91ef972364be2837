// The splitter between the route list and the viewport: the list takes the
// width first, up to the width the user gave it (at first, the width that
// shows every route's name whole), the viewport the rest; a narrower window
// narrows the viewport first. Its handle is drawn as a raised bar with a grip,
// so that it can be seen and taken.
#pragma once

#include <QSplitter>

namespace fernwick {

class RoutesSplitter final : public QSplitter {
    Q_OBJECT
public:
    // The list's pane and the viewport's pane are added after construction.
    explicit RoutesSplitter(QWidget* parent = nullptr);

    // The width the list is given whenever the splitter has room for it.
    void setListWidth(int width);
    [[nodiscard]] int listWidth() const { return listWidth_; }

protected:
    [[nodiscard]] QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void share();

    int listWidth_ = 0;
};

} // namespace fernwick
