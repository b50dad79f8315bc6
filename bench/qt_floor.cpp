// The floor under the work of a Qt window that waits: a bare window that does nothing (`idle`), one
// that only wakes each second (`timer`), and one whose single label shows the time of day, set
// each second (`label`). The waiting benchmark measures these beside the program, on the same
// display at the same time, to tell what the program adds from what any Qt window costs here.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("label");
    if (mode != u"idle" && mode != u"timer" && mode != u"label") {
        std::fputs("usage: haltbox_qt_floor idle|timer|label\n", stderr);
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), &window);
    layout->addWidget(label);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    if (mode == u"label")
        QObject::connect(&timer, &QTimer::timeout, label, [label] {
            label->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        });
    if (mode != u"idle")
        timer.start();
    window.show();
    return QApplication::exec();
}
