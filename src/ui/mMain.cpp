#include "mMain.h"

#include <QApplication>
#include <QWidget>

int Main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Fernwick");
    window.show();
    return QApplication::exec();
}
