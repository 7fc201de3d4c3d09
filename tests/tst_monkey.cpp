// The whole program, started as main starts it, under a long seeded run of random user actions:
// clicks on every control and on the sheet, every menu item, keys, typing and pasting hostile
// text into the description editor. After every action the board, the selected note and both
// copies of the description are checked. Exit comes last, and the windows must go in order.
//
//   ORVALIN_MONKEY_SEED      replays a run (the seed is printed at the start)
//   ORVALIN_MONKEY_ACTIONS   how many actions (default 100000)
//
// The first few print commands go to a healthy private queue (ORVALIN_MONKEY_PRINT_SERVER) and
// must come out as PDFs without a word; every later one goes to CUPS_SERVER, a socket nobody
// listens on, and must fail with its one message. Each print is waited for before the checks.

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "print_support.h"
#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

using namespace orvalin;

namespace {

constexpr int defaultActions = 100000;
// Real jobs sent to the healthy queue, before printing turns to the dead socket.
constexpr int realPrints = 3;
constexpr qsizetype editorLimit = 150;

// Kept apart from the program's tables on purpose: the pitch of a board position from the open
// strings E A D G B E, and the legend dot of each pitch (2 and 3 swapped).
constexpr std::array<int, 6> openPitch{8, 1, 6, 11, 3, 8};
constexpr std::array<int, 12> legendDotOf{78, 80, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89};

int pitchOfPosition(int position)
{
    return (openPitch[std::size_t(position / 13)] - 1 + position % 13) % 12 + 1;
}

qsizetype codePoints(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            return true;
        if (c.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

// The ten scale types by their row in the list: the semitone steps walked up from the root.
const std::array<std::vector<int>, 10> scaleSteps{{
    {2, 2, 1, 2, 2, 2}, // Major
    {2, 1, 2, 2, 1, 2}, // Minor
    {2, 2, 1, 2, 1, 3}, // Harmonic Major
    {2, 1, 2, 2, 1, 3}, // Harmonic Minor
    {2, 1, 2, 2, 2, 1}, // Dorian
    {2, 2, 1, 2, 2, 1}, // Mixolydian
    {2, 2, 1, 2, 1, 2}, // Melodic Major
    {2, 1, 2, 2, 2, 2}, // Melodic Minor
    {2, 2, 3, 2},       // Pentatonic Major
    {3, 2, 2, 3},       // Pentatonic Minor
}};

// The pitches one Display shows: the root, and with Scale? ticked and a scale chosen, its walk.
std::vector<int> displayed(int root, bool scaleTicked, int scaleRow)
{
    std::vector<int> pitches{root};
    if (!scaleTicked || scaleRow < 0)
        return pitches;
    int pitch = root;
    for (int step : scaleSteps[std::size_t(scaleRow)]) {
        pitch = (pitch - 1 + step) % 12 + 1;
        pitches.push_back(pitch);
    }
    return pitches;
}

QString pitchList(const std::set<int>& pitches)
{
    QStringList out;
    for (int p : pitches)
        out << QString::number(p);
    return QStringLiteral("{%1}").arg(out.join(QLatin1Char(' ')));
}

// A text for a failure message: its length and its first characters, control characters and
// NUL spelled out so that nothing is cut or garbled on the way to the log.
QString quoted(const QString& text)
{
    QString shown;
    for (const QChar c : text.left(48)) {
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() == 0x7F)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return QStringLiteral("\"%1\"%2 (%3 UTF-16 units)")
        .arg(shown, text.size() > 48 ? QStringLiteral("...") : QString())
        .arg(text.size());
}

// Random text a user might type or paste: every script direction, emoji made of surrogate
// pairs and joiners, combining marks, control characters, NUL and every kind of line break.
class TextSource final {
public:
    explicit TextSource(std::mt19937_64& random) : m_random(random) {}

    char32_t codePoint()
    {
        struct Range {
            char32_t first;
            char32_t last;
        };
        static constexpr std::array<Range, 14> ranges{{
            {0x20, 0x7E},       // ASCII
            {0x20, 0x7E},       // ASCII, twice as likely
            {0xA0, 0xFF},       // Latin-1, the no-break space first
            {0x0300, 0x036F},   // combining marks
            {0x05D0, 0x05EA},   // Hebrew
            {0x0627, 0x064A},   // Arabic
            {0x200B, 0x200F},   // zero-width joiners and direction marks
            {0x202A, 0x202E},   // direction embeddings and overrides
            {0x2028, 0x2029},   // line and paragraph separators
            {0x4E00, 0x4E80},   // CJK
            {0x1F300, 0x1F64F}, // emoji: surrogate pairs
            {0x1F900, 0x1F9FF}, // more emoji
            {0x0, 0x1F},        // control characters, NUL among them
            {0xFFF9, 0xFFFD},   // annotation characters and the replacement character
        }};
        const Range& r = ranges[pick(ranges.size())];
        return char32_t(r.first + pick(r.last - r.first + 1));
    }

    QString text(qsizetype codePointCount)
    {
        QString out;
        out.reserve(codePointCount * 2);
        for (qsizetype i = 0; i < codePointCount; ++i) {
            switch (pick(24)) {
            case 0:
                out += QStringLiteral("\r\n");
                break;
            case 1:
                out += QLatin1Char('\n');
                break;
            case 2:
                out += QLatin1Char('\r');
                break;
            case 3: // a family emoji: four pairs held together by joiners
                out += QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
                break;
            default: {
                const char32_t c = codePoint();
                out += QString::fromUcs4(&c, 1);
            }
            }
        }
        return out;
    }

    std::size_t pick(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

private:
    std::mt19937_64& m_random;
};

// Closes every modal box as a user would, by clicking OK, pressing Return or pressing Esc, and
// notes what it said. Popup menus left open are closed with Esc.
class BoxCloser final {
public:
    explicit BoxCloser(std::mt19937_64& random) : m_random(random)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeOpenBox(); });
        m_timer.start();
    }

    QStringList takeTexts() { return std::exchange(m_texts, {}); }

private:
    void closeOpenBox()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        QMessageBox* box = test::openMessageBox();
        if (!box)
            return;
        m_texts.append(box->text());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        switch (m_random() % 3) {
        case 0:
            if (ok) {
                QTest::mouseClick(ok, Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        default:
            QTest::keyClick(box, Qt::Key_Escape);
        }
        // A box that ignored the user would hang the run; make sure it goes.
        if (box->isVisible())
            box->done(QMessageBox::Ok);
    }

    std::mt19937_64& m_random;
    QTimer m_timer;
    QStringList m_texts;
};

// What each command handler did during one action, noted through the controls' own signals so
// that clicks by mouse and presses by keyboard count alike.
struct CommandLog {
    int display = 0;
    int clearNote = 0;
    int clearFretboard = 0;
    int print = 0;
    int info = 0;
    int exit = 0;
    QString displayRoot;   // `note` when Display ran
    QString clearNoteText; // `note` when Clear Note ran
    int reset = 0;
    bool scaleTicked = false;
    int scaleRow = -1; // the selected row of the scale list when Display ran, -1 for none

    int boardCommands() const { return display + clearNote + clearFretboard; }
};

// The offscreen platform warns about every popup and every child window it cannot size or raise;
// over a long run that would bury anything that matters.
QtMessageHandler forwardedMessages = nullptr;

void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    forwardedMessages(type, context, text);
}

} // namespace

class MonkeyTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomActions();
    void exitLast();
    void cleanupTestCase();

private:
    template <typename T = QWidget> T* control(const char* name) const
    {
        T* found = m_program->panel()->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QAction* item(const char* name) const { return control<QAction>(name); }

    void connectCommands();
    void waitForPrints();
    QString act(); // one random action; gives back what it did
    QString clickButton(const char* name);
    QString chooseMenuItem();
    QString typeIntoEditor();
    QString pasteIntoEditor();
    QString writeDescription();
    QString pressKey();
    QString clickSheet();
    QString clickPassive();
    QString clickListItem();

    std::set<int> shownPitches(QString* fault) const;
    QString checkAfter(const std::set<int>& before, const QStringList& boxes) const;

    quint64 m_seed = 0;
    int m_actions = defaultActions;
    std::mt19937_64 m_random;
    std::unique_ptr<TextSource> m_text;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<BoxCloser> m_closer;
    QPointer<FretboardSheet> m_sheet;
    QTextEdit* m_editor = nullptr;
    QLineEdit* m_note = nullptr;
    QCheckBox* m_scaleTick = nullptr;
    QListWidget* m_scaleList = nullptr;
    std::array<QAbstractButton*, 12> m_noteButtons{};
    CommandLog m_log;
    int m_realPrintsSent = 0;
    std::unique_ptr<test::ScopedEnvironment> m_printServer; // the healthy one, while it is used
    std::unique_ptr<test::SpooledJobs> m_realJobs;
    QString m_expectedDescription; // the sheet's copy as the last writer left it
    // What the editor holds, stated from what the user did, while the run knows it: after a
    // whole description typed anew, "c" or Clear Fretboard, until the editor changes otherwise.
    std::optional<QString> m_knownEditorText = QString();
    std::deque<QString> m_recent;
};

