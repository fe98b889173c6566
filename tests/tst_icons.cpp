// Pictures whatever the screen's device pixel ratio: this program runs once as it is and once with
// QT_SCALE_FACTOR=2, against an icon theme of its own whose one icon has four coloured quadrants, so that a
// magnified corner cannot pass for the whole icon.
#include "TestSupport.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The four colours each differ from the others by far more than 40 in at least one channel, so
// near() cannot mistake one quadrant for another. For example, top left and bottom right differ by
// 170 in green.
const QColor kTopLeft(220, 30, 30);
const QColor kTopRight(30, 180, 30);
const QColor kBottomLeft(30, 30, 220);
const QColor kBottomRight(240, 200, 20);

// The image is split at size/2, and for an odd size the right and bottom parts take the extra
// pixel: size 33 gives 16 pixels on the left and 17 on the right. The four fills cover every
// pixel, so no unfilled area is left.
QImage quadrants(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int half = size / 2;
    painter.fillRect(0, 0, half, half, kTopLeft);
    painter.fillRect(half, 0, size - half, half, kTopRight);
    painter.fillRect(0, half, half, size - half, kBottomLeft);
    painter.fillRect(half, half, size - half, size - half, kBottomRight);
    return image;
}

// The per-channel tolerance of under 40 absorbs blending from scaling. Alpha must be above 200, so
// a transparent or half-transparent pixel fails, whatever its colour.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 &&
           qAbs(a.blue() - b.blue()) < 40 && a.alpha() > 200;
}

} // namespace

// initTestCase builds the theme folder and the picture file that the later tests read through
// m_themes and m_pictureFile. It must therefore run before them.
class TestIcons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_themes;
    // This is the absolute path of a 64-pixel quadrant picture kept outside the theme. It is used
    // as an Icon= value that names a file instead of a theme icon.
    QString m_pictureFile;

private Q_SLOTS:
    void initTestCase()
    {
        // The theme declares only two Fixed directories, 32 and 64. Requests at 16 and 48 have no
        // exact match, so the lookup must scale a stored icon and still return all four quadrants.
        const QString theme = m_themes.path() + QStringLiteral("/kestrune-test");
        QDir().mkpath(theme + QStringLiteral("/32x32/apps"));
        QDir().mkpath(theme + QStringLiteral("/64x64/apps"));
        QFile index(theme + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Kestrune test\nDirectories=32x32/apps,64x64/apps\n\n"
                    "[32x32/apps]\nSize=32\nType=Fixed\n\n[64x64/apps]\nSize=64\nType=Fixed\n");
        index.close();
        QVERIFY(quadrants(32).save(theme + QStringLiteral("/32x32/apps/kestrune-quadrants.png")));
        QVERIFY(quadrants(64).save(theme + QStringLiteral("/64x64/apps/kestrune-quadrants.png")));
        m_pictureFile = m_themes.path() + QStringLiteral("/quadrants.png");
        QVERIFY(quadrants(64).save(m_pictureFile));
        // These calls change QIcon's theme lookup for the whole process, so every later test case
        // resolves icon names against this theme.
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(QStringLiteral("kestrune-test"));
    }

    void screenHasTheRatioAskedFor()
    {
        const qreal expected = qEnvironmentVariableIsSet("KESTRUNE_EXPECTED_RATIO")
                                   ? qEnvironmentVariable("KESTRUNE_EXPECTED_RATIO").toDouble()
                                   : 1.0;
        QCOMPARE(qGuiApp->devicePixelRatio(), expected);
    }

    void wholeIconAtTheSizeAskedFor_data()
    {
        QTest::addColumn<QString>("icon"); // what the entry's Icon= names
        QTest::addColumn<int>("size");
        QTest::newRow("theme icon, 32") << "kestrune-quadrants" << 32;
        QTest::newRow("theme icon, 48") << "kestrune-quadrants" << 48;
        QTest::newRow("theme icon, 16") << "kestrune-quadrants" << 16;
        QTest::newRow("picture file, 32") << "file" << 32;
    }
    void wholeIconAtTheSizeAskedFor()
    {
        QFETCH(QString, icon);
        QFETCH(int, size);
        TestEnvironment env;
        // The row value "file" is replaced by the picture file's absolute path. Any other value
        // goes into Icon= unchanged, as a theme icon name.
        const QString name = icon == QLatin1String("file") ? m_pictureFile : icon;
        const QString entry = env.makeFile(
            QStringLiteral("q.desktop"), "[Desktop Entry]\nType=Application\nName=Q\nExec=/bin/true\nIcon=" +
                                             QFile::encodeName(name) + '\n');
        const QImage image = Platform::targetIcon(entry, false, size);
        QCOMPARE(image.size(), QSize(size, size));
        // The result must be in device pixels at ratio 1. A 2x image of the same logical size
        // would fail both this check and the size check above.
        QCOMPARE(image.devicePixelRatio(), 1.0);
        // The samples fall at the centres of the quadrants: for size 16, quarter is 4 and the
        // points lie at 4 and 12. That is four pixels from every boundary, out of reach of edge
        // blending.
        const int quarter = size / 4;
        QVERIFY2(near(image.pixelColor(quarter, quarter), kTopLeft), "top left");
        QVERIFY2(near(image.pixelColor(size - quarter, quarter), kTopRight), "top right");
        QVERIFY2(near(image.pixelColor(quarter, size - quarter), kBottomLeft), "bottom left");
        QVERIFY2(near(image.pixelColor(size - quarter, size - quarter), kBottomRight), "bottom right");
    }

    // This theme has no generic program icon either: a drawn one stands in, never an empty square.
    void entryWithoutAnyIconGetsADrawnProgram()
    {
        TestEnvironment env;
        const QString entry = env.makeFile(QStringLiteral("n.desktop"),
                                           "[Desktop Entry]\nType=Application\nName=N\nExec=/bin/true\n"
                                           "Icon=kestrune-no-such\n");
        const QImage image = Platform::targetIcon(entry, false, 32);
        QCOMPARE(image.size(), QSize(32, 32));
        // This counts visible pixels with at least one channel below 200, that is, pixels that are
        // not near-white. Requiring over 100 of the 1024 rules out an empty or blank white square.
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = image.pixelColor(x, y);
                drawn += c.alpha() > 0 && (c.red() < 200 || c.green() < 200 || c.blue() < 200) ? 1 : 0;
            }
        QVERIFY2(drawn > 100, qPrintable(QString::number(drawn)));
    }
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestIcons)
#include "tst_icons.moc"
