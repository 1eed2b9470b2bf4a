#include <QApplication>
#include <QMainWindow>

#include "QKvlApplication.h"
#include "QtKvlWord.h"

int main(int argc, char *argv[])
{
    QKvlApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viscora2"));
    QApplication::setOrganizationName(QStringLiteral("Tarvenholt"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("Vsca2_MainWindow"));
    window.setWindowTitle(QtKvlWord::tr(QStringLiteral("Viscora2"), 0, -1, false));
    window.resize(1024, 768);
    app.setMainWindow(&window);
    window.show();
    return app.exec();
}
