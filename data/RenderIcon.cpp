// Renders the program's SVG icon as the PNG sizes the hicolor theme keeps:
//   vuviduzo_render_icon ICON.svg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/<icon name>.png for each size.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QString svg = arguments.at(1);
    // completeBaseName drops only the last suffix, so "app.icon.svg" gives "app.icon.png".
    const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        bool ok = false;
        const int side = arguments.at(i).toInt(&ok);
        // A non-numeric, zero or negative size exits with 2, the same code as a short argument
        // list, but sizes earlier in the list are already written.
        if (!ok || side <= 0) {
            std::fprintf(stderr, "not a size: %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
        // A reader is made for each size, and the scaled size is set before read so the vector
        // image is drawn at that side.
        QImageReader reader(svg);
        reader.setScaledSize(QSize(side, side));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "cannot read %s: %s (is Qt's SVG image plugin installed?)\n",
                         qPrintable(svg), qPrintable(reader.errorString()));
            return 1;
        }
        // A side of 48 gives OUTPUT_FOLDER/48x48/apps.
        const QString folder =
            arguments.at(2) + QStringLiteral("/%1x%1/apps").arg(side);
        // mkpath also succeeds when the folder already exists. A failure here exits with 1, like a
        // failed read.
        if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "cannot write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
