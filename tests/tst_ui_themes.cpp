// The window in the desktop's colours, light or dark: the list and the hint that stands in its place are
// drawn in the palette's colours, and every picture of the toolbars stands out from the toolbar's background
// (a contrast of at least 3:1, the least a control's picture needs to be seen), whether it is the icon
// theme's or Kestrune's own drawing.
#include "UiTestSupport.h"
#include "ui/art/Artwork.h"

#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well a picture stands out: the contrast against the background that at least a quarter of its solid
// pixels reach, laid over it. An outline or a fill may carry the shape; a few stray pixels may not.
double pictureContrast(const QImage& picture, const QColor& background)
{
    QImage laid(picture.size(), QImage::Format_ARGB32_Premultiplied);
    laid.fill(background);
    {
        QPainter painter(&laid);
        painter.drawImage(0, 0, picture);
    }
    const QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<double> contrasts;
    for (int y = 0; y < laid.height(); ++y) {
        for (int x = 0; x < laid.width(); ++x) {
            if (alpha.pixelColor(x, y).alpha() >= 128)
                contrasts.push_back(contrast(laid.pixelColor(x, y), background));
        }
    }
    if (contrasts.empty())
        return 1.0;
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    return contrasts[contrasts.size() / 4];
}

// A dark palette as dark desktop themes give it: light text on dark grey, a darker field behind lists.
QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

QPalette paletteNamed(const QString& name)
{
    return name == QLatin1String("dark") ? darkPalette() : QApplication::style()->standardPalette();
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }

private Q_SLOTS:
    void cleanup()
    {
        f.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
        useTestIconTheme();
    }

    void everyToolbarPictureStandsOut_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("actionName");
        // The actions are those of the toolbars as the window lays them out; each with the icon theme that
        // tests use (GNOME's Adwaita) and with none, where Kestrune's own pictures show.
        MainWindowFixture fixture;
        QStringList names;
        for (const char* bar : {"mainToolBar", "listToolBar"}) {
            for (QAction* a : child<QToolBar>(fixture.window.get(), bar)->actions()) {
                if (!a->isSeparator() && !a->icon().isNull() && !a->objectName().isEmpty())
                    names << a->objectName();
            }
        }
        QVERIFY(names.size() >= 10);
        // Windows has no icon themes: its toolbars show Kestrune's own pictures.
#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
        const QList<const char*> themes{"Adwaita", "none"};
#else
        const QList<const char*> themes{"none"};