void MonkeyTest::initTestCase()
{
    forwardedMessages = qInstallMessageHandler(dropPlatformChatter);
    bool ok = false;
    m_seed = qEnvironmentVariable("ORVALIN_MONKEY_SEED").toULongLong(&ok);
    if (!ok)
        m_seed = quint64(QDateTime::currentMSecsSinceEpoch());
    const int actions = qEnvironmentVariableIntValue("ORVALIN_MONKEY_ACTIONS", &ok);
    if (ok && actions > 0)
        m_actions = actions;
    qInfo("monkey seed %llu, %d actions (replay with ORVALIN_MONKEY_SEED=%llu)", m_seed, m_actions,
          m_seed);
    m_random.seed(m_seed);
    m_text = std::make_unique<TextSource>(m_random);

    m_program = std::make_unique<Program>();
    m_sheet = m_program->sheet();
    QVERIFY(m_sheet);
    QVERIFY(QTest::qWaitForWindowExposed(m_program->frame()));
    m_editor = control<QTextEdit>("descriptionEditor");
    m_note = control<QLineEdit>("note");
    m_scaleTick = control<QCheckBox>("scaleTick");
    m_scaleList = control<QListWidget>("scaleList");
    for (int i = 0; i < 12; ++i)
        m_noteButtons[std::size_t(i)] =
            control<QAbstractButton>(qPrintable(QStringLiteral("note%1").arg(i + 1)));
    m_closer = std::make_unique<BoxCloser>(m_random);
    connectCommands();
    const QString printServer = qEnvironmentVariable("ORVALIN_MONKEY_PRINT_SERVER");
    if (!printServer.isEmpty()) {
        m_printServer = std::make_unique<test::ScopedEnvironment>("CUPS_SERVER", printServer);
        m_realJobs = std::make_unique<test::SpooledJobs>(
            qEnvironmentVariable("ORVALIN_MONKEY_PRINT_SPOOL"), QStringLiteral("OrvalinPDF"));
    }
    QCOMPARE(m_note->text(), QStringLiteral("1"));
    QCOMPARE(m_sheet->description(), QString());
}

