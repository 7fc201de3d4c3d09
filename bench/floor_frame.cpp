#include "floor_window.h"

#include "units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <array>
#include <cstdint>

namespace orvalin::bench {

namespace {

QRect px(const TwipRect& p)
{
    return twipsRect(p, screenDpi);
}

constexpr TwipRect sheetPlace{150, 150, 6855, 6630};
constexpr TwipRect panelPlace{7220, 495, 4440, 4950};

constexpr TwipRect outlinePlace{0, 0, 4455, 4935};
constexpr TwipRect titlePlace{240, 120, 3975, 495};
constexpr TwipRect groupPlace{240, 600, 3975, 1335};
constexpr std::array<TwipRect, 6> buttonPlaces{{{840, 2040, 1215, 495},
                                                {2400, 2040, 1215, 495},
                                                {840, 2640, 1215, 495},
                                                {2400, 2640, 1215, 495},
                                                {2160, 4560, 1815, 255},
                                                {4080, 4560, 135, 255}}};
constexpr TwipRect checkPlace{480, 3240, 1215, 255};
constexpr TwipRect captionPlace{2640, 3240, 975, 255};
constexpr TwipRect listPlace{240, 3480, 1695, 900};
constexpr TwipRect editorPlace{2160, 3480, 2055, 975};
constexpr TwipRect hiddenBoxPlace{1080, 4440, 255, 285};
constexpr int radioHeight = 255;
constexpr int radioWidth = 1095;

QFont boldSans(double points = 8.25)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The cloud picture stored as the program stores it, as pixels ready to draw: the cheapest way
// the toolkit has to show a picture built into the binary.
alignas(16) const std::uint32_t backgroundPixels[] = {
#include "clouds_pixels.inc"
};

QPixmap backgroundPicture()
{
    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(backgroundPixels), 800, 600,
                                     800 * 4, QImage::Format_RGB32));
}

// The picture once at the top left, grey wherever it ends.
class FloorArea final : public QMdiArea {
public:
    FloorArea() : m_background(backgroundPicture()) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::gray);
        painter.drawPixmap(0, 0, m_background);
    }

private:
    QPixmap m_background;
};

QPixmap iconPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::black);
    painter.drawEllipse(size / 4, size / 2, size / 3, size / 4);
    return pixmap;
}

// The outline around the panel: a transparent child that paints a wide frame.
class FloorOutline final : public QWidget {
public:
    explicit FloorOutline(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::darkGray, 6));
        painter.drawRect(rect().adjusted(3, 3, -3, -3));
    }
};

QWidget* buildPanel()
{
    auto* panel = new QWidget;
    (new FloorOutline(panel))->setGeometry(px(outlinePlace));
    const QFont bold = boldSans();

    auto* title = new QLabel(QStringLiteral("Floor Control Panel"), panel);
    QFont titleFont(QStringLiteral("Andika"));
    titleFont.setPointSizeF(15.75);
    title->setFont(titleFont);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(px(titlePlace));

    auto* group = new QGroupBox(QStringLiteral("Group"), panel);
    group->setFont(boldSans(9));
    group->setGeometry(px(groupPlace));
    for (int i = 0; i < 12; ++i) {
        auto* radio = new QRadioButton(QStringLiteral("R%1 / R%1").arg(i + 1), group);
        radio->setFont(QFont());
        radio->setGeometry(
            px({120 + 1320 * (i / 4), 240 + 240 * (i % 4), radioWidth, radioHeight}));
    }

    for (std::size_t i = 0; i < buttonPlaces.size(); ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), panel);
        if (i + 1 < buttonPlaces.size())
            button->setFont(bold);
        button->setAutoDefault(false);
        button->setGeometry(px(buttonPlaces[i]));
    }

    auto* check = new QCheckBox(QStringLiteral("Check?"), panel);
    check->setFont(bold);
    check->setGeometry(px(checkPlace));

    auto* caption = new QLabel(QStringLiteral("Caption"), panel);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(px(captionPlace));

    auto* list = new QListWidget(panel);
    list->setFont(bold);
    for (int i = 0; i < 10; ++i)
        list->addItem(QStringLiteral("Item number %1").arg(i));
    list->setCurrentRow(0);
    list->setEnabled(false);
    list->setGeometry(px(listPlace));

    auto* editor = new QTextEdit(panel);
    editor->setAcceptRichText(false);
    editor->setAlignment(Qt::AlignHCenter);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->viewport()->setCursor(QCursor(iconPicture(32), 0, 31));
    editor->setGeometry(px(editorPlace));

    auto* hidden = new QLineEdit(panel);
    hidden->setGeometry(px(hiddenBoxPlace));
    hidden->hide();
    return panel;
}

QMdiSubWindow* addFrameless(QMdiArea* area, QWidget* widget, const TwipRect& place)
{
    QMdiSubWindow* sub = area->addSubWindow(widget, Qt::FramelessWindowHint);
    sub->setGeometry(px(place));
    return sub;
}

} // namespace

FloorFrame::FloorFrame()
{
    setWindowTitle(QStringLiteral("Floor 3.0"));
    QIcon icon;
    icon.addPixmap(iconPicture(32));
    icon.addPixmap(iconPicture(16));
    setWindowIcon(icon);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print "));
    file->addAction(QStringLiteral("E&xit"));
    menuBar()->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("Clear &Sheet"));
    QMenu* info = menuBar()->addMenu(QStringLiteral("&Info"));
    info->addAction(QStringLiteral("&About"));
    info->addAction(QStringLiteral("&Contact"));

    auto* area = new FloorArea;
    setCentralWidget(area);

    m_sheet = new FloorSheet;
    m_sheet->setEnabled(false);
    addFrameless(area, m_sheet, sheetPlace)->show();
    for (int item = 0; item < 102; ++item)
        m_sheet->setItemVisible(item, false);

    m_panel = buildPanel();
    m_panel->setWindowIcon(icon);
    QMdiSubWindow* panelWindow = addFrameless(area, m_panel, panelPlace);
    panelWindow->show();
    area->setActiveSubWindow(panelWindow);
}

} // namespace orvalin::bench