#endif
        for (const char* palette : {"light", "dark"}) {
            for (const char* theme : themes) {
                for (const QString& name : std::as_const(names))
                    QTest::addRow("%s, %s, %s", palette, theme, qPrintable(name)) << palette << theme << name;
            }
        }
    }
    void everyToolbarPictureStandsOut()
    {
        QFETCH(QString, palette);
        QFETCH(QString, theme);
        QFETCH(QString, actionName);
        QApplication::setPalette(paletteNamed(palette));
        QIcon::setThemeName(theme == QLatin1String("none") ? QStringLiteral("KestruneNoTheme") : theme);
        const QString fallback = QIcon::fallbackThemeName();
        QIcon::setFallbackThemeName(QIcon::themeName());
        f = std::make_unique<MainWindowFixture>();
        QIcon::setFallbackThemeName(fallback);
        auto* bar = child<QToolBar>(&w(), "mainToolBar");
        const QColor background = bar->palette().color(bar->backgroundRole());
        QAction* shown = action(&w(), actionName.toLatin1().constData());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
            const QImage picture = shown->icon().pixmap(QSize(16, 16), 1.0, mode).toImage();
            const double reached = pictureContrast(picture, background);
            QVERIFY2(reached >= 3.0, qPrintable(QStringLiteral("%1 reaches %2:1 on %3")
                                                    .arg(shown->text())
                                                    .arg(reached, 0, 'f', 2)
                                                    .arg(background.name())));
        }
    }

    // Kestrune's own pictures, the toolbars' overflow chevrons among them, hold on both palettes whatever
    // the icon theme.
    void drawnPicturesStandOut_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("picture"); // a toolbar picture, or -1 and -2 for the two chevrons
        for (const QString& palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
            for (int picture = -2; picture < Artwork::ToolbarPictureCount; ++picture)
                QTest::addRow("%s, picture %d", qPrintable(palette), picture) << palette << picture;
        }
    }
    void drawnPicturesStandOut()
    {
        QFETCH(QString, palette);
        QFETCH(int, picture);
        QApplication::setPalette(paletteNamed(palette));
        const QIcon icon = picture >= 0
                               ? Artwork::toolbarIcon(picture)
                               : Artwork::toolbarExtensionIcon(picture == -1 ? Qt::Horizontal : Qt::Vertical);
        const QColor background = QApplication::palette().color(QPalette::Window);
        for (const int size : {16, 32}) {
            const double reached = pictureContrast(icon.pixmap(QSize(size, size), 1.0).toImage(), background);
            QVERIFY2(reached >= 3.0, qPrintable(QStringLiteral("%1:1 at %2 pixels on %3")
                                                    .arg(reached, 0, 'f', 2)
                                                    .arg(size)
                                                    .arg(background.name())));
        }
    }

    void listAndHintTakeThePalettesColours_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<bool>("withShortcuts");
        QTest::newRow("light, a group") << "light" << true;
        QTest::newRow("dark, a group") << "dark" << true;
        QTest::newRow("light, no group: the hint") << "light" << false;
        QTest::newRow("dark, no group: the hint") << "dark" << false;
    }
    void listAndHintTakeThePalettesColours()
    {
        QFETCH(QString, palette);
        QFETCH(bool, withShortcuts);
        const QPalette colours = paletteNamed(palette);
        QApplication::setPalette(colours);
        f = std::make_unique<MainWindowFixture>();
        if (withShortcuts) {
            f->catalogue().addGroup(QStringLiteral("工具"));
            storeShortcut({QStringLiteral("工具"), QStringLiteral("记事本"),
                           f->env->makeProgram(QStringLiteral("bin/notes")), false, false, QString()});
        }
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QWidget* area = withShortcuts ? static_cast<QWidget*>(shortcutList(&w())->viewport())
                                      : child<QWidget>(&w(), "emptyHint");
        QVERIFY(area->isVisible());
        // For a person to look at: the whole window in these colours.
        if (const QString folder = qEnvironmentVariable("KESTRUNE_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(w().grab().save(
                QStringLiteral("%1/window-%2-%3.png")
                    .arg(folder, palette, withShortcuts ? QStringLiteral("list") : QStringLiteral("hint"))));
        const QImage drawn = area->grab().toImage();
        const QColor base = colours.color(QPalette::Base);
        QCOMPARE(drawn.pixelColor(drawn.width() - 3, drawn.height() - 3).name(), base.name());
        // The text: the pixel that stands out most from the background is the palette's text colour.
        QRect textArea = drawn.rect();
        if (withShortcuts) {
            const QRect cell = shortcutList(&w())->rowRect(0);
            textArea = QRect(cell.left(), cell.top() + 32 + 6, cell.width(), cell.height() - 32 - 6);
        } else {
            textArea = child<QWidget>(&w(), "emptyHintText")->geometry();
        }
        QColor strongest = base;
        for (int y = textArea.top(); y <= textArea.bottom(); ++y) {
            for (int x = textArea.left(); x <= textArea.right(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (contrast(pixel, base) > contrast(strongest, base))
                    strongest = pixel;
            }
        }
        const QColor text = colours.color(QPalette::Text);
        QVERIFY2(
            contrast(strongest, text) < 1.3,
            qPrintable(
                QStringLiteral("text drawn in %1, the palette's is %2").arg(strongest.name(), text.name())));
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestThemes)
#include "tst_ui_themes.moc"