// Connected after the panel's own handlers, so each of these runs once the command is done.
void MonkeyTest::connectCommands()
{
    QObject* self = this;
    connect(control<QAbstractButton>("displayButton"), &QAbstractButton::clicked, self, [this] {
        ++m_log.display;
        m_log.displayRoot = m_note->text();
        m_log.scaleTicked = m_scaleTick->isChecked();
        const QList<QListWidgetItem*> selected = m_scaleList->selectedItems();
        m_log.scaleRow = selected.isEmpty() ? -1 : m_scaleList->row(selected.front());
    });
    connect(control<QAbstractButton>("clearNoteButton"), &QAbstractButton::clicked, self, [this] {
        ++m_log.clearNote;
        m_log.clearNoteText = m_note->text();
    });
    // Any change of the editor's text that the run did not state itself leaves it unknown.
    connect(m_editor, &QTextEdit::textChanged, self, [this] { m_knownEditorText.reset(); });
    const auto clearFretboard = [this] {
        ++m_log.clearFretboard;
        m_expectedDescription = QStringLiteral(" ");
        m_knownEditorText = QStringLiteral(" ");
    };
    connect(control<QAbstractButton>("clearFretboardButton"), &QAbstractButton::clicked, self,
            clearFretboard);
    connect(item("clearFretboardAction"), &QAction::triggered, self, clearFretboard);
    connect(control<QAbstractButton>("updateDescriptionButton"), &QAbstractButton::clicked, self,
            [this] {
                // Where the run cannot say what the editor holds, it can only read the editor.
                const QString text =
                    m_knownEditorText ? *m_knownEditorText
                                      : m_editor->document()
                                            ->toRawText()
                                            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                                            .replace(QChar::LineSeparator, QLatin1Char('\n'));
                if (!text.isEmpty())
                    m_expectedDescription = text;
            });
    connect(control<QAbstractButton>("resetDescriptionButton"), &QAbstractButton::clicked, self,
            [this] {
                ++m_log.reset;
                m_expectedDescription = QStringLiteral(" ");
                m_knownEditorText = QStringLiteral(" ");
            });
    const auto print = [this] { ++m_log.print; };
    connect(control<QAbstractButton>("printButton"), &QAbstractButton::clicked, self, print);
    connect(item("printAction"), &QAction::triggered, self, print);
    connect(item("aboutAction"), &QAction::triggered, self, [this] { ++m_log.info; });
    connect(item("contactAction"), &QAction::triggered, self, [this] { ++m_log.info; });
    connect(item("exitAction"), &QAction::triggered, self, [this] { ++m_log.exit; });
}

std::set<int> MonkeyTest::shownPitches(QString* fault) const
{
    std::set<int> shown;
    for (int p = 1; p <= 12; ++p) {
        int markers = 0;
        int count = 0;
        for (int position = 0; position < 78; ++position) {
            if (pitchOfPosition(position) != p)
                continue;
            ++count;
            markers += m_sheet->isMarkerVisible(position) ? 1 : 0;
        }
        const bool dot = m_sheet->isLegendDotVisible(legendDotOf[std::size_t(p - 1)]);
        const bool name = m_sheet->isLegendNameVisible(p - 1);
        const bool all = markers == count && dot && name;
        const bool none = markers == 0 && !dot && !name;
        if (!all && !none && fault->isEmpty())
            *fault = QStringLiteral("pitch %1 is shown in part: %2 of %3 markers, dot %4, name %5")
                         .arg(p)
                         .arg(markers)
                         .arg(count)
                         .arg(dot)
                         .arg(name);
        if (all)
            shown.insert(p);
    }
    return shown;
}

