// Note placement without any window: the fixed tables against the pitch formula, and the
// operations' effect and write order on an in-memory board.

#include "pitch_tables.h"
#include "placement.h"
#include "scales.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

using namespace orvalin;

namespace {

// A board that keeps the 102 flags and records every write, in order.
class RecordingBoard final : public BoardState {
public:
    // Says which of the three flag arrays a write touched. The index in a Write is the position,
    // legend entry or dot number exactly as passed in, not an offset into an array.
    enum class Kind { Marker, LegendName, LegendDot };
    // One recorded call. The defaulted equality lets QCOMPARE check a whole write log against an
    // expected vector, element by element and in order.
    struct Write {
        Kind kind;
        int index;
        bool visible;
        bool operator==(const Write&) const = default;
    };

    // Every flag starts shown, so a board built here is the board "as created". Tests that need to
    // begin with nothing shown use emptyBoard() instead.
    RecordingBoard()
    {
        std::fill(markers.begin(), markers.end(), true);
        std::fill(legendNames.begin(), legendNames.end(), true);
        std::fill(legendDots.begin(), legendDots.end(), true);
    }

    void setMarkerVisible(int position, bool visible) override
    {
        // QVERIFY in a void function marks the test failed and returns at once, so an out-of-range
        // position is neither stored nor logged.
        QVERIFY(position >= 0 && position < boardPositionCount);
        markers[position] = visible;
        writes.push_back({Kind::Marker, position, visible});
    }
    void setLegendNameVisible(int entry, bool visible) override
    {
        QVERIFY(entry >= 0 && entry < pitchCount);
        legendNames[entry] = visible;
        writes.push_back({Kind::LegendName, entry, visible});
    }
    void setLegendDotVisible(int dot, bool visible) override
    {
        QVERIFY(dot >= firstLegendDot && dot < firstLegendDot + pitchCount);
        // Dots are numbered from firstLegendDot, so the array offset is the dot minus that base.
        // legendDotsAreTheTwelveFrom78To89 expects those numbers to run from 78 to 89.
        legendDots[dot - firstLegendDot] = visible;
        writes.push_back({Kind::LegendDot, dot, visible});
    }

    // The set of shown pitches, checking on the way that every pitch is shown or hidden whole.
    std::set<int> shownPitches() const
    {
        std::set<int> shown;
        for (int p = 1; p <= pitchCount; ++p) {
            const bool dot = legendDots[legendDot(p) - firstLegendDot];
            const bool name = legendNames[legendEntry(p)];
            // A pitch is whole only when its dot, its name and every marker of its row all hold
            // the same value. The dot's value then decides whether the pitch is shown.
            bool whole = dot == name;
            for (const int position : positionRow(p))
                whole = whole && markers[position] == dot;
            // This uses qFatal rather than QVERIFY because QVERIFY's early return cannot compile
            // in a function that returns a set. qFatal ends the whole run.
            if (!whole)
                qFatal("pitch %d is partly shown", p);
            if (dot)
                shown.insert(p);
        }
        return shown;
    }

    // With 78 markers, 12 names and 12 dots, these arrays are the 102 flags.
    std::array<bool, boardPositionCount> markers{};
    std::array<bool, pitchCount> legendNames{};
    std::array<bool, pitchCount> legendDots{};
    // Append-only log of every call. Tests clear it just before the operation whose writes they
    // compare.
    std::vector<Write> writes;
};

using Pitches = std::set<int>;

RecordingBoard emptyBoard()
{
    RecordingBoard board;
    // clearBoard hides every flag. The log is then emptied so that a test sees only the writes
    // made by its own calls.
    clearBoard(board);
    board.writes.clear();
    return board;
}

// The writes that show or hide one pitch: its row in order, then its dot, then its name.
std::vector<RecordingBoard::Write> pitchWrites(int pitch, bool visible)
{
    std::vector<RecordingBoard::Write> writes;
    for (const int position : positionRow(pitch))
        writes.push_back({RecordingBoard::Kind::Marker, position, visible});
    // For one pitch the dot comes before the name. clearBoard instead writes all names before all
    // dots, as clearBoardHidesEverythingInOrder expects.
    writes.push_back({RecordingBoard::Kind::LegendDot, legendDot(pitch), visible});
    writes.push_back({RecordingBoard::Kind::LegendName, legendEntry(pitch), visible});
    return writes;
}

} // namespace

