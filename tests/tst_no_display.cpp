// Starting the program where no display can be reached: one clear line and status 1, not the
// toolkit's abort; a platform chosen by name still starts.

#include <QProcess>
#include <QProcessEnvironment>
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

class NoDisplayTest final : public QObject {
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
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "tst_no_display.moc"
