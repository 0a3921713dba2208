// Program entry.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Brenmoor"));
    label.setObjectName(QStringLiteral("fmMain"));
    label.show();
    return app.exec();
}