// These types must be known to the meta-type system before QTest::addColumn and QFETCH can carry
// them in test rows.
Q_DECLARE_METATYPE(Pitches)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestPlacement final : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each slot once per row of the table that its _data slot fills.
    void positionRowsFollowThePitchFormula_data();
    void positionRowsFollowThePitchFormula();
    void positionRowsCoverTheBoardOnce();
    void legendTable_data();
    void legendTable();
    void legendDotsAreTheTwelveFrom78To89();

    void showNoteAcceptsNumbersAndDecimalText_data();
    void showNoteAcceptsNumbersAndDecimalText();
    void showNoteWritesRowThenDotThenName();
    void showNoteAccumulates();

    void clearNoteMatchesExactText_data();
    void clearNoteMatchesExactText();

    void clearBoardHidesEverythingInOrder();

    void displayWalksTheScale_data();
    void displayWalksTheScale();
    void displayAccumulatesOverRuns();
    void displayWithoutSelectedScaleAsksForTheMessage_data();
    void displayWithoutSelectedScaleAsksForTheMessage();
};

void TestPlacement::positionRowsFollowThePitchFormula_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("count");
    // Marker counts per pitch, pitch 1 first. They add up to 78: 7+6+7+6+6+7+6+8+6+6+7+6.
    const int counts[] = {7, 6, 7, 6, 6, 7, 6, 8, 6, 6, 7, 6};
    for (int p = 1; p <= pitchCount; ++p)
        QTest::addRow("%s", legendName[p - 1].data()) << p << counts[p - 1];
}

void TestPlacement::positionRowsFollowThePitchFormula()
{
    QFETCH(int, pitch);
    QFETCH(int, count);

    std::vector<int> expected;
    // Scanning every position through pitchAt checks the fixed table against the formula rather
    // than against itself. Scanning upward also yields the ascending order the row must match.
    for (int position = 0; position < boardPositionCount; ++position) {
        if (pitchAt(position) == pitch)
            expected.push_back(position);
    }
    const auto row = positionRow(pitch);
    QCOMPARE(int(row.size()), count);
    QCOMPARE(std::vector<int>(row.begin(), row.end()), expected); // same members, ascending

    // every string carries the pitch at least once
    std::set<int> strings;
    for (const int position : row)
        strings.insert(position / fretCount);
    QCOMPARE(int(strings.size()), stringCount);
}

void TestPlacement::positionRowsCoverTheBoardOnce()
{
    std::vector<int> seen(boardPositionCount, 0);
    int total = 0;
    for (int p = 1; p <= pitchCount; ++p) {
        for (const int position : positionRow(p)) {
            QVERIFY(position >= 0 && position < boardPositionCount);
            ++seen[position];
            ++total;
        }
    }
    // The rows hold 78 positions in total and each position is seen exactly once. So the twelve
    // rows split the board with no gap and no overlap.
    QCOMPARE(total, 78);
    QVERIFY(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    // the corners and both ends of the open strings
    const auto e = positionRow(8);
    QCOMPARE(std::vector<int>(e.begin(), e.end()),
             (std::vector<int>{0, 12, 20, 28, 48, 57, 65, 77}));
}

void TestPlacement::legendTable_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("dot");
    QTest::addColumn<QString>("name");
    // The entry is always the pitch minus one, but the dots do not follow pitch order. Pitches 2
    // and 3 use dots 80 and 79, so the dot cannot be computed as 77 plus the pitch.
    QTest::newRow("A uses dot 78") << 1 << 0 << 78 << "A";
    QTest::newRow("A#/Bb uses dot 80") << 2 << 1 << 80 << "A#/Bb";
    QTest::newRow("B uses dot 79") << 3 << 2 << 79 << "B";
    QTest::newRow("C uses dot 81") << 4 << 3 << 81 << "C";
    QTest::newRow("C#/Db uses dot 82") << 5 << 4 << 82 << "C#/Db";
    QTest::newRow("D uses dot 83") << 6 << 5 << 83 << "D";
    QTest::newRow("D#/Eb uses dot 84") << 7 << 6 << 84 << "D#/Eb";
    QTest::newRow("E uses dot 85") << 8 << 7 << 85 << "E";
    QTest::newRow("F uses dot 86") << 9 << 8 << 86 << "F";
    QTest::newRow("F#/Gb uses dot 87") << 10 << 9 << 87 << "F#/Gb";
    QTest::newRow("G uses dot 88") << 11 << 10 << 88 << "G";
    QTest::newRow("G#/Ab uses dot 89") << 12 << 11 << 89 << "G#/Ab";
}