QString MonkeyTest::checkAfter(const std::set<int>& before, const QStringList& boxes) const
{
    QString fault;
    const std::set<int> shown = shownPitches(&fault);
    if (!fault.isEmpty())
        return fault;

    // The selected note: one button, and its number in `note`.
    int checked = 0;
    QString checkedText;
    for (int i = 0; i < 12; ++i) {
        if (m_noteButtons[std::size_t(i)]->isChecked()) {
            ++checked;
            checkedText = QString::number(i + 1);
        }
    }
    if (checked != 1)
        return QStringLiteral("%1 note buttons are selected").arg(checked);
    if (m_note->text() != checkedText)
        return QStringLiteral("note holds \"%1\" but note%2 is selected")
            .arg(m_note->text(), checkedText);
    if (m_scaleList->isEnabled() != m_scaleTick->isChecked())
        return QStringLiteral("scale list enabled %1 with Scale? ticked %2")
            .arg(m_scaleList->isEnabled())
            .arg(m_scaleTick->isChecked());

    // The editor and the sheet's copy of the description.
    const QString raw = m_editor->document()->toRawText();
    if (codePoints(raw) > editorLimit)
        return QStringLiteral("the editor holds %1 characters").arg(codePoints(raw));
    if (hasLoneSurrogate(raw))
        return QStringLiteral("the editor holds a lone surrogate");
    if (m_sheet->description() != m_expectedDescription)
        return QStringLiteral("the sheet's description is %1, expected %2")
            .arg(quoted(m_sheet->description()), quoted(m_expectedDescription));

    // What the commands that ran did to the board.
    const CommandLog& log = m_log;
    if (log.exit)
        return QStringLiteral("Exit ran in the middle of the run");
    if (log.boardCommands() == 0 && shown != before)
        return QStringLiteral("the board changed without Display, Clear Note or Clear Fretboard");
    if (log.boardCommands() == 1) {
        if (log.display) {
            std::set<int> expected = before;
            for (int pitch : displayed(log.displayRoot.toInt(), log.scaleTicked, log.scaleRow))
                expected.insert(pitch);
            if (shown != expected)
                return QStringLiteral("Display on root %1, scale row %2, Scale? %3: from %4 "
                                      "to %5, expected %6")
                    .arg(log.displayRoot)
                    .arg(log.scaleRow)
                    .arg(log.scaleTicked)
                    .arg(pitchList(before), pitchList(shown), pitchList(expected));
        } else if (log.clearNote) {
            std::set<int> expected = before;
            expected.erase(log.clearNoteText.toInt());
            if (shown != expected)
                return QStringLiteral("Clear Note changed more than pitch %1")
                    .arg(log.clearNoteText);
        } else if (!shown.empty()) {
            return QStringLiteral("Clear Fretboard left pitch classes shown");
        }
        if (log.clearFretboard && raw != QStringLiteral(" "))
            return QStringLiteral("Clear Fretboard left the editor holding \"%1\"")
                .arg(raw.left(40));
    }

    // Messages: each print and each Info item says one thing once; Display says
    // "No Scale Selected" exactly when Scale? is ticked and nothing is selected in the list.
    const int realPrintsNow = m_printServer ? log.print : 0;
    int expectedBoxes = log.print - realPrintsNow + log.info;
    if (log.reset && raw != QStringLiteral(" "))
        return QStringLiteral("\"c\" left the editor holding %1").arg(quoted(raw));
    if (log.display && log.scaleTicked && log.scaleRow < 0)
        ++expectedBoxes;
    if (boxes.size() != expectedBoxes)
        return QStringLiteral("%1 message boxes for %2 print, %3 info, %4 display commands: %5")
            .arg(boxes.size())
            .arg(log.print - realPrintsNow)
            .arg(log.info)
            .arg(log.display)
            .arg(boxes.join(QStringLiteral(" | ")).left(200));
    return {};
}

