// The dialogs whose content can grow: the user can make them larger, they open again at the size they were
// left at (on the screen), and the favourites show every row they hold.
#include "UiTestSupport.h"
#include "store/DeadShortcuts.h"
#include "ui/dialogs/AppMenuImportDialog.h"
#include "ui/dialogs/AutorunDialog.h"
#include "ui/dialogs/BatchCreateDialog.h"
#include "ui/dialogs/DeadShortcutsDialog.h"
#include "ui/dialogs/FavouritesWindow.h"
#include "ui/dialogs/FolderReviewDialog.h"
#include "ui/dialogs/ShortcutEditor.h"

#include <QListWidget>
#include <QScreen>

namespace {

// Builds a new dialog for the given key, each over the shared test catalogue or settings. The
// list-based dialogs get a one-item list so they open with a row to show. A key with no branch
// here stops the run through qFatal, so every data row must name one of these keys.
std::unique_ptr<QDialog> makeDialog(const QString& which)
{
    Catalogue& catalogue = testCatalogue();
    Settings& settings = testSettings();
    if (which == QLatin1String("shortcutEditor"))
        return std::make_unique<ShortcutEditor>(catalogue);
    if (which == QLatin1String("batchCreateDialog"))
        return std::make_unique<BatchCreateDialog>(catalogue);
    if (which == QLatin1String("autorunDialog"))
        return std::make_unique<AutorunDialog>(catalogue);
    if (which == QLatin1String("favouritesWindow"))
        return std::make_unique<FavouritesWindow>(catalogue);
    if (which == QLatin1String("deadShortcutsDialog")) {
        // One entry whose path points nowhere, so the dialog has a dead shortcut to list.
        DeadShortcut dead{Shortcut(), DeadReason::Gone};
        dead.shortcut.name = QStringLiteral("gone");
        dead.shortcut.path = QStringLiteral("/no/such/file");
        return std::make_unique<DeadShortcutsDialog>(std::vector<DeadShortcut>{dead}, settings);
    }
    if (which == QLatin1String("appMenuImportDialog")) {
        Platform::MenuApplication application;
        application.entryFile = QStringLiteral("/usr/share/applications/x.desktop");
        application.name = QStringLiteral("X");
        return std::make_unique<AppMenuImportDialog>(QList<Platform::MenuApplication>{application},
                                                     QSet<QString>(), settings);
    }
    if (which == QLatin1String("folderReviewDialog")) {
        Shortcut shortcut;
        shortcut.name = QStringLiteral("sh");
        shortcut.path = QStringLiteral("/bin/sh");
        return std::make_unique<FolderReviewDialog>(std::vector<Shortcut>{shortcut}, settings);
    }
    qFatal("no dialog %s", qPrintable(which));
}

} // namespace