void TestPlacement::legendTable()
{
    QFETCH(int, pitch);
    QFETCH(int, entry);
    QFETCH(int, dot);
    QFETCH(QString, name);
    QCOMPARE(legendEntry(pitch), entry);
    QCOMPARE(legendDot(pitch), dot);
    QCOMPARE(QString::fromLatin1(legendName[entry].data(), legendName[entry].size()), name);
}

void TestPlacement::legendDotsAreTheTwelveFrom78To89()
{
    std::set<int> dots;
    for (int p = 1; p <= pitchCount; ++p)
        dots.insert(legendDot(p));
    // Twelve distinct dots whose smallest is 78 and largest is 89 can only be the numbers 78
    // through 89.
    QCOMPARE(int(dots.size()), pitchCount);
    QCOMPARE(*dots.begin(), 78);
    QCOMPARE(*dots.rbegin(), 89);
}

void TestPlacement::showNoteAcceptsNumbersAndDecimalText_data()
{
    // An empty text selects the number overload, so the text overload is never called with an
    // empty string in this table.
    QTest::addColumn<QString>("text"); // empty: use the number column
    QTest::addColumn<double>("number");
    QTest::addColumn<Pitches>("shown");

    QTest::newRow("number 5") << QString() << 5.0 << Pitches{5};
    QTest::newRow("number 1") << QString() << 1.0 << Pitches{1};
    QTest::newRow("number 12") << QString() << 12.0 << Pitches{12};
    QTest::newRow("number 0") << QString() << 0.0 << Pitches{};
    QTest::newRow("number 13") << QString() << 13.0 << Pitches{};
    QTest::newRow("number -1") << QString() << -1.0 << Pitches{};
    // A non-integral number such as 5.5 shows nothing, yet the text "5.0" shows pitch 5. Text is
    // read as a decimal value, but blanks, letters and "nan" are refused.
    QTest::newRow("number 5.5") << QString() << 5.5 << Pitches{};
    QTest::newRow("text 5") << "5" << 0.0 << Pitches{5};
    QTest::newRow("text 12") << "12" << 0.0 << Pitches{12};
    QTest::newRow("text with leading zero") << "05" << 0.0 << Pitches{5};
    QTest::newRow("text with decimal point") << "5.0" << 0.0 << Pitches{5};
    QTest::newRow("text 0") << "0" << 0.0 << Pitches{};
    QTest::newRow("text 13") << "13" << 0.0 << Pitches{};
    QTest::newRow("text -1") << "-1" << 0.0 << Pitches{};
    QTest::newRow("text with fraction") << "5.5" << 0.0 << Pitches{};
    QTest::newRow("text with blank") << " 5" << 0.0 << Pitches{};
    QTest::newRow("text of letters") << "A" << 0.0 << Pitches{};
    QTest::newRow("text nan") << "nan" << 0.0 << Pitches{};
}

