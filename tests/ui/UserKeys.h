// Typing as a user does: each key goes through the window system to the
// window, which hands it to whatever has the focus there, an open list included.
#pragma once

#include <QTest>
#include <QWindow>
#include <utility>

namespace fernwick {

namespace UserKeys {

// Types `keys` into `window`. A name in braces is one key: {BS} Backspace,
// {Enter}, {Esc}, {Del}, {Home}, {End}, {Left}, {Down}, {Tab}, {Ctrl+A},
// {Ctrl+C}, {Ctrl+V}, {Ctrl+X}, {Ctrl+Z}, {Shift+Ins}; every other character
// types itself.
inline void type(QWindow* window, const QString& keys) {
    static const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> Named[] = {
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"Ctrl+A", {Qt::Key_A, Qt::ControlModifier}},
        {"Ctrl+C", {Qt::Key_C, Qt::ControlModifier}},
        {"Ctrl+V", {Qt::Key_V, Qt::ControlModifier}},
        {"Ctrl+X", {Qt::Key_X, Qt::ControlModifier}},
        {"Ctrl+Z", {Qt::Key_Z, Qt::ControlModifier}},
        {"Shift+Ins", {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != QLatin1Char('{')) {
            QTest::keyClick(window, keys[i].toLatin1());
            continue;
        }
        const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
        const QString name = keys.mid(i + 1, end - i - 1);
        bool known = false;
        for (const auto& [token, key] : Named) {
            if (name == QLatin1String(token)) {
                QTest::keyClick(window, key.first, key.second);
                known = true;
            }
        }
        QVERIFY2(known, qPrintable(QStringLiteral("no key is named {%1}").arg(name)));
        i = end;
    }
}

} // namespace UserKeys

} // namespace fernwick
