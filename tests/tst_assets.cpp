#include "pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstdint>

using namespace orvalin;

namespace {

// Rec. 601 luma, 0..255.
int luma(QRgb c)
{
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The images of an .ico file in file order.
QList<QImage> icoImages(const QString& path)
{
    QList<QImage> images;
    QImageReader reader(path);
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        images.append(reader.read());
    }
    return images;
}

} // namespace

class TestAssets final : public QObject {
    Q_OBJECT

private slots:
    void picturesAreCompiledIn_data();
    void picturesAreCompiledIn();
    void cloudPictureIsUncompressed24BitBmp();
    void cloudPictureIsDarkSkyWithLightClouds();
    void smallPicturesHaveSixteenColoursOnTransparentGround_data();
    void smallPicturesHaveSixteenColoursOnTransparentGround();
    void musicNoteIsDrawnInBlack_data();
    void musicNoteIsDrawnInBlack();
    void icoHoldsTheSameTwoImagesAsThePngs();
    void pencilHotspotIsThePoint_data();
    void pencilHotspotIsThePoint();
    void pencilCursorUsesTheLargePencil();
};

void TestAssets::picturesAreCompiledIn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("clouds 800x600") << QString(cloudPicturePath) << QSize(800, 600);
    QTest::newRow("music note 32") << QString(musicNoteIcon32Path) << QSize(32, 32);
    QTest::newRow("music note 16") << QString(musicNoteIcon16Path) << QSize(16, 16);
    QTest::newRow("music note ico, first image 32") << QString(musicNoteIcoPath) << QSize(32, 32);
    QTest::newRow("pencil 32") << QString(pencilCursor32Path) << QSize(32, 32);
    QTest::newRow("pencil 16") << QString(pencilCursor16Path) << QSize(16, 16);
}

void TestAssets::picturesAreCompiledIn()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QVERIFY2(path.startsWith(QLatin1String(":/orvalin/")), qPrintable(path));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestAssets::cloudPictureIsUncompressed24BitBmp()
{
    QFile file(cloudPicturePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data + at); };
    const auto s32 = [&](int at) { return qFromLittleEndian<qint32>(data + at); };

    constexpr int headers = 14 + 40;
    constexpr int rowBytes = 800 * 3; // already a multiple of 4
    QCOMPARE(bytes.size(), headers + rowBytes * 600);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(2), quint32(bytes.size())); // bfSize
    QCOMPARE(u32(10), quint32(headers));     // bfOffBits
    QCOMPARE(u32(14), quint32(40));          // BITMAPINFOHEADER
    QCOMPARE(s32(18), 800);                  // biWidth
    QCOMPARE(s32(22), 600);                  // biHeight, positive: bottom-up rows
    QCOMPARE(u16(26), quint16(1));           // biPlanes
    QCOMPARE(u16(28), quint16(24));          // biBitCount
    QCOMPARE(u32(30), quint32(0));           // biCompression: BI_RGB
    QCOMPARE(u32(46), quint32(0));           // biClrUsed: no colour table
}

void TestAssets::cloudPictureIsDarkSkyWithLightClouds()
{
    const QImage image = argb(QImage(cloudPicturePath));
    QVERIFY(!image.isNull());
    const qint64 pixels = qint64(image.width()) * image.height();
    qint64 sum = 0, sky = 0, light = 0, neighbourDifference = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int l = luma(line[x]);
            sum += l;
            sky += l <= 30 ? 1 : 0;
            light += l >= 150 ? 1 : 0;
            if (x > 0)
                neighbourDifference += std::abs(l - luma(line[x - 1]));
        }
    }
    const double mean = double(sum) / pixels;
    QVERIFY2(mean < 80, qPrintable(QStringLiteral("mean luma %1").arg(mean)));
    QVERIFY2(sky * 3 >= pixels, "less than a third of the picture is nearly black sky");
    QVERIFY2(light * 100 >= pixels, "less than 1% of the picture is light cloud");
    // Soft clouds change slowly from pixel to pixel; noise would differ by tens of levels.
    const double meanStep = double(neighbourDifference) / (pixels - image.height());
    QVERIFY2(meanStep < 6, qPrintable(QStringLiteral("mean step %1").arg(meanStep)));
}

