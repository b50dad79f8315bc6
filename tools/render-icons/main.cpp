// Renders the program's vector icon to PNG files of the usual icon sizes, at build time, with the
// same SVG engine the program draws it with: render-icons ICON.svg OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fputs("usage: render-icons ICON.svg OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QIcon icon(args.at(1));
    const QString outDir = args.at(2);
    QDir().mkpath(outDir);
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
        painter.end();
        const QString path = outDir + QStringLiteral("/%1x%1.png").arg(size);
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