void TestPlacement::showNoteAcceptsNumbersAndDecimalText()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(Pitches, shown);

    RecordingBoard board = emptyBoard();
    if (text.isEmpty()) {
        showNote(board, number);
    } else {
        const std::string note = text.toStdString();
        showNote(board, note);
        // Checks that showNote leaves the caller's string as it was.
        QCOMPARE(note, text.toStdString()); // the caller's value is left as it was
    }
    QCOMPARE(board.shownPitches(), shown);
}

void TestPlacement::showNoteWritesRowThenDotThenName()
{
    for (int p = 1; p <= pitchCount; ++p) {
        RecordingBoard board = emptyBoard();
        showNote(board, std::to_string(p));
        // Starting from an empty log, one showNote must produce exactly that pitch's row, dot and
        // name writes, and nothing else.
        QCOMPARE(board.writes, pitchWrites(p, true));
    }
}

void TestPlacement::showNoteAccumulates()
{
    RecordingBoard board = emptyBoard();
    // Pitches 1 and 6 each have 7 positions, so 14 markers are shown after these two calls.
    // Showing pitch 1 again changes no marker.
    showNote(board, 1);
    showNote(board, 6);
    QCOMPARE(board.shownPitches(), (Pitches{1, 6}));
    const auto before = board.markers;
    showNote(board, 1);
    QCOMPARE(board.markers, before);
    QCOMPARE(int(std::count(before.begin(), before.end(), true)), 14);

    // Showing all twelve pitches in turn must light all 78 markers, which again confirms that the
    // rows cover the board.
    for (int p = 1; p <= pitchCount; ++p)
        showNote(board, p);
    QVERIFY(std::all_of(board.markers.begin(), board.markers.end(), [](bool v) { return v; }));
    QCOMPARE(board.shownPitches().size(), std::size_t(12));
}

void TestPlacement::clearNoteMatchesExactText_data()
{
    QTest::addColumn<Pitches>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Pitches>("after");

    // Unlike showNote, clearNote needs the exact text of the number. "05", " 5", "5 ", "5.0", "+5"
    // and "" hide nothing, and "1" does not act as a prefix of 10, 11 or 12.
    QTest::newRow("5 leaves 7") << Pitches{5, 7} << "5" << Pitches{7};
    QTest::newRow("12 hides 12 only") << Pitches{1, 2, 12} << "12" << Pitches{1, 2};
    QTest::newRow("1 hides neither 10, 11 nor 12")
        << Pitches{1, 10, 11, 12} << "1" << Pitches{10, 11, 12};
    QTest::newRow("2 hides dot 80") << Pitches{2, 3} << "2" << Pitches{3};
    QTest::newRow("3 hides dot 79") << Pitches{2, 3} << "3" << Pitches{2};
    QTest::newRow("8 hides the corners") << Pitches{8} << "8" << Pitches{};
    QTest::newRow("not shown") << Pitches{7} << "5" << Pitches{7};
    QTest::newRow("leading zero") << Pitches{5} << "05" << Pitches{5};
    QTest::newRow("leading blank") << Pitches{5} << " 5" << Pitches{5};
    QTest::newRow("trailing blank") << Pitches{5} << "5 " << Pitches{5};
    QTest::newRow("decimal point") << Pitches{5} << "5.0" << Pitches{5};
    QTest::newRow("sign") << Pitches{5} << "+5" << Pitches{5};
    QTest::newRow("empty text") << Pitches{5} << "" << Pitches{5};
    QTest::newRow("out of range") << Pitches{1} << "13" << Pitches{1};
    QTest::newRow("letter") << Pitches{1} << "A" << Pitches{1};
}