void TestAssets::smallPicturesHaveSixteenColoursOnTransparentGround_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("music note 32") << QImage(musicNoteIcon32Path);
    QTest::newRow("music note 16") << QImage(musicNoteIcon16Path);
    const QList<QImage> ico = icoImages(musicNoteIcoPath);
    for (qsizetype i = 0; i < ico.size(); ++i)
        QTest::addRow("music note ico image %d", int(i)) << ico.at(i);
    QTest::newRow("pencil 32") << QImage(pencilCursor32Path);
    QTest::newRow("pencil 16") << QImage(pencilCursor16Path);
}

void TestAssets::smallPicturesHaveSixteenColoursOnTransparentGround()
{
    QFETCH(QImage, image);
    QVERIFY(!image.isNull());
    const QImage pixels = argb(image);
    QSet<QRgb> colours;
    int transparent = 0, opaque = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y);
            // Every transparent pixel is the same colour: the ground.
            colours.insert(qAlpha(c) == 0 ? 0 : c);
            transparent += qAlpha(c) == 0 ? 1 : 0;
            opaque += qAlpha(c) == 255 ? 1 : 0;
        }
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QCOMPARE(transparent + opaque, pixels.width() * pixels.height()); // no half-transparent edge
    QCOMPARE(qAlpha(pixels.pixel(0, 0)), 0);
    const int area = pixels.width() * pixels.height();
    QVERIFY2(transparent * 4 >= area, "the ground is less than a quarter of the picture");
    QVERIFY2(opaque * 10 >= area, "almost nothing is drawn");
}

void TestAssets::musicNoteIsDrawnInBlack_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("32") << QImage(musicNoteIcon32Path);
    QTest::newRow("16") << QImage(musicNoteIcon16Path);
}

void TestAssets::musicNoteIsDrawnInBlack()
{
    QFETCH(QImage, image);
    const QImage pixels = argb(image);
    int black = 0, opaque = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y);
            opaque += qAlpha(c) == 255 ? 1 : 0;
            black += c == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    QVERIFY(opaque > 0);
    QVERIFY2(black * 3 >= opaque, "notes and sharp should be most of what is drawn");
}

void TestAssets::icoHoldsTheSameTwoImagesAsThePngs()
{
    const QList<QImage> ico = icoImages(musicNoteIcoPath);
    QCOMPARE(ico.size(), 2);
    QCOMPARE(argb(ico.at(0)), argb(QImage(musicNoteIcon32Path)));
    QCOMPARE(argb(ico.at(1)), argb(QImage(musicNoteIcon16Path)));
}

void TestAssets::pencilHotspotIsThePoint_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("hotspot");
    QTest::newRow("32") << QString(pencilCursor32Path) << pencilHotspot32;
    QTest::newRow("16") << QString(pencilCursor16Path) << pencilHotspot16;
}

void TestAssets::pencilHotspotIsThePoint()
{
    QFETCH(QString, path);
    QFETCH(QPoint, hotspot);
    const QImage pixels = argb(QImage(path));
    QVERIFY(pixels.rect().contains(hotspot));
    QCOMPARE(qAlpha(pixels.pixel(hotspot)), 255);
    // The point lies at the lower left: no drawn pixel reaches further towards that corner.
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(pixels.pixel(x, y)) != 0 && y - x > hotspot.y() - hotspot.x()) {
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 lies beyond the point").arg(x).arg(y)));
            }
        }
    }
}

void TestAssets::pencilCursorUsesTheLargePencil()
{
    const QCursor cursor = pencilCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), pencilHotspot32);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
