// Prints the MIME type Qt's database gives each file, by name and content, one per line:
//   tarveny_mime_probe FILE...
// The desktop test runs it with XDG_DATA_HOME pointing at an installed prefix.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QMimeDatabase database;
    for (int index = 1; index < argc; ++index) {
        const QMimeType type = database.mimeTypeForFile(QString::fromLocal8Bit(argv[index]));
        std::printf("%s\n", qPrintable(type.name()));
    }
    return 0;
}