void TestPlacement::clearNoteMatchesExactText()
{
    QFETCH(Pitches, before);
    QFETCH(QString, text);
    QFETCH(Pitches, after);

    RecordingBoard board = emptyBoard();
    for (const int p : before)
        showNote(board, p);
    // The showNote writes are discarded so that only clearNote's writes are compared.
    board.writes.clear();

    clearNote(board, text.toStdString());
    QCOMPARE(board.shownPitches(), after);
    if (before != after) {
        // Only rows whose text is plain digits change anything. For those, toInt yields the pitch
        // whose hiding writes (row, dot, name, all false) are expected.
        const int p = text.toInt();
        QCOMPARE(board.writes, pitchWrites(p, false));
    }
    // The second call is checked only for the shown set; the writes it makes are not compared.
    clearNote(board, text.toStdString()); // a second clear changes nothing more
    QCOMPARE(board.shownPitches(), after);
}

void TestPlacement::clearBoardHidesEverythingInOrder()
{
    // From the board as created (all shown) and from a partly shown one.
    for (const Pitches& shown : {Pitches{1, 5, 8}, Pitches{}}) {
        // The empty set stands for the board as constructed, with every flag shown. The other case
        // starts from emptyBoard and shows three pitches.
        RecordingBoard board;
        if (!shown.empty()) {
            board = emptyBoard();
            for (const int p : shown)
                showNote(board, p);
        }
        board.writes.clear();
        clearBoard(board);

        // All 102 flags are written false, even those already hidden. Markers 0 to 77 come first,
        // then names 0 to 11, then dots 78 to 89.
        std::vector<RecordingBoard::Write> expected;
        for (int k = 0; k <= 77; ++k)
            expected.push_back({RecordingBoard::Kind::Marker, k, false});
        for (int e = 0; e <= 11; ++e)
            expected.push_back({RecordingBoard::Kind::LegendName, e, false});
        for (int k = 78; k <= 89; ++k)
            expected.push_back({RecordingBoard::Kind::LegendDot, k, false});
        QCOMPARE(board.writes, expected);
        QVERIFY(board.shownPitches().empty());
    }
}

void TestPlacement::displayWalksTheScale_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("scale");
    QTest::addColumn<std::vector<int>>("order");

    // Scale indices 0 to 9 follow the row labels. With the tick off only the root is shown,
    // whatever index is passed.
    QTest::newRow("unticked shows the root alone") << "5" << false << 0 << std::vector<int>{5};
    // After 12 the walk wraps: 5,7,9,10,12 rises by 2,2,1,2, then 12+2 gives 2 and 2+2 gives 4.
    QTest::newRow("5 Major") << "5" << true << 0 << std::vector<int>{5, 7, 9, 10, 12, 2, 4};
    QTest::newRow("5 Minor") << "5" << true << 1 << std::vector<int>{5, 7, 8, 10, 12, 1, 3};
    QTest::newRow("5 Harmonic Major")
        << "5" << true << 2 << std::vector<int>{5, 7, 9, 10, 12, 1, 4};
    QTest::newRow("5 Harmonic Minor")
        << "5" << true << 3 << std::vector<int>{5, 7, 8, 10, 12, 1, 4};
    QTest::newRow("5 Dorian") << "5" << true << 4 << std::vector<int>{5, 7, 8, 10, 12, 2, 3};
    QTest::newRow("5 Mixolydian") << "5" << true << 5 << std::vector<int>{5, 7, 9, 10, 12, 2, 3};
    QTest::newRow("5 Melodic Major") << "5" << true << 6 << std::vector<int>{5, 7, 9, 10, 12, 1, 3};
    QTest::newRow("5 Melodic Minor") << "5" << true << 7 << std::vector<int>{5, 7, 8, 10, 12, 2, 4};
    QTest::newRow("5 Pentatonic Major") << "5" << true << 8 << std::vector<int>{5, 7, 9, 12, 2};
    QTest::newRow("1 Pentatonic Minor") << "1" << true << 9 << std::vector<int>{1, 4, 6, 8, 11};
    QTest::newRow("12 Major wraps at once")
        << "12" << true << 0 << std::vector<int>{12, 2, 4, 5, 7, 9, 11};
    // A sum of exactly 12 stays 12 instead of wrapping, since 10+2 gives 12. The row above wraps
    // 12+2 to 2.
    QTest::newRow("10 Major reaches 12 unwrapped")
        << "10" << true << 0 << std::vector<int>{10, 12, 2, 3, 5, 7, 9};
    QTest::newRow("12 Pentatonic Major") << "12" << true << 8 << std::vector<int>{12, 2, 4, 7, 9};
}

