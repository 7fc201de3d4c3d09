// The About and Contact messages: their texts character for character and the boxes that show
// them.

#include "info_messages.h"
#include "orvalin_build_info.h"
#include "panel_support.h"
#include "plain_message.h"

#include <QLineEdit>
#include <QTest>

using namespace orvalin;
using namespace orvalin::test;

// Each test slot compares one of the two info messages with its exact text, or with the boxes that
// show it when the program runs.
class InfoMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void aboutText()
    {
        const QString text = orvalin::aboutText();
        // The About text separates its lines with carriage returns only; four of them split it
        // into five lines.
        QCOMPARE(text.count(QLatin1Char('\r')), 4);
        QVERIFY(!text.contains(QLatin1Char('\n')));
        const QStringList lines = text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral(ORVALIN_CREDIT_LINE));
        QCOMPARE(lines[1], QStringLiteral("        December 1998"));
        QCOMPARE(lines[2], QStringLiteral(" "));
        QCOMPARE(lines[3], QStringLiteral(ORVALIN_BUILD_LINE));
        // The last line is a single space, so the text ends with a carriage return and a space.
        QCOMPARE(lines[4], QStringLiteral(" "));
        QVERIFY(text.endsWith(QStringLiteral("\r ")));
    }

    void contactText()
    {
        const QString text = orvalin::contactText();
        // The Contact text is one line: a fixed lead-in, with two spaces after "Reports?",
        // followed by the contact address.
        QCOMPARE(text, QStringLiteral("Questions? Comments? Bug Reports?  Email me at: ") +
                           QStringLiteral(ORVALIN_CONTACT_ADDRESS));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(!text.contains(QLatin1Char('\n')));
        QVERIFY(text.contains(QStringLiteral("Reports?  Email")));
        QVERIFY(text.endsWith(QStringLiteral(ORVALIN_CONTACT_ADDRESS)));
    }

    // What the box shows, line by line.
    void boxes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        // The box shows the same five About lines, but separated by line feeds where aboutText
        // uses carriage returns.
        QTest::newRow("aboutAction") << "aboutAction"
                                     << QStringList{ORVALIN_CREDIT_LINE, "        December 1998",
                                                    " ", ORVALIN_BUILD_LINE, " "};
        QTest::newRow("contactAction")
            << "contactAction"
            << QStringList{
                   "Questions? Comments? Bug Reports?  Email me at: " ORVALIN_CONTACT_ADDRESS};
    }

    void boxes()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.frame()));
        // Display runs first so the sheet has a state to record; the boxes must leave that state
        // untouched.
        QTest::mouseClick(control(program, "displayButton"), Qt::LeftButton);
        const SheetState before = program.sheet()->state();

        BoxAnswerer answerer;
        // The item is triggered twice, so answerer.seen() must list exactly two boxes, one per
        // trigger, each held to the same checks.
        menuItem(program, item.toLatin1().constData())->trigger();
        menuItem(program, item.toLatin1().constData())->trigger();

        QCOMPARE(answerer.seen().size(), 2);
        for (const SeenBox& box : answerer.seen()) {
            // A plain-text box breaks its lines at line feeds.
            QCOMPARE(box.text.split(QLatin1Char('\n')), lines);
            QCOMPARE(box.title, applicationTitle());
            QVERIFY(box.title.startsWith(QStringLiteral("Orvalin")));
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttonCount, 1);
            QCOMPARE(box.format, Qt::PlainText);
        }
        // Showing either message changes neither the sheet nor the note field, which keeps its
        // starting value "1".
        QVERIFY(program.sheet()->state() == before);
        QCOMPARE(control<QLineEdit>(program, "note")->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(InfoMessagesTest)
#include "tst_info_messages.moc"