void MonkeyTest::randomActions()
{
    QElapsedTimer total;
    total.start();
    CommandLog ran;
    int boxCount = 0;
    for (int i = 0; i < m_actions; ++i) {
        QString fault;
        const std::set<int> before = shownPitches(&fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_log = {};
        const QString what = act();
        QCoreApplication::processEvents();
        waitForPrints();
        m_recent.push_back(what);
        if (m_recent.size() > 12)
            m_recent.pop_front();
        const QStringList boxes = m_closer->takeTexts();
        fault = checkAfter(before, boxes);
        ran.display += m_log.display;
        ran.clearNote += m_log.clearNote;
        ran.clearFretboard += m_log.clearFretboard;
        ran.print += m_log.print;
        ran.info += m_log.info;
        boxCount += int(boxes.size());
        if (!fault.isEmpty()) {
            QStringList recent(m_recent.begin(), m_recent.end());
            QFAIL(qPrintable(QStringLiteral("action %1 of seed %2: %3\nlast actions:\n  %4")
                                 .arg(i)
                                 .arg(m_seed)
                                 .arg(fault, recent.join(QStringLiteral("\n  ")))));
        }
        QVERIFY2(m_program->frame() && m_program->panel() && m_sheet, "a window went away");
        if (m_printServer) {
            m_realPrintsSent += m_log.print;
            if (m_realPrintsSent >= realPrints)
                m_printServer.reset();
        }
    }
    if (!qEnvironmentVariable("ORVALIN_MONKEY_PRINT_SERVER").isEmpty()) {
        QVERIFY2(m_realPrintsSent > 0, "no print command came in the whole run");
        const QStringList pdfs = m_realJobs->waitFor(m_realPrintsSent);
        QCOMPARE(pdfs.size(), m_realPrintsSent);
    }
    qInfo("%d actions in %lld ms: Display %d, Clear Note %d, Clear Fretboard %d, print %d (%d "
          "to a real queue), About/Contact %d, message boxes %d",
          m_actions, total.elapsed(), ran.display, ran.clearNote, ran.clearFretboard, ran.print,
          m_realPrintsSent, ran.info, boxCount);
}

// A print goes out behind the window; its outcome, and its message if it failed, come back to
// the event loop. The checks after an action see them only once every print has ended.
void MonkeyTest::waitForPrints()
{
    QElapsedTimer timer;
    timer.start();
    while (m_sheet && m_sheet->isPrinting() && timer.elapsed() < 30000)
        QTest::qWait(1);
    QCoreApplication::processEvents();
}

QString MonkeyTest::act()
{
    static constexpr std::array<const char*, 10> buttons{
        "displayButton",           "clearNoteButton",        "printButton", "clearFretboardButton",
        "updateDescriptionButton", "resetDescriptionButton", "scaleTick",   "displayButton",
        "updateDescriptionButton", "clearNoteButton"};
    switch (m_text->pick(21)) {
    case 0:
    case 1:
    case 2: {
        const int n = int(m_text->pick(12)) + 1;
        return clickButton(qPrintable(QStringLiteral("note%1").arg(n)));
    }
    case 3:
    case 4:
    case 5:
    case 6:
        return clickButton(buttons[m_text->pick(buttons.size())]);
    case 7:
        return clickListItem();
    case 8:
        return chooseMenuItem();
    case 9:
    case 10:
    case 11:
        return typeIntoEditor();
    case 12:
        return pasteIntoEditor();
    case 13:
    case 14:
    case 15:
        return pressKey();
    case 16:
        return m_text->pick(3) == 0 ? clickPassive() : clickSheet();
    case 17:
        return clickButton("scaleTick");
    case 18:
        return writeDescription();
    default:
        return clickButton(m_text->pick(4) == 0 ? "printButton" : "displayButton");
    }
}

QString MonkeyTest::clickButton(const char* name)
{
    auto* button = control<QAbstractButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return QStringLiteral("click %1").arg(QLatin1String(name));
}

QString MonkeyTest::clickListItem()
{
    const int row = int(m_text->pick(10));
    const QRect place = m_scaleList->visualRect(m_scaleList->model()->index(row, 0));
    // Ctrl-click may take the selection away altogether, which Display must then report.
    const Qt::KeyboardModifiers modifiers =
        m_text->pick(8) == 0 ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mouseClick(m_scaleList->viewport(), Qt::LeftButton, modifiers, place.center());
    return QStringLiteral("click scale list row %1%2").arg(row).arg(modifiers ? " with Ctrl" : "");
}

// Half the time as the menu bar's access keys would, half by triggering the item.
QString MonkeyTest::chooseMenuItem()
{
    struct Choice {
        const char* menu;
        const char* item;
        char key;
    };
    static constexpr std::array<Choice, 4> choices{{{"fileMenu", "printAction", 'p'},
                                                    {"optionsMenu", "clearFretboardAction", 'f'},
                                                    {"infoMenu", "aboutAction", 'a'},
                                                    {"infoMenu", "contactAction", 'c'}}};
    const Choice& choice = choices[m_text->pick(choices.size())];
    if (m_text->pick(2) == 0) {
        item(choice.item)->trigger();
        return QStringLiteral("trigger %1").arg(QLatin1String(choice.item));
    }
    auto* menu = control<QMenu>(choice.menu);
    menu->popup(m_program->frame()->mapToGlobal(QPoint(10, 10)));
    QTest::keyClick(menu, Qt::Key(Qt::Key_A + (choice.key - 'a')));
    if (menu->isVisible())
        menu->close();
    return QStringLiteral("menu %1, key %2")
        .arg(QLatin1String(choice.menu))
        .arg(QLatin1Char(choice.key));
}

QString MonkeyTest::typeIntoEditor()
{
    const QString text = m_text->text(qsizetype(m_text->pick(40)) + 1);
    if (m_text->pick(6) == 0) {
        // An input method committing the whole text at once.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(m_editor, &commit);
        return QStringLiteral("commit %1 UTF-16 units").arg(text.size());
    }
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1);
        if (point == '\n' || point == '\r')
            QTest::keyClick(m_editor, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, m_editor, Qt::Key_unknown, one, Qt::NoModifier);
    }
    return QStringLiteral("type %1 characters").arg(points.size());
}

