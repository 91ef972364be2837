// The main window's status bar: what the last action did ("Saved Route 201:
// 3 bytes written"), and on its right whether the file is open read-only. Any
// part of the program that has a widget of the window can leave a message.
#pragma once

#include "data/record/ControlArrays.h"

#include <QStatusBar>
#include <QString>

#include <initializer_list>
#include <vector>

class QLabel;

namespace fernwick {

class StatusMessages final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusMessages(QWidget* window);

    // Replaces the message of the last action; it stays until the next one.
    void say(const QString& message);
    // A message about what a rule did to the text of `boxes` (a box, or a
    // water level and its partner): it stays while they hold that text, and
    // goes as soon as one of them changes again (boxChanged) or another
    // message is said.
    void sayOfBoxes(const QString& message, std::initializer_list<ControlRef> boxes);
    // A box's text changed: a message of sayOfBoxes about it has lost its cause and goes.
    void boxChanged(ControlRef box);
    // Every box was given a value at once (a step undone or done again): a
    // message of sayOfBoxes has lost its cause and goes.
    void boxesReplaced();
    // The message of the last action; empty until the first.
    [[nodiscard]] QString message() const;

    // Shows or hides "read-only" on the right of the bar.
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool showsReadOnly() const;

    // The status bar of the window that holds `widget`; nullptr when it has none.
    [[nodiscard]] static StatusMessages* of(const QWidget* widget);
    // Says the message in the status bar of the window that holds `widget`, if any.
    static void say(const QWidget* widget, const QString& message);

private:
    QLabel* lastAction_ = nullptr;
    std::vector<ControlRef> causes_; // the boxes whose text the message is about, if any
    QLabel* readOnly_ = nullptr;
};

} // namespace fernwick
