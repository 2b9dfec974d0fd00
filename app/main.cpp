#include <QApplication>

#include "frame/MainFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GMHome"));
    gmh::frame::MainFrame frame;
    frame.show();
    return QApplication::exec();
}
