// Two JSON values compared in a test, with both printed when they differ: the
// JSON type converts to anything, which QCOMPARE cannot choose among.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QTest>

#define COMPARE_JSON(actual, expected)                                                                            \
    do {                                                                                                           \
        const nlohmann::ordered_json compareActual_ = (actual);                                                    \
        const nlohmann::ordered_json compareExpected_ = (expected);                                                \
        QVERIFY2(compareActual_ == compareExpected_,                                                               \
                 qPrintable(QString::fromStdString("\n   Actual:   " + compareActual_.dump() +                     \
                                                   "\n   Expected: " + compareExpected_.dump())));                 \
    } while (false)
