// Starting the program: where no display can be reached, one clear line and status 1, not the
// toolkit's abort; a platform chosen by name still starts; and the folder it is started from
// has no say in which libraries it loads.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString noDisplay = QStringLiteral(
    "Orvalin needs a graphical desktop: no X11 or Wayland display could be reached.\n");

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

} // namespace

class StartUpTest final : public QObject {
    Q_OBJECT

private slots:
    void saysSoAndEnds_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("onlyLine");
        QTest::newRow("no display named") << QString() << true;
        // The toolkit warns about the connection first; its abort is what is replaced.
        QTest::newRow("a display nobody serves") << ":4711" << false;
    }

    void saysSoAndEnds()
    {
        QFETCH(QString, display);
        QFETCH(bool, onlyLine);
        QProcessEnvironment env = withoutDisplay();
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ORVALIN_BINARY), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        if (onlyLine)
            QCOMPARE(err, noDisplay);
        else
            QVERIFY2(err.endsWith(noDisplay), qPrintable(err));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }

    void platformChosenByNameStarts()
    {
        QProcessEnvironment env = withoutDisplay();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ORVALIN_BINARY), {});
        QVERIFY(program.waitForStarted());
        // It runs until it is told to end; a refusal would have ended it long before.
        QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
        program.kill();
        program.waitForFinished();
    }

    // A folder holding files named like the libraries the program needs, as a download folder
    // might: the loader must never look there. Each file here is empty, so taking one would end
    // the program before it starts.
    void startsInAFolderHoldingLibrariesOfTheSameNames()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const char* name : {"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6",
                                 "libstdc++.so.6", "libgcc_s.so.1"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env = withoutDisplay();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program ends at its first paint and reports it.
        env.insert(QStringLiteral("ORVALIN_FIRST_PAINT"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORVALIN_BINARY), {});
        QVERIFY(program.waitForFinished(60000));
        const QByteArray err = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, err.constData());
        QVERIFY(program.readAllStandardOutput().startsWith("first_paint_ns="));
    }
};

QTEST_GUILESS_MAIN(StartUpTest)
#include "tst_start_up.moc"
