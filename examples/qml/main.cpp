// A plain QML program (a QGuiApplication, no widgets) that shows a scene using the
// Zel.Components module: by default the scene built into it, or a .qml file given on the
// command line. With --grab it saves the window to a PNG after --after milliseconds and quits.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Shows a QML scene with the Zel components."));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("The .qml file to show (default: the built-in scene)."));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save the window to <png> and quit."), QStringLiteral("png"));
    const QCommandLineOption after(QStringLiteral("after"), QStringLiteral("Milliseconds before the grab (default 1000)."),
                                   QStringLiteral("ms"), QStringLiteral("1000"));
    args.addOptions({grab, after});
    args.process(app);

    const QStringList files = args.positionalArguments();
    const QUrl scene = files.isEmpty() ? QUrl(QStringLiteral("qrc:/scene.qml"))
                                       : QUrl::fromLocalFile(QFileInfo(files.first()).absoluteFilePath());
    bool okAfter = false;
    const int delay = args.value(after).toInt(&okAfter);
    if (!okAfter || delay < 0) {
        std::fprintf(stderr, "--after needs a number of milliseconds\n");
        return 2;
    }

    QQmlApplicationEngine engine;
#ifdef ZEL_BUILD_QML_DIR
    // The module as built, so the example runs from the build tree before anything is installed.
    engine.addImportPath(QStringLiteral(ZEL_BUILD_QML_DIR));
#endif
    engine.load(scene);
    if (engine.rootObjects().isEmpty()) return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "the scene's root is not a Window\n");
        return 1;
    }
    if (args.isSet(grab)) {
        QTimer::singleShot(delay, &app, [&] {
            const QString out = args.value(grab);
            if (!window->grabWindow().save(out)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                QCoreApplication::exit(1);
                return;
            }
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
