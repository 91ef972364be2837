// The main window's route list: a list of the route table's rows, in record
// order, some of which the filter above it may hide. Typing a name's first
// letters moves to the next row shown that starts with them, as in any list,
// and never to a hidden row.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>

namespace fernwick {

class RouteList final : public QListWidget {
    Q_OBJECT
public:
    explicit RouteList(QWidget* parent);

    // The letters typed within the keyboard's input interval are one search:
    // the first row shown from the current one on whose name starts with them,
    // ignoring case; one letter, or the same letter typed again and again,
    // steps on to the next such row after the current one, from the top again
    // after the last. A search that finds no row shown leaves the list as it is.
    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    QElapsedTimer sinceLastKey_;
};

} // namespace fernwick