QString MonkeyTest::pasteIntoEditor()
{
    // Now and then a whole megabyte, the rest short.
    const bool huge = m_text->pick(400) == 0;
    const QString text =
        huge ? m_text->text(400000).left(512 * 1024) : m_text->text(qsizetype(m_text->pick(400)));
    QGuiApplication::clipboard()->setText(text);
    if (m_text->pick(3) == 0)
        QTest::keyClick(m_editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_editor, Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("paste %1 UTF-16 units").arg(text.size());
}

QString MonkeyTest::pressKey()
{
    static constexpr std::array<Qt::Key, 14> keys{
        Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Enter, Qt::Key_Escape,
        Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Left,      Qt::Key_Right, Qt::Key_Space,
        Qt::Key_Space, Qt::Key_Tab,     Qt::Key_Backspace, Qt::Key_Delete};
    const Qt::Key key = keys[m_text->pick(keys.size())];
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = m_program->panel();
    const QString name = target->objectName();
    QTest::keyClick(target, key);
    return QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(name);
}

QString MonkeyTest::clickSheet()
{
    const QPoint at(int(m_text->pick(std::size_t(m_sheet->width()))),
                    int(m_text->pick(std::size_t(m_sheet->height()))));
    static constexpr std::array<Qt::MouseButton, 3> mouseButtons{Qt::LeftButton, Qt::RightButton,
                                                                 Qt::MiddleButton};
    const Qt::MouseButton button = mouseButtons[m_text->pick(mouseButtons.size())];
    if (m_text->pick(4) == 0)
        QTest::mouseDClick(m_sheet, button, {}, at);
    else
        QTest::mouseClick(m_sheet, button, {}, at);
    return QStringLiteral("click sheet at %1,%2").arg(at.x()).arg(at.y());
}

// Controls without handlers, and the editor, clicked somewhere inside.
QString MonkeyTest::clickPassive()
{
    static constexpr std::array<const char*, 6> names{"descriptionLabel", "panelTitle",
                                                      "notesGroup",       "descriptionEditor",
                                                      "panelOutline",     "ControlPanel"};
    const char* name = names[m_text->pick(names.size())];
    QWidget* widget = qstrcmp(name, "ControlPanel") == 0 ? m_program->panel() : control(name);
    const QPoint at(int(m_text->pick(std::size_t(qMax(1, widget->width())))),
                    int(m_text->pick(std::size_t(qMax(1, widget->height())))));
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    return QStringLiteral("click %1 at %2,%3").arg(QLatin1String(name)).arg(at.x()).arg(at.y());
}

// The user selects the whole description, types a new one key by key and copies it to the sheet.
// The keys are characters an editor takes as they come (every script, combining marks, emoji,
// Return for a new line), so the sheet must show exactly what was typed, as far as the first 150
// characters; the end of a long text is plain letters, so the limit never falls inside one.
QString MonkeyTest::writeDescription()
{
    QString typed;
    const qsizetype count = qsizetype(m_text->pick(120));
    while (codePoints(typed) < count) {
        const char32_t c = m_text->pick(12) == 0 ? U'\n' : m_text->codePoint();
        const QChar::Category category = QChar::category(c);
        if (c == U'\n' || (QChar::isPrint(c) && category != QChar::Separator_Line &&
                           category != QChar::Separator_Paragraph && c != 0xFFFC))
            typed += QString::fromUcs4(&c, 1);
    }
    if (m_text->pick(2) == 0) {
        for (qsizetype tail = qsizetype(m_text->pick(80)); tail > 0; --tail)
            typed += QLatin1Char(char('a' + m_text->pick(26)));
    }
    if (typed.isEmpty())
        typed = QStringLiteral("x");

    QTest::keyClick(m_editor, Qt::Key_A, Qt::ControlModifier);
    const QList<uint> points = typed.toUcs4();
    for (uint point : points) {
        if (point == '\n')
            QTest::keyClick(m_editor, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, m_editor, Qt::Key_unknown,
                                QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1),
                                Qt::NoModifier);
    }
    m_knownEditorText = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                                          qMin(points.size(), editorLimit));
    clickButton("updateDescriptionButton");
    return QStringLiteral("write a description of %1 characters").arg(points.size());
}

