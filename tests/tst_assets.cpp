/*
 * Tests the built-in pictures: the music note icon at 32 and 16 pixels and as an .ico, the pencil
 * cursor and its hotspot, and the 800x600 cloud picture. Each test reaches the pictures through
 * the paths and accessors of pictures.h. The tests check sizes, formats, chosen pixel colours, the
 * palette and transparency, and that the built-in pixels equal the files. Most comparisons first
 * convert both images to ARGB32.
 */
#include "pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace orvalin;

namespace {

// Rec. 601 luma, 0..255.
int luma(QRgb c)
{
    // The weights add up to 1000, so white gives 255 and pure red gives 299 * 255 / 1000 = 76,
    // rounded down.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

QImage argb(const QImage& image)
{
    // QImage equality also compares formats, so images that were stored differently are brought to
    // one format before their pixels are compared or read.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The images of an .ico file in file order.
QList<QImage> icoImages(const QString& path)
{
    QList<QImage> images;
    QImageReader reader(path);
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Stops at the first image the reader cannot reach and returns the ones read so far.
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
    void cloudPictureIsReadyToDraw();
    void cloudPicturePixels_data();
    void cloudPicturePixels();
    void cloudPictureIsTheBmpRowForRow();
    void cloudPictureIsDarkSkyWithLightClouds();
    void smallPicturesHaveSixteenColoursOnTransparentGround_data();
    void smallPicturesHaveSixteenColoursOnTransparentGround();
    void musicNoteIsDrawnInBlack_data();
    void musicNoteIsDrawnInBlack();
    void icoHoldsTheSameTwoImagesAsThePngs();
    void pencilHotspotIsThePoint_data();
    void pencilHotspotIsThePoint();
    void pencilCursorUsesTheLargePencil();
    void builtInPixelsAreThePictures_data();
    void builtInPixelsAreThePictures();
    void musicNoteIconHasBothSizes();
};

void TestAssets::picturesAreCompiledIn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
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
    // Resource paths under ":/orvalin/" mean the pictures come from the compiled-in resources, not
    // from the file system.
    QVERIFY2(path.startsWith(QLatin1String(":/orvalin/")), qPrintable(path));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestAssets::cloudPictureIsReadyToDraw()
{
    const QImage image = cloudPicture();
    QCOMPARE(image.size(), QSize(800, 600));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // 800 pixels at 4 bytes each gives 3200 bytes, so the rows carry no padding.
    QCOMPARE(image.bytesPerLine(), 800 * 4);
    // The same built-in pixels every time, neither decoded nor copied; a pixmap shares them.
    const uchar* pixels = image.constBits();
    QCOMPARE(cloudPicture().constBits(), pixels);
    // A pixmap made from the image and turned back is expected to keep the same buffer.
    QCOMPARE(QPixmap::fromImage(image).toImage().constBits(), pixels);
    // The pixel data must start on a 16-byte boundary.
    QCOMPARE(quintptr(pixels) % 16, quintptr(0));
}

void TestAssets::cloudPicturePixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    // Read from clouds.bmp by hand: blue above red in the grey, the sky nearly black.
    QTest::newRow("top left, grey cloud") << QPoint(0, 0) << QRgb(0xff77787f);
    QTest::newRow("top right, sky") << QPoint(799, 0) << QRgb(0xff0e0e11);
    QTest::newRow("bottom left") << QPoint(0, 599) << QRgb(0xff29292d);
    QTest::newRow("bottom right, sky") << QPoint(799, 599) << QRgb(0xff0e0e11);
    QTest::newRow("middle") << QPoint(400, 300) << QRgb(0xff151518);
    QTest::newRow("lightest cloud") << QPoint(258, 336) << QRgb(0xffcfd1dc);
}

void TestAssets::cloudPicturePixels()
{
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    // QRgb is 0xAARRGGBB, so 0xff77787f is opaque with red 0x77, green 0x78 and blue 0x7f.
    QCOMPARE(cloudPicture().pixel(at), colour);
}

void TestAssets::cloudPictureIsTheBmpRowForRow()
{
    // Qt's own BMP reader against the pixels made at build time: catches swapped channels,
    // rows in the wrong order and a shifted start in every pixel, not only the ones above.
    const QImage bmp(QStringLiteral(ORVALIN_CLOUDS_BMP));
    QVERIFY(!bmp.isNull());
    // The file is converted to RGB32, the format cloudPicture is checked to have, so only the
    // pixels can differ.
    QCOMPARE(bmp.convertToFormat(QImage::Format_RGB32), cloudPicture());
}

void TestAssets::cloudPictureIsDarkSkyWithLightClouds()
{
    const QImage image = argb(cloudPicture());
    QVERIFY(!image.isNull());
    // 800 * 600 = 480000 pixels. The counts are qint64 so that sums of luma over all of them
    // cannot overflow.
    const qint64 pixels = qint64(image.width()) * image.height();
    qint64 sum = 0, sky = 0, light = 0, neighbourDifference = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int l = luma(line[x]);
            sum += l;
            // Luma up to 30 counts as sky and luma from 150 as light cloud. The checks below need
            // at least 160000 sky pixels and at least 4800 light pixels.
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
    // The top-left corner must be ground.
    QCOMPARE(qAlpha(pixels.pixel(0, 0)), 0);
    const int area = pixels.width() * pixels.height();
    // For a 32x32 picture, at least 256 pixels must be transparent and at least 103 opaque.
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
            // Only exact opaque black, qRgb(0, 0, 0), counts. A near-black pixel does not.
            black += c == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    QVERIFY(opaque > 0);
    QVERIFY2(black * 3 >= opaque, "notes and sharp should be most of what is drawn");
}

void TestAssets::icoHoldsTheSameTwoImagesAsThePngs()
{
    const QList<QImage> ico = icoImages(musicNoteIcoPath);
    // The 32-pixel image must come first in the file and the 16-pixel image second.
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
    // The hotspot must land on a drawn pixel, not on the ground.
    QCOMPARE(qAlpha(pixels.pixel(hotspot)), 255);
    // The point lies at the lower left: no drawn pixel reaches further towards that corner.
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // y - x grows towards the lower left. For a hotspot at (1, 30) the limit is 29, so a
            // drawn pixel at (0, 30), giving 30, fails.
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
    // BitmapCursor means the cursor was built from a pixmap, not from a shape the system supplies.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), pencilHotspot32);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
}

void TestAssets::builtInPixelsAreThePictures_data()
{
    QTest::addColumn<QImage>("builtIn");
    QTest::addColumn<QString>("path");
    QTest::newRow("music note 32")
        << musicNoteIcon().pixmap(QSize(32, 32)).toImage() << QString(musicNoteIcon32Path);
    QTest::newRow("music note 16")
        << musicNoteIcon().pixmap(QSize(16, 16)).toImage() << QString(musicNoteIcon16Path);
    QTest::newRow("pencil cursor")
        << pencilCursor().pixmap().toImage() << QString(pencilCursor32Path);
}

void TestAssets::builtInPixelsAreThePictures()
{
    QFETCH(QImage, builtIn);
    QFETCH(QString, path);
    QCOMPARE(argb(builtIn), argb(QImage(path)));
}

void TestAssets::musicNoteIconHasBothSizes()
{
    const QList<QSize> sizes = musicNoteIcon().availableSizes();
    // Exactly two sizes: a third or a missing one fails the test.
    QCOMPARE(sizes.size(), 2);
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
}

// QTEST_MAIN creates the application object that QPixmap, QIcon and QCursor need before any slot
// runs.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
