// The list's pictures on screens of ratio 1 and 2 (this test runs at both, see CMakeLists.txt): at ratio 2
// the list draws the picture taken at 64 pixels where the catalogue has it, not the stored 32-pixel one blown
// up, and at ratio 1 it never reads the large ones at all.
#include "UiTestSupport.h"
#include "ui/main/ShortcutModel.h"

class TestPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    MainWindow& w() { return *f->window; }
    qreal ratio() const
    {
        return qEnvironmentVariableIsSet("KESTRUNE_EXPECTED_RATIO")
                   ? qEnvironmentVariable("KESTRUNE_EXPECTED_RATIO").toDouble()
                   : 1.0;
    }

    // A shortcut whose stored picture is red and whose large one green, so that the list shows which.
    int addColoured(const QString& name, bool withLarge)
    {
        Shortcut shortcut;
        shortcut.groupName = QStringLiteral("工具");
        shortcut.name = name;
        shortcut.path = f->env->makeProgram(QStringLiteral("bin/") + name);
        shortcut.icon = QImage(32, 32, QImage::Format_RGB32);
        shortcut.icon.fill(Qt::red);
        if (withLarge) {
            shortcut.largeIcon = QImage(64, 64, QImage::Format_RGB32);
            shortcut.largeIcon.fill(Qt::green);
        }
        f->catalogue().addShortcut(shortcut, Catalogue::Picture::AsGiven);
        return shortcut.index;
    }

private Q_SLOTS:
    void init()
    {
        QCOMPARE(qGuiApp->devicePixelRatio(), ratio());
        f = std::make_unique<MainWindowFixture>();
        f->catalogue().addGroup(QStringLiteral("工具"));
    }
    void cleanup() { f.reset(); }

    void listDrawsThePictureForTheScreensRatio()
    {
        addColoured(QStringLiteral("sharp"), true);
        addColoured(QStringLiteral("imported"), false); // no large picture yet: the stored one, scaled
        w().start();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        ShortcutListView* list = shortcutList(&w());
        QTRY_VERIFY(list->rowCount() == 2);
        const QImage drawn = list->viewport()->grab().toImage();
        QCOMPARE(drawn.devicePixelRatio(), ratio());
        for (int row = 0; row < 2; ++row) {
            const QPixmap picture =
                list->model()->data(list->model()->index(row, 0), Qt::DecorationRole).value<QPixmap>();
            const bool sharp = ratio() > 1 && row == 0;
            QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
            QCOMPARE(picture.size(), sharp ? QSize(64, 64) : QSize(32, 32));
            const QColor expected = sharp ? QColor(Qt::green) : QColor(Qt::red);
            QCOMPARE(picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2), expected);
            // What the view painted in the middle of the row's picture.
            const QRect cell = list->rowRect(row);
            const QPoint middle((cell.center().x()) * ratio(), (cell.top() + 2 + 16) * ratio());
            bool found = false;
            for (int dy = -8; dy <= 8 && !found; ++dy)
                found = drawn.pixelColor(middle + QPoint(0, dy * int(ratio()))) == expected;
            QVERIFY2(found,
                     qPrintable(QStringLiteral("row %1 is not drawn in %2").arg(row).arg(expected.name())));
        }
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestPictures)
#include "tst_ui_pictures.moc"
