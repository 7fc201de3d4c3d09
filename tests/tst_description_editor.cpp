// Description editing on the panel: the 150-character limit on every way text comes in, the
// change handler's cut, and the commands that copy and reset the description.

#include "description_editor.h"
#include "panel_support.h"
#include "pictures.h"
#include "text_length.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using namespace orvalin;
using namespace orvalin::test;

namespace {

const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one code point, two UTF-16 units

// Characters the user sees as one, made of several code points.
const QString eWithAccent = QStringLiteral("e\u0301"); // e and a combining acute accent: 2
const QString family = QString::fromUtf8(              // man, joiner, woman, joiner, girl: 5
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
const QString flag =
    QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"); // two regional indicators

// Returns n copies of one character; used for the long runs that fill the editor up to its limit
// and past it.
QString repeated(char c, qsizetype n)
{
    return QString(n, QLatin1Char(c));
}

// Each route by which text can enter the editor; bring() sends the incoming text by the chosen
// one.
enum class Way { Type, Paste, Drop, InputMethod, SetText };

} // namespace

// Registers Way with the meta-type system so it can be a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(Way)

class DescriptionEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Program> m_program;

    // Looked up by object name on every call, so it always reaches the Program built for the
    // current test.
    DescriptionEditor* editor()
    {
        return control<DescriptionEditor>(*m_program, "descriptionEditor");
    }
    FretboardSheet* sheet() { return m_program->sheet(); }
    void click(const char* name) { QTest::mouseClick(control(*m_program, name), Qt::LeftButton); }