class TestDialogSizes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row names double as the keys given to makeDialog. The folder-review key is also the one
    // aKeptSizeFitsTheScreen passes to setWindowGeometry.
    void grownDialogsOpenAtTheirNewSize_data()
    {
        QTest::addColumn<QString>("which");
        for (const char* name :
             {"shortcutEditor", "batchCreateDialog", "deadShortcutsDialog", "autorunDialog",
              "favouritesWindow", "appMenuImportDialog", "folderReviewDialog"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Three dialogs of the same kind are built in turn. The first is grown and closed with Escape.
    // The second must open at that size, then is shrunk and rejected. The third, never shown, must
    // open at the smaller size.
    void grownDialogsOpenAtTheirNewSize()
    {
        QFETCH(QString, which);
        TestCatalogue c;
        // One group exists before any dialog is built.
        testCatalogue().addGroup(QStringLiteral("g"));
        QSize grown;
        {
            const std::unique_ptr<QDialog> dialog = makeDialog(which);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QSize first = dialog->size();
            // The window manager picks the first size, so the target is relative to it: for
            // example 400x300 becomes 520x390.
            grown = first + QSize(120, 90);
            dialog->resize(grown);
            // QTRY_COMPARE waits because the resize reaches the window asynchronously. A dialog
            // held at a fixed size would never match.
            QTRY_COMPARE(dialog->size(), grown); // not a fixed size
            // Closing by key, not by a direct call, so the size must be kept on the path a user
            // takes.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        }
        {
            const std::unique_ptr<QDialog> dialog = makeDialog(which);
            // Compared before show(), so the kept size is applied while the dialog is being built.
            QCOMPARE(dialog->size(), grown);
            // Made smaller again, it keeps that too.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            // For example 520x390 becomes 460x350, which checks that shrinking is kept as well as
            // growing.
            dialog->resize(grown - QSize(60, 40));
            QTRY_COMPARE(dialog->size(), grown - QSize(60, 40));
            // reject() closes it without a key event; the size must be kept on this path too.
            dialog->reject();
        }
        // The temporary dialog is never shown and is destroyed at the end of the statement.
        QCOMPARE(makeDialog(which)->size(), grown - QSize(60, 40));
    }

    // A size kept on a larger screen, or a damaged one, does not open the dialog past this screen's edges.
    void aKeptSizeFitsTheScreen()
    {
        TestCatalogue c;
        // availableGeometry leaves out panels and docks, so the bound is the usable area.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // The stored geometry is three times the usable area in each direction.
        testSettings().setWindowGeometry(QStringLiteral("folderReviewDialog"),
                                         QRect(0, 0, screen.width() * 3, screen.height() * 3));
        const std::unique_ptr<QDialog> dialog = makeDialog(QStringLiteral("folderReviewDialog"));
        QVERIFY2(dialog->width() <= screen.width() && dialog->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
    }

    // Ten favourites fill three rows at the window's starting width; none is cut off, however small the
    // window was left.
    void favouritesShowEveryRow_data()
    {
        // An invalid QSize leaves nothing stored, so the window opens as on first use.
        QTest::addColumn<QSize>("kept"); // empty: never kept
        QTest::newRow("first time") << QSize();
        // Too short for three rows. The row expects the height to grow while the width of 400 is
        // kept.
        QTest::newRow("left small") << QSize(400, 90);
    }
    void favouritesShowEveryRow()
    {
        QFETCH(QSize, kept);
        TestCatalogue c;
        const QString target = c.env.makeFile(QStringLiteral("apps/tool"));
        for (int i = 0; i < 10; ++i) {
            // Ten shortcuts in group g, all aimed at the same real file. incRunCount gives each a
            // run so the favourites window lists it; the count of 10 is checked below.
            const int index = storeShortcut(
                {QStringLiteral("g"), QStringLiteral("常用程序 %1").arg(i), target, false, false, {}});
            testCatalogue().incRunCount(index);
        }
        if (kept.isValid())
            testSettings().setWindowGeometry(QStringLiteral("favouritesWindow"), QRect(QPoint(), kept));
        FavouritesWindow window(testCatalogue());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = child<QListWidget>(&window, "shortcutList");
        QCOMPARE(list->count(), 10);
        // Waits until layout has placed the last item, since its rect is invalid before that.
        QTRY_VERIFY(list->visualItemRect(list->item(9)).isValid());
        QSet<int> rows;
        for (int i = 0; i < list->count(); ++i) {
            const QRect shown = list->visualItemRect(list->item(i));
            // Every item must lie wholly inside the viewport; a partly scrolled or clipped one
            // fails here.
            QVERIFY2(list->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("item %1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(i)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(list->viewport()->width())
                                    .arg(list->viewport()->height())));
            // Items on one row share a top, so the number of distinct tops is the number of rows.
            rows.insert(shown.top());
        }
        // Checked in both data rows, so the width on first opening is also 400.
        QCOMPARE(window.width(), 400);
        QCOMPARE(rows.size(), 3);
    }
};

KESTRUNE_TEST_MAIN(QApplication, TestDialogSizes)
#include "tst_ui_dialogsizes.moc"