// Exit, as the menu would run it from the running program: the sheet goes first, then the
// panel, then the frame, and with the last window gone the event loop ends.
void MonkeyTest::exitLast()
{
    QStringList gone;
    const auto note = [&gone](QObject* object, const QString& name) {
        QObject::connect(object, &QObject::destroyed, [&gone, name] { gone.append(name); });
    };
    note(m_sheet, QStringLiteral("fretboardSheet"));
    note(m_program->panel(), QStringLiteral("ControlPanel"));
    note(m_program->frame(), QStringLiteral("MDIFrame"));

    bool hung = false;
    QTimer::singleShot(10000, qApp, [&hung] {
        hung = true;
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, m_program->frame(), [this] {
        auto* file = control<QMenu>("fileMenu");
        file->popup(m_program->frame()->mapToGlobal(QPoint(10, 10)));
        QTest::keyClick(file, Qt::Key_X);
    });
    QApplication::exec();
    QVERIFY2(!hung, "the program went on running after Exit");
    QCOMPARE(m_closer->takeTexts(), QStringList());
    QCOMPARE(gone, (QStringList{"fretboardSheet", "ControlPanel", "MDIFrame"}));
    QVERIFY(!m_program->frame());
    const QWidgetList left = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(left.cbegin(), left.cend(), [](QWidget* w) { return w->isVisible(); }));
}

void MonkeyTest::cleanupTestCase()
{
    m_printServer.reset();
    m_closer.reset();
    m_program.reset();
    QGuiApplication::clipboard()->clear();
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