void TestPlacement::displayWalksTheScale()
{
    QFETCH(QString, root);
    QFETCH(bool, ticked);
    QFETCH(int, scale);
    QFETCH(std::vector<int>, order);

    RecordingBoard board = emptyBoard();
    const std::string rootText = root.toStdString();
    QCOMPARE(display(board, rootText, ticked, scale), DisplayResult::Done);
    QCOMPARE(rootText, root.toStdString());

    // The pitches appear in walk order: each one's writes follow the previous one's.
    std::vector<int> shownOrder;
    for (const auto& write : board.writes) {
        // A pitch's name write is the last of its group. So collecting name writes and adding one
        // to each entry lists the pitches in the order they were shown. A pitch shown twice would
        // appear twice and fail the comparison.
        if (write.kind == RecordingBoard::Kind::LegendName)
            shownOrder.push_back(write.index + 1);
    }
    QCOMPARE(shownOrder, order);
    QCOMPARE(board.shownPitches(), Pitches(order.begin(), order.end()));
}

void TestPlacement::displayAccumulatesOverRuns()
{
    RecordingBoard board = emptyBoard();
    display(board, "1", true, 0);
    display(board, "6", true, 1);
    // 1 Major shows 1,3,5,6,8,10,12 and 6 Minor shows 6,8,9,11,1,2,4. display adds to what is
    // already shown without clearing, so the union lacks only 7.
    QCOMPARE(board.shownPitches(), (Pitches{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}));

    const auto before = board.markers;
    // Running the same display again sets no marker that was not already shown.
    display(board, "6", true, 1);
    QCOMPARE(board.markers, before);
}

void TestPlacement::displayWithoutSelectedScaleAsksForTheMessage_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<std::optional<int>>("scale");
    QTest::addColumn<bool>("asksForMessage");
    QTest::addColumn<Pitches>("shown");

    // The root 5 is shown even in rows that ask for the message, so the root is placed before the
    // scale index is judged. Indices -1 and 10 fall outside 0 to 9 and count as nothing selected.
    QTest::newRow("ticked, nothing selected")
        << "5" << true << std::optional<int>() << true << Pitches{5};
    QTest::newRow("unticked, nothing selected is never looked at")
        << "5" << false << std::optional<int>() << false << Pitches{5};
    QTest::newRow("index below the list")
        << "5" << true << std::optional<int>(-1) << true << Pitches{5};
    QTest::newRow("index past the list")
        << "5" << true << std::optional<int>(10) << true << Pitches{5};
    // A root that is no pitch gives a result other than NoScaleSelected and shows nothing, even
    // with the tick on and a valid index.
    QTest::newRow("root that is no pitch has nothing to walk")
        << "x" << true << std::optional<int>(0) << false << Pitches{};
}

void TestPlacement::displayWithoutSelectedScaleAsksForTheMessage()
{
    QFETCH(QString, root);
    QFETCH(bool, ticked);
    QFETCH(std::optional<int>, scale);
    QFETCH(bool, asksForMessage);
    QFETCH(Pitches, shown);

    RecordingBoard board = emptyBoard();
    const DisplayResult result = display(board, root.toStdString(), ticked, scale);
    QCOMPARE(result == DisplayResult::NoScaleSelected, asksForMessage);
    QCOMPARE(board.shownPitches(), shown);
    // Checks the message constant's own text, which is the same for every row.
    QCOMPARE(QString::fromLatin1(noScaleSelectedMessage.data(), noScaleSelectedMessage.size()),
             QStringLiteral("No Scale Selected"));
}

// No application object is created, since these tests build no widgets.
QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
