// SPDX-License-Identifier: GPL-3.0-or-later
// The memory the city field costs the tray program: the options dialog open, then a city's
// name typed and its suggestions shown. Prints the resident sizes before and after, in kB.

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "tools/optionsdialog.h"

namespace {

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    almanix::OptionsDialog dialog;
    dialog.loadFrom(almanix::Preferences());
    dialog.show();
    QTest::qWait(200);
    const long before = ResidentKb();
    auto* city = dialog.findChild<QLineEdit*>(QStringLiteral("cityField"));
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("besan"));
    QAbstractItemView* list = city->completer()->popup();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
        return 1;
    QTest::keyClicks(city, QStringLiteral("c"));
    QTest::qWait(200);
    list->hide();
    QTest::qWait(100);
    std::printf("%ld %ld\n", before, ResidentKb());
    return 0;
}