    // Types text, one key press per character the user sees (as a keyboard or an input method
    // that composes a character delivers it), a line feed as the Return key.
    void type(const QString& text)
    {
        // Grapheme boundaries split the text into the characters a user sees; toNextBoundary()
        // returns -1 once no boundary is left, which ends the loop.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = 0, next = characters.toNextBoundary(); next > 0;
             at = next, next = characters.toNextBoundary()) {
            // For "e" plus a combining accent, the whole two-unit cluster is one c and goes out as
            // a single key event carrying both code points.
            const QString c = text.sliced(at, next - at);
            // A single UTF-16 unit is typed as an ordinary key; longer clusters have no key code,
            // so they travel as Key_unknown with the text attached.
            if (c == QStringLiteral("\n"))
                QTest::keyClick(editor(), Qt::Key_Return);
            else if (c.size() == 1)
                QTest::keyClicks(editor(), c);
            else
                QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, c, Qt::NoModifier);
        }
    }

    void bring(Way way, const QString& text)
    {
        DescriptionEditor* e = editor();
        switch (way) {
        case Way::Type:
            type(text);
            break;
        case Way::Paste:
            // Paste reads the system clipboard, so the text is put there first; it lands at the
            // cursor or replaces the selection.
            QGuiApplication::clipboard()->setText(text);
            e->paste();
            break;
        case Way::Drop: {
            QMimeData data;
            data.setText(text);
            // Enter, move and drop are sent in the order a real drag produces them, at a point
            // inside the viewport near its bottom-right corner.
            const QPoint at = e->viewport()->rect().bottomRight() - QPoint(2, 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(e->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(e->viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(e->viewport(), &drop);
            break;
        }
        case Way::InputMethod: {
            // A commit with no preedit text inserts the whole string in one step, as an input
            // method does when it finishes composing.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(e, &commit);
            break;
        }
        case Way::SetText:
            // The program's own route, which passes neither the keyboard nor the clipboard yet
            // must still be held to the limit.
            e->setPlainText(text);
            break;
        }
    }

private slots:
    void init()
    {
        // A fresh Program for each test, with focus on the editor so that key presses reach it.
        m_program = std::make_unique<Program>();
        QVERIFY(QTest::qWaitForWindowActive(m_program->frame()));
        editor()->setFocus();
    }

    void cleanup() { m_program.reset(); }

    void settings()
    {
        DescriptionEditor* e = editor();
        QVERIFY(!e->acceptRichText());
        // Tab moves the focus instead of inserting a tab character, so the panel's tab order
        // passes through the editor.
        QVERIFY(e->tabChangesFocus());
        QCOMPARE(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(e->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(e->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
        // The viewport shows a bitmap cursor whose hot spot must equal pencilHotspot32.
        QCOMPARE(e->viewport()->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(e->viewport()->cursor().hotSpot(), pencilHotspot32);
        type(QStringLiteral("one\ntwo"));
        // No line carries an alignment of its own, so each is centred by the editor's default;
        // a short line then starts well inside the editor.
        for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
            QVERIFY(!b.blockFormat().hasProperty(QTextFormat::BlockAlignment));
            QVERIFY(b.layout()->lineAt(0).naturalTextRect().left() > 20);
        }
    }

    void heldToTheLimit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("cursorAtStart");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("expected");

        // The limit is 150 code points; runs of 149 and 150 'a' put the cursor one short of it and
        // right at it.
        const QString a150 = repeated('a', 150);
        const QString a149 = repeated('a', 149);
        QTest::newRow("typing at the limit adds nothing")
            << a150 << false << Way::Type << "bcd" << a150;
        // Only "b" of "bcd" fits: 149 plus 1 is 150.
        QTest::newRow("typing near the limit adds what fits")
            << a149 << false << Way::Type << "bcd" << a149 + "b";
        QTest::newRow("Return at the limit adds no line") << a150 << false << Way::Type << "\n"
                                                          << a150;
        // Line breaks count as characters: 147 'a', two line feeds and "b" make 150, so "c" is
        // left out.
        QTest::newRow("typed line breaks count")
            << repeated('a', 147) << false << Way::Type << "\n\nbc" << repeated('a', 147) + "\n\nb";
        QTest::newRow("pasting 151 keeps 150")
            << "" << false << Way::Paste << repeated('x', 151) << repeated('x', 150);
        QTest::newRow("pasting 300 keeps 150")
            << "" << false << Way::Paste << repeated('x', 300) << repeated('x', 150);
        QTest::newRow("pasting 1 MB keeps 150")
            << "" << false << Way::Paste << repeated('x', 1 << 20) << repeated('x', 150);
        QTest::newRow("pasting exactly 150 keeps all")
            << "" << false << Way::Paste << repeated('x', 150) << repeated('x', 150);
        // With 140 'a' already present only 10 of the 20 'b' fit, and they go before the old text
        // because the cursor is at the start.
        QTest::newRow("pasting at the start keeps the end")
            << repeated('a', 140) << true << Way::Paste << repeated('b', 20)
            << repeated('b', 10) + repeated('a', 140);
        // The emoji is one code point though two UTF-16 units, so 149 'a' plus the emoji make
        // exactly 150 and it stays whole.
        QTest::newRow("emoji at the cut stays whole")
            << "" << false << Way::Paste << a149 + emoji + "zzz" << a149 + emoji;
        QTest::newRow("emoji past the cut is left out whole")
            << a149 << false << Way::Paste << emoji + emoji << a149 + emoji;
        // "\r\n" arrives as one line break: "a", the break and "b" take 3, leaving room for 147
        // 'x'.
        QTest::newRow("pasted CR LF counts once")
            << "" << false << Way::Paste << "a\r\nb" + repeated('x', 200)
            << "a\nb" + repeated('x', 147);
        QTest::newRow("dropping 300 keeps 150")
            << "" << false << Way::Drop << repeated('d', 300) << repeated('d', 150);
        QTest::newRow("input method commit keeps what fits")
            << a149 << false << Way::InputMethod << "xyz" << a149 + "x";
        QTest::newRow("program text of 150 stays whole")
            << "" << false << Way::SetText << repeated('p', 150) << repeated('p', 150);
        // Text set by the program is cut from its end, keeping the first 150.
        QTest::newRow("program text of 151 loses its last")
            << "" << false << Way::SetText << repeated('p', 151) << repeated('p', 150);
        QTest::newRow("program text of 300 keeps its first 150")
            << "" << false << Way::SetText << repeated('p', 150) + repeated('q', 150)
            << repeated('p', 150);
        QTest::newRow("program text cut after a whole emoji")
            << "" << false << Way::SetText << a149 + emoji + "b" << a149 + emoji;
        // "1\n2\n" takes 4 code points, leaving room for 146.
        QTest::newRow("program text line breaks count")
            << "" << false << Way::SetText << "1\n2\n" + repeated('p', 200)
            << "1\n2\n" + repeated('p', 146);

        // A character made of several code points that does not fit whole is left out whole.
        struct Case {
            const char* name;
            QString before;
            QString character;
            bool fits;
        };
        // The accent pair is 2 code points, 149 plus 2 making 151; the family is 5, fitting after
        // 145 for exactly 150 but not after 148, which would need 153; the flag's two indicators
        // after 149 would make 151, so neither is kept.
        const Case cases[] = {
            {"accent past the limit goes with its letter", a149, eWithAccent, false},
            {"family past the limit is left out whole", repeated('a', 148), family, false},
            {"flag past the limit keeps neither half", a149, flag, false},
            {"family at the limit stays whole", repeated('a', 145), family, true},
        };
        const std::pair<const char*, Way> ways[] = {{"typing", Way::Type},
                                                    {"pasting", Way::Paste},
                                                    {"dropping", Way::Drop},
                                                    {"input method", Way::InputMethod},
                                                    {"program text", Way::SetText}};
        // Each case is repeated for all five ways, 20 rows in all.
        for (const auto& [wayName, way] : ways) {
            for (const Case& c : cases) {
                const QString expected = c.fits ? c.before + c.character : c.before;
                const QByteArray name = QByteArray(wayName) + ": " + c.name;
                // What follows the character comes in with it, and goes with it; a key press
                // brings the character alone.
                const QString after = way == Way::Type ? QString() : QStringLiteral("z");
                // SetText starts from an empty editor and brings the whole text at once; the other
                // ways begin with before already in the editor.
                if (way == Way::SetText)
                    QTest::newRow(name.constData())
                        << "" << false << way << c.before + c.character + after << expected;
                else
                    QTest::newRow(name.constData())
                        << c.before << false << way << c.character + after << expected;
            }
        }
    }

    void heldToTheLimit()
    {
        QFETCH(QString, start);
        QFETCH(bool, cursorAtStart);
        QFETCH(Way, way);
        QFETCH(QString, incoming);
        QFETCH(QString, expected);
        DescriptionEditor* e = editor();
        e->setPlainText(start);
        // The cursor decides where the incoming text goes: at the end for most rows, at the start
        // for the one that pastes before the existing text.
        e->moveCursor(cursorAtStart ? QTextCursor::Start : QTextCursor::End);

        bring(way, incoming);

        QCOMPARE(e->text(), expected);
        // The limit in code points must hold whatever the expected text is.
        QVERIFY(codePointCount(e->text()) <= DescriptionEditor::maxLength);
        // Editing alone never reaches the sheet; only the update command copies the text there.
        QCOMPARE(sheet()->description(), QString());
    }

    void pasteReplacesTheSelection()
    {
        // Pasting into a full editor still works over a selection, because the selected 150
        // characters go away first.
        editor()->setPlainText(repeated('a', 150));
        editor()->selectAll();
        bring(Way::Paste, repeated('b', 10));
        QCOMPARE(editor()->text(), repeated('b', 10));
    }

    void cutRunsOnceForTwoChanges()
    {
        QSignalSpy changes(editor(), &QTextEdit::textChanged);
        QSignalSpy cuts(editor(), &DescriptionEditor::cutToLimit);
        // Setting 300 characters emits textChanged once for the new text and once for the cut back
        // to 150, while the cut itself runs only once and not again for its own change.
        editor()->setPlainText(repeated('p', 300));
        QCOMPARE(cuts.count(), 1);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(editor()->text(), repeated('p', 150));
    }

    void updateDescription_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // An empty editor leaves the earlier description in place; any other text, blanks and bare
        // line breaks included, is copied exactly, with markup kept as plain text.
        QTest::newRow("empty editor leaves the sheet") << ""
                                                       << "earlier";
        QTest::newRow("one blank is copied") << " "
                                             << " ";
        QTest::newRow("blanks only are copied") << "   "
                                                << "   ";
        QTest::newRow("a bare line break is copied") << "\n"
                                                     << "\n";
        QTest::newRow("lines are copied exactly") << "  first line \nsecond\n\n"
                                                  << "  first line \nsecond\n\n";
        QTest::newRow("markup stays text") << "<b>x</b> &amp;"
                                           << "<b>x</b> &amp;";
    }

    void updateDescription()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // "earlier" is copied first so that the empty row can show the description left unchanged.
        type(QStringLiteral("earlier"));
        click("updateDescriptionButton");
        QCOMPARE(sheet()->description(), QStringLiteral("earlier"));
        editor()->selectAll();
        // Select all followed by Delete empties the editor by keyboard.
        QTest::keyClick(editor(), Qt::Key_Delete);
        QCOMPARE(editor()->text(), QString());

        type(typed);
        QCOMPARE(editor()->toPlainText(), typed);
        click("updateDescriptionButton");
        QCOMPARE(sheet()->description(), expected);
        // A second update with no edit in between gives the same description.
        click("updateDescriptionButton");
        QCOMPARE(sheet()->description(), expected);
    }

    void typingAloneLeavesTheSheet()
    {
        // Updating with an empty editor at start leaves the description empty.
        click("updateDescriptionButton");
        QCOMPARE(sheet()->description(), QString());
        type(QStringLiteral("not yet"));
        QCOMPARE(sheet()->description(), QString());
    }

    void resetThenUpdate()
    {
        type(QStringLiteral("something"));
        click("updateDescriptionButton");
        // Reset puts a single blank in both the editor and the sheet; a later update copies that
        // blank rather than treating it as empty.
        click("resetDescriptionButton");
        QCOMPARE(editor()->text(), QStringLiteral(" "));
        QCOMPARE(sheet()->description(), QStringLiteral(" "));
        click("updateDescriptionButton");
        QCOMPARE(sheet()->description(), QStringLiteral(" "));
    }

    void clearFretboardResetsBoth()
    {
        // A full 150-character description is copied first and the editor is then changed, so the
        // check shows that both sides are reset and not only the uncopied text.
        editor()->setPlainText(repeated('e', 150));
        click("updateDescriptionButton");
        editor()->setPlainText(QStringLiteral("other"));
        click("clearFretboardButton");
        QCOMPARE(editor()->text(), QStringLiteral(" "));
        QCOMPARE(sheet()->description(), QStringLiteral(" "));
    }
};

QTEST_MAIN(DescriptionEditorTest)
#include "tst_description_editor.moc"
