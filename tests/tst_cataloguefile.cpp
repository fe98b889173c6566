// The catalogue in a file: export, import, the merge rule, what a hostile file gets, and the schema.
#include "TestSupport.h"
#include "base/Exception.h"
#include "store/CatalogueFile.h"
#include "store/RawSql.h"

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
#include "helpers/Mounts.h"
#endif

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTest>

namespace {

// One shortcut as the file sees it: everything but its index.
QString describe(const Shortcut& s)
{
    // The index is left out because an import hands out fresh indexes, so two catalogues with the
    // same content still compare equal. The numbers become text so that each record compares as
    // one string, and later tests split it on the bar to pick out the group and the name.
    return QStringList{s.groupName,
                       s.name,
                       s.path,
                       s.parameters,
                       QString::number(s.isDir),
                       QString::number(s.showCmd),
                       QString::number(s.autoRun),
                       QString::number(s.runCount)}
        .join(QLatin1Char('|'));
}

// The groups in order, each with its shortcuts in order, and the pictures beside them.
struct Contents
{
    // Group names in the order loadGroupNames returns them.
    QStringList groups;
    // One describe() line per shortcut, taken group by group in the order of groups, so only
    // shortcuts whose group is listed appear here.
    QStringList shortcuts;
    // Runs alongside shortcuts: the i-th picture belongs to the i-th line, and a null image stands
    // for a shortcut without a picture.
    QList<QImage> pictures;
};

Contents contentsOf(Catalogue& catalogue)
{
    Contents contents;
    contents.groups = catalogue.loadGroupNames();
    // Groups are walked in stored order, and within each group the shortcuts in the order
    // loadShortcuts returns them, so two Contents compare equal only when both the order and the
    // fields match.
    for (const QString& group : std::as_const(contents.groups)) {
        const ShortcutList list = catalogue.loadShortcuts(group);
        for (const auto& s : list) {
            contents.shortcuts << describe(*s);
            contents.pictures << s->icon;
        }
    }
    return contents;
}

// Neighbouring pixels differ: red grows with x, green with y, and blue is x*y mod 256 (at x=31 red
// is 248, still within 0 to 255). Any resampling or lossy step on the way through a file therefore
// shows up as a mismatch.
QImage colourfulPicture()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 8, (x * y) % 256));
    return image;
}

// Stores the record with its own picture; returns the index it was given.
int addAsGiven(Catalogue& catalogue, Shortcut shortcut)
{
    // AsGiven keeps shortcut.icon as it is, a null one included, instead of letting the catalogue
    // supply a picture. The index is read back from the local copy after the call.
    catalogue.addShortcut(shortcut, Catalogue::Picture::AsGiven);
    return shortcut.index;
}

// Only group, name and path are set. Every other field keeps Shortcut's defaults, so a test states
// just what it needs.
Shortcut make(const QString& group, const QString& name, const QString& path)
{
    Shortcut s;
    s.groupName = group;
    s.name = name;
    s.path = path;
    return s;
}

// A catalogue with every kind of field worth carrying: odd texts, a removable-drive path, a folder, a
// window mode, autorun, run counts, a drawn picture, a captured one and none; a gap in the indexes and an
// empty group.
void fillVaried(Catalogue& catalogue, const TestEnvironment& env)
{
    catalogue.addGroup(QStringLiteral("办公"));
    // A group with no shortcuts, so the export must carry empty groups as well.
    catalogue.addGroup(QStringLiteral("空的"));
    // A quote and a backslash in a group name exercise the JSON escaping of names.
    catalogue.addGroup(QStringLiteral("引号\"与\\反斜杠"));
    // Quote, tab, newline and an emoji, which is a surrogate pair in UTF-16, all inside one name.
    Shortcut a = make(QStringLiteral("办公"), QStringLiteral("文档 \"草稿\"\t制表\n换行 😀"),
                      env.makeFile(QStringLiteral("docs/草稿.txt")));
    a.parameters = QStringLiteral("--flag \"带空格 的\" \\path");
    a.icon = colourfulPicture();
    // The upper end of the 0 to 32767 range the reader accepts for runCount, so the largest
    // allowed value must survive the trip.
    a.runCount = 32767;
    a.showCmd = 3;
    addAsGiven(catalogue, a);
    Shortcut gap = make(QStringLiteral("办公"), QStringLiteral("deleted"), QStringLiteral("/x"));
    // Added and then deleted at once, so the indexes of the shortcuts that follow leave a gap; the
    // export must not rely on consecutive indexes.
    catalogue.deleteShortcut(addAsGiven(catalogue, gap));
    Shortcut b =
        make(QStringLiteral("办公"), QStringLiteral("U盘上的"), QStringLiteral("%removedrive%/tools/t.exe"));
    b.autoRun = true;
    b.runCount = 2;
    addAsGiven(catalogue, b); // no picture
    Shortcut c = make(QStringLiteral("引号\"与\\反斜杠"), QStringLiteral("家"), env.root());
    c.isDir = true;
    // Without AsGiven the catalogue fills in the picture itself, so the round trip also covers a
    // picture the test did not draw.
    catalogue.addShortcut(c); // a captured picture
    // U+007F and U+0001 are control characters that the import accepts, unlike U+0000, which a
    // hostile row below refuses.
    Shortcut d = make(QStringLiteral("引号\"与\\反斜杠"), QString(QChar(0x7f)) + QStringLiteral("控制\x01"),
                      QStringLiteral("/bin/sh"));
    d.icon = whiteSquare();
    addAsGiven(catalogue, d);
}

// Empty when the reader accepts the bytes, otherwise the text errorOf caught; the parsed document
// is discarded.
QString refusalOf(const QByteArray& bytes)
{
    return errorOf([&] { readCatalogueDocument(bytes); });
}

QByteArray document(const QByteArray& groups)
{
    // Wraps a groups array in the version 1 envelope, so each hostile row changes only the part it
    // is about.
    return "{\"format\": \"kestrune-catalogue\", \"version\": 1, \"groups\": " + groups + "}";
}

QByteArray oneShortcut(const QByteArray& fields)
{
    // A single group "G" holding a single shortcut with the given fields, so errors name the 1st
    // group “G” and its 1st shortcut.
    return document("[{\"name\": \"G\", \"shortcuts\": [{" + fields + "}]}]");
}

QByteArray pngBase64(const QImage& image)
{
    // PNG bytes in base64, the form the picture field takes in a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

} // namespace

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripIntoAnEmptyCatalogueIsIdentical()
    {
        TestEnvironment env;
        QByteArray bytes;
        Contents original;
        {
            // The block closes the source catalogue before the second environment opens its own;
            // only the exported bytes and the recorded contents cross over.
            CatalogueFixture source(env.stateDir());
            fillVaried(source.catalogue(), env);
            original = contentsOf(source.catalogue());
            bytes = exportedCatalogue(source.catalogue());
        }
        // Format comes first and version second, pretty-printed with a two-space indent.
        QVERIFY(bytes.startsWith("{\n  \"format\": \"kestrune-catalogue\",\n  \"version\": 1,"));
        // Three groups, the empty one among them, and four shortcuts, because the deleted one is
        // gone.
        QCOMPARE(original.groups.size(), 3);
        QCOMPARE(original.shortcuts.size(), 4);

        TestEnvironment other;
        CatalogueFixture target(other.stateDir());
        // The target is empty, so every group and every shortcut is new and nothing can be
        // skipped.
        const ImportReport report = importCatalogueDocument(target.catalogue(), readCatalogueDocument(bytes));
        QCOMPARE(report.added, 4);
        QCOMPARE(report.groupsAdded, 3);
        QCOMPARE(report.skipped, 0);
        const Contents copy = contentsOf(target.catalogue());
        QCOMPARE(copy.groups, original.groups);
        QCOMPARE(copy.shortcuts, original.shortcuts);
        QCOMPARE(copy.pictures.size(), original.pictures.size());
        // Nullness must match, so a shortcut without a picture does not gain one. Drawn pictures
        // are compared in RGB32 because the stored format may differ from the drawn one.
        for (int i = 0; i < copy.pictures.size(); ++i) {
            QCOMPARE(copy.pictures[i].isNull(), original.pictures[i].isNull());
            if (!copy.pictures[i].isNull())
                QCOMPARE(copy.pictures[i].convertToFormat(QImage::Format_RGB32),
                         original.pictures[i].convertToFormat(QImage::Format_RGB32));
        }
        // And back out again, byte for byte.
        QCOMPARE(exportedCatalogue(target.catalogue()), bytes);
    }

    void mergeAppendsAndSkipsExactDuplicates()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        Catalogue& catalogue = fixture.catalogue();
        catalogue.addGroup(QStringLiteral("A"));
        addAsGiven(catalogue, make(QStringLiteral("A"), QStringLiteral("here"), QStringLiteral("/bin/sh")));
        // The rule traced: "same target, other name" has the same group, path and parameters as
        // the existing "here" and is skipped despite its name. "other parameters" differs and is
        // added. The two "twice in the file" are both added, because the file is not compared with
        // itself. "sh elsewhere" sits in another group. That gives 6 in the file, 5 added and 1
        // skipped.
        const QByteArray bytes = document(R"([
            {"name": "B", "shortcuts": [{"name": "b1", "path": "/b"}]},
            {"name": "A", "shortcuts": [
                {"name": "same target, other name", "path": "/bin/sh"},
                {"name": "other parameters", "path": "/bin/sh", "parameters": "-c true"},
                {"name": "twice in the file", "path": "/t"},
                {"name": "twice in the file", "path": "/t"}]},
            {"name": "C", "shortcuts": [{"name": "sh elsewhere", "path": "/bin/sh"}]}])");
        const ImportReport report = importCatalogueDocument(catalogue, readCatalogueDocument(bytes));
        // B and C are new; A already exists and is reused.
        QCOMPARE(report.groupsAdded, 2);
        QCOMPARE(report.added, 5);
        QCOMPARE(report.skipped, 1);
        QCOMPARE(report.summary(),
                 QStringLiteral("导入了5个快捷方式，新建了2个类别，跳过了1个已有的快捷方式。"));
        const Contents after = contentsOf(catalogue);
        // New groups go after the existing ones, in the order the file lists them.
        QCOMPARE(after.groups, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QStringList names;
        for (const QString& line : after.shortcuts)
            names << line.section(QLatin1Char('|'), 0, 1);
        // Only group and name are compared here, since the fields past the name are the same.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("A|here"), QStringLiteral("A|other parameters"),
                              QStringLiteral("A|twice in the file"), QStringLiteral("A|twice in the file"),
                              QStringLiteral("B|b1"), QStringLiteral("C|sh elsewhere")}));
        // The same file again adds nothing.
        QCOMPARE(importCatalogueDocument(catalogue, readCatalogueDocument(bytes)).added, 0);
    }

    void anImportThatFailsHalfWayWritesNothing()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        Catalogue& catalogue = fixture.catalogue();
        catalogue.addGroup(QStringLiteral("A"));
        Shortcut last = make(QStringLiteral("A"), QStringLiteral("last"), QStringLiteral("/x"));
        // Moving the only shortcut to the top index leaves the import's one shortcut with nowhere
        // to go.
        catalogue.changeShortcutIndex(addAsGiven(catalogue, last),
                                      Catalogue::kMaxIndex); // the next shortcut finds no index
        const Contents before = contentsOf(catalogue);
        // The file first creates group New and only then adds a shortcut that cannot be stored, so
        // the failure comes after a write that has to be undone.
        const QString error = errorOf([&] {
            importCatalogueDocument(catalogue,
                                    readCatalogueDocument(document(R"([{"name": "New", "shortcuts": []},
                                        {"name": "A", "shortcuts": [{"name": "n", "path": "/n"}]}])")));
        });
        QVERIFY2(!error.isEmpty(), "the full catalogue took the shortcut");
        QCOMPARE(contentsOf(catalogue).groups, before.groups); // the new group went with the rest
        QCOMPARE(contentsOf(catalogue).shortcuts, before.shortcuts);
    }

    void shortcutsWithoutAGroupRowAndOneGroup()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        Catalogue& catalogue = fixture.catalogue();
        catalogue.addGroup(QStringLiteral("A"));
        addAsGiven(catalogue, make(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("/a")));
        // Group "lost" has no row, and neither does the empty group name.
        addAsGiven(catalogue, make(QStringLiteral("lost"), QStringLiteral("orphan"), QStringLiteral("/o")));
        addAsGiven(catalogue, make(QString(), QStringLiteral("no group"), QStringLiteral("/n")));
        const CatalogueDocument all = readCatalogueDocument(exportedCatalogue(catalogue));
        // Export gathers both group-less shortcuts into one group after the real ones, orphan
        // first.
        QCOMPARE(all.groups.size(), std::size_t(2));
        QCOMPARE(all.groups[1].name, QStringLiteral("未分类"));
        QCOMPARE(all.groups[1].shortcuts.size(), std::size_t(2));
        QCOMPARE(all.groups[1].shortcuts[0].name, QStringLiteral("orphan"));

        const CatalogueDocument one =
            readCatalogueDocument(exportedCatalogue(catalogue, QStringLiteral("A")));
        QCOMPARE(one.groups.size(), std::size_t(1));
        QCOMPARE(one.groups[0].shortcuts.size(), std::size_t(1));
        // A group with no row is refused rather than exported empty.
        QCOMPARE(errorOf([&] { exportedCatalogue(catalogue, QStringLiteral("none")); }),
                 QStringLiteral("没有名为“none”的类别"));
    }

    void hostileFilesAreRefusedWithWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // A valid name and path, put in front of the rows that test one optional field on its own.
        const QByteArray ok = "\"name\": \"n\", \"path\": \"/p\"";
        // Truncated input and empty input both fail at parsing.
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << QStringLiteral("不是有效的JSON");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("不是有效的JSON");
        QTest::newRow("an array") << QByteArray("[]") << QStringLiteral("最外层应为对象");
        QTest::newRow("another format")
            << QByteArray(R"({"format": "other", "version": 1, "groups": []})") << QStringLiteral("“format”");
        QTest::newRow("a newer version")
            << QByteArray(R"({"format": "kestrune-catalogue", "version": 2, "groups": []})")
            << QStringLiteral("“version”为2");
        // version must be a number: the text "1" is refused even though its value would match.
        QTest::newRow("version as text")
            << QByteArray(R"({"format": "kestrune-catalogue", "version": "1", "groups": []})")
            << QStringLiteral("“version”为文本");
        QTest::newRow("groups an object") << document("{}") << QStringLiteral("“groups”应为数组，却是对象");
        QTest::newRow("group a number") << document("[7]") << QStringLiteral("第1个类别应为对象，却是数字");
        QTest::newRow("group name a number") << document(R"([{"name": 5, "shortcuts": []}])")
                                             << QStringLiteral("第1个类别的“name”应为文本，却是数字");
        QTest::newRow("group name blank")
            << document(R"([{"name": "  ", "shortcuts": []}])") << QStringLiteral("“name”是空的");
        // 51 Han characters, 153 bytes in UTF-8: the limit of 50 is counted in characters, not
        // bytes.
        QTest::newRow("group name over 50")
            << document("[{\"name\": \"" + QString(51, QChar(0x7ec4)).toUtf8() + "\", \"shortcuts\": []}]")
            << QStringLiteral("超过50个字符");
        QTest::newRow("shortcuts missing") << document(R"([{"name": "G"}])")
                                           << QStringLiteral("第1个类别“G”的“shortcuts”应为数组，却是缺失");
        QTest::newRow("shortcut a text") << document(R"([{"name": "G", "shortcuts": ["x"]}])")
                                         << QStringLiteral("第1个类别“G”的第1个快捷方式应为对象，却是文本");
        // 513 is one past the 512-character limit for a shortcut's name.
        QTest::newRow("name over 512")
            << oneShortcut("\"name\": \"" + QByteArray(513, 'n') + "\", \"path\": \"/p\"")
            << QStringLiteral("第1个类别“G”的第1个快捷方式的“name”超过512个字符");
        // The slash plus 512 Han characters make 513 characters but 1537 UTF-8 bytes; the message
        // still speaks of characters.
        QTest::newRow("path over 512 in characters")
            << oneShortcut("\"name\": \"n\", \"path\": \"/" + QString(512, QChar(0x8def)).toUtf8() + "\"")
            << QStringLiteral("“path”超过512个字符");
        QTest::newRow("path missing")
            << oneShortcut("\"name\": \"n\"") << QStringLiteral("“path”应为文本，却是缺失");
        QTest::newRow("path empty") << oneShortcut("\"name\": \"n\", \"path\": \"\"")
                                    << QStringLiteral("“path”是空的");
        // A null value is refused, not taken as a missing field, although parameters may be left
        // out altogether.
        QTest::newRow("parameters null")
            << oneShortcut(ok + ", \"parameters\": null") << QStringLiteral("“parameters”应为文本，却是null");
        QTest::newRow("isFolder as text")
            << oneShortcut(ok + ", \"isFolder\": \"yes\"") << QStringLiteral("“isFolder”应为true或false");
        QTest::newRow("autorun as number")
            << oneShortcut(ok + ", \"autorun\": 1") << QStringLiteral("“autorun”应为true或false");
        // 1.5, -1 and 1e300 each fall outside the whole numbers from 0 to 32767 and get the same
        // message.
        QTest::newRow("run count a fraction")
            << oneShortcut(ok + ", \"runCount\": 1.5") << QStringLiteral("“runCount”应为0到32767之间的整数");
        QTest::newRow("run count negative")
            << oneShortcut(ok + ", \"runCount\": -1") << QStringLiteral("“runCount”应为0到32767之间的整数");
        QTest::newRow("run count huge") << oneShortcut(ok + ", \"runCount\": 1e300")
                                        << QStringLiteral("“runCount”应为0到32767之间的整数");
        QTest::newRow("window mode as text")
            << oneShortcut(ok + ", \"windowMode\": \"max\"") << QStringLiteral("“windowMode”应为整数");
        // @ lies outside the base64 alphabet.
        QTest::newRow("picture not base64")
            << oneShortcut(ok + ", \"picture\": \"@@@\"") << QStringLiteral("“picture”不是有效的base64编码");
        QTest::newRow("picture no image")
            << oneShortcut(ok + ", \"picture\": \"" + QByteArray("just some text").toBase64() + "\"")
            << QStringLiteral("“picture”不是PNG图片");
        // "BM" followed by 60 zero bytes is the start of a BMP. Only PNG is accepted, so it gets
        // the same message as plain text.
        QTest::newRow("picture a BMP")
            << oneShortcut(ok + ", \"picture\": \"" + QByteArray("BM").append(60, '\0').toBase64() + "\"")
            << QStringLiteral("“picture”不是PNG图片");
        // 2000 by 1 pixels is refused for its size, and the message gives both dimensions.
        QImage wide(2000, 1, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QTest::newRow("picture too large") << oneShortcut(ok + ", \"picture\": \"" + pngBase64(wide) + "\"")
                                           << QStringLiteral("太大（2000×1像素");
        // The first half of a valid PNG: it starts correctly but its data ends early. The row only
        // requires that the message names the picture field.
        QByteArray cut = QByteArray::fromBase64(pngBase64(colourfulPicture()));
        cut.chop(cut.size() / 2);
        QTest::newRow("picture cut short")
            << oneShortcut(ok + ", \"picture\": \"" + cut.toBase64() + "\"") << QStringLiteral("“picture”");
        // A 100 MiB name is reported against the 4 MB string limit rather than the 512-character
        // name limit.
        QTest::newRow("a 100 MB string")
            << oneShortcut("\"name\": \"" + QByteArray(100 * 1024 * 1024, 'x') + "\", \"path\": \"/p\"")
            << QStringLiteral("超过4 MB");
        // An unknown field is still held to the 16-level nesting limit.
        QTest::newRow("deeply nested")
            << oneShortcut(ok + ", \"extra\": " + QByteArray(100000, '[') + QByteArray(100000, ']'))
            << QStringLiteral("嵌套超过16层");
        // 32768 shortcuts in one group, one more than the 32767 the message names.
        QByteArray many = "[{\"name\": \"G\", \"shortcuts\": [";
        for (int i = 0; i < 32768; ++i)
            many += (i ? ",{" : "{") + ok + "}";
        QTest::newRow("more shortcuts than fit")
            << document(many + "]}]") << QStringLiteral("快捷方式超过32767个");
        QTest::newRow("NUL in a name")
            << oneShortcut("\"name\": \"a\\u0000b\", \"path\": \"/p\"")
            << QStringLiteral(
                   "第1个类别“G”的第1个快捷方式的“name”的第2个字符是空字符（U+0000），快捷方式库不能保存");
        // A lone high surrogate after "/" and "p", so it is the 3rd character.
        QTest::newRow("half a surrogate pair in a path")
            << oneShortcut("\"name\": \"n\", \"path\": \"/p\\ud800\"")
            << QStringLiteral("“path”的第3个字符是不成对的代理项（U+D800）");
        // A lone low surrogate, refused just like the high one.
        QTest::newRow("the other half in parameters")
            << oneShortcut(ok + ", \"parameters\": \"\\udc00\"")
            << QStringLiteral("“parameters”的第1个字符是不成对的代理项（U+DC00）");
        QTest::newRow("NUL in a group name")
            << document(R"([{"name": "G\u0000", "shortcuts": []}])")
            << QStringLiteral("第1个类别的“name”的第2个字符是空字符（U+0000）");
        // Bytes 0xFF and 0xFE never occur in UTF-8, so parsing itself fails.
        QTest::newRow("bytes that are not UTF-8")
            << oneShortcut("\"name\": \"\xff\xfe\", \"path\": \"/p\"") << QStringLiteral("不是有效的JSON");
        // The error sits in the 2nd group's 2nd shortcut, after valid ones have been read; the
        // message must still locate it exactly.
        QTest::newRow("a bad shortcut after good ones")
            << document(R"([{"name": "G", "shortcuts": [{"name": "n", "path": "/p"}]},
                           {"name": "H", "shortcuts": [{"name": "n", "path": "/p"}, {"name": "n", "path": 3}]}])")
            << QStringLiteral("第2个类别“H”的第2个快捷方式的“path”应为文本，却是数字");
    }

    void hostileFilesAreRefusedWithWhatIsWrong()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const QString error = refusalOf(bytes);
        // Every refusal has the same frame: a fixed opening, the row's text somewhere inside, and
        // a closing that says nothing was written.
        QVERIFY2(error.startsWith(QStringLiteral("无法导入这个文件：")), qPrintable(error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("没有写入任何内容。")), qPrintable(error));
    }

    void picturesOfAnySizeAreStoredAt32By32()
    {
        // A picture of each shape a file may bring, and where the stored 32x32 one shows colour.
        struct Case
        {
            QImage picture;
            QList<QPoint> coloured;
            QList<QPoint> white;
        };
        QImage square(1024, 1024, QImage::Format_RGB32);
        square.fill(Qt::blue);
        QImage wide(256, 64, QImage::Format_RGB32); // 4:1, so 32x8 in the middle
        wide.fill(Qt::darkGreen);
        QImage tall(40, 400, QImage::Format_RGB32); // 1:10, so 3x32 in the middle
        tall.fill(Qt::red);
        // An 8x8 picture is scaled up to fill the whole 32x32, as the corner checks in its case
        // show, not centred at its own size.
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::black);
        // Transparent around an opaque 8x8 square in the middle; the white checks at the edges
        // show that transparent areas are stored as white.
        QImage transparent(32, 32, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        for (int y = 12; y < 20; ++y)
            for (int x = 12; x < 20; ++x)
                transparent.setPixel(x, y, qRgb(200, 0, 200));
        // Wide: 256x64 scales to 32x8, centred at rows (32-8)/2=12 to 19, so rows 10 and 21 are
        // white. Tall: 40x400 scales to about 3x32, centred near columns 14 to 16, so columns 12
        // and 19 are white. The transparent square keeps 12 to 19, so x=10 is white.
        const std::vector<Case> cases{
            {square, {{0, 0}, {31, 31}, {16, 16}}, {}},
            {wide, {{0, 12}, {31, 19}, {16, 16}}, {{16, 10}, {16, 21}, {0, 0}, {31, 31}}},
            {tall, {{15, 0}, {15, 31}}, {{12, 16}, {19, 16}, {0, 0}, {31, 31}}},
            {small, {{0, 0}, {31, 31}, {16, 16}}, {}},
            {transparent, {{16, 16}}, {{0, 0}, {31, 31}, {10, 16}}},
        };
        QByteArray shortcuts;
        // All five cases go into one group of one file, so the stored order matches the cases.
        for (std::size_t i = 0; i < cases.size(); ++i)
            shortcuts += (i ? ", " : "") + QByteArray("{\"name\": \"p") + QByteArray::number(int(i)) +
                         "\", \"path\": \"/p\", \"picture\": \"" + pngBase64(cases[i].picture) + "\"}";
        const QByteArray file = document("[{\"name\": \"G\", \"shortcuts\": [" + shortcuts + "]}]");

        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        importCatalogueDocument(fixture.catalogue(), readCatalogueDocument(file));
        const QList<QImage> stored = contentsOf(fixture.catalogue()).pictures;
        QCOMPARE(stored.size(), qsizetype(cases.size()));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const QImage& picture = stored.at(qsizetype(i));
            QCOMPARE(picture.size(), QSize(32, 32));
            // Only white versus not white is checked at these points; exact colours are checked at
            // the centre below.
            for (const QPoint& p : cases[i].coloured)
                QVERIFY2(picture.pixel(p) != qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("picture %1 at %2,%3").arg(i).arg(p.x()).arg(p.y())));
            for (const QPoint& p : cases[i].white)
                QVERIFY2(picture.pixel(p) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("picture %1 at %2,%3").arg(i).arg(p.x()).arg(p.y())));
        }
        // The centres keep their exact colours: pure blue from the 1024-pixel square, and the
        // opaque square of the transparent picture.
        QCOMPARE(stored.at(0).pixel(16, 16), qRgb(0, 0, 255));
        QCOMPARE(stored.at(4).pixel(16, 16), qRgb(200, 0, 200));
    }

    void exportOfOneGroupReadsOnlyThatGroup()
    {
        TestEnvironment env;
        // The catalogue's database file under the state folder, which is patched directly further
        // down.
        const QString file = env.stateDir() + QStringLiteral("/data/kestrune.db");
        // A picture 64 pixels across, as another program may store one: it goes out at 32x32.
        QImage large(64, 64, QImage::Format_RGB32);
        large.fill(Qt::darkCyan);
        QByteArray largeBmp;
        {
            QBuffer buffer(&largeBmp);
            buffer.open(QIODevice::WriteOnly);
            large.save(&buffer, "BMP");
        }
        {
            CatalogueFixture fixture(env.stateDir());
            Catalogue& catalogue = fixture.catalogue();
            catalogue.addGroup(QStringLiteral("A"));
            catalogue.addGroup(QStringLiteral("B"));
            Shortcut a = make(QStringLiteral("A"), QStringLiteral("a1"), QStringLiteral("/a1"));
            a.icon = colourfulPicture();
            addAsGiven(catalogue, a);
            // Raw SQL puts a 64x64 BMP straight into the row, without going through addShortcut.
            RawSql::execute(
                catalogue,
                QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, FICON, ShowCmd) "
                               "VALUES (2, 'A', 'a2', '/a2', ?, 5)"),
                {largeBmp});
            // The other group's pictures fill pages of their own, which are then made unreadable.
            for (int i = 0; i < 40; ++i)
                RawSql::execute(
                    catalogue,
                    QStringLiteral(
                        "INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, FICON, ShowCmd) "
                        "VALUES (?, 'B', 'b', '/b', ?, 5)"),
                    {10 + i, QByteArray(20000, '\xb7')});
        }
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray all = f.readAll();
            int damaged = 0;
            // Pages are taken to be 4096 bytes and page 0 is left alone. A page counts as B's when
            // every byte from offset 4 onward is that value, and it is then overwritten with
            // another value.
            for (qint64 page = 4096; page + 4096 <= all.size(); page += 4096) {
                if (all.mid(page + 4, 4092) == QByteArray(4092, '\xb7')) {
                    QVERIFY(f.seek(page));
                    QVERIFY(f.write(QByteArray(4096, '\x5a')) == 4096);
                    ++damaged;
                }
            }
            // At least 80 pages, two for each of B's 40 pictures, so that the damage is large
            // enough to make a whole export fail.
            QVERIFY2(damaged >= 80, qPrintable(QString::number(damaged)));
        }

        // Reopened over the damaged file.
        CatalogueFixture fixture(env.stateDir());
        QByteArray exported;
        // Exporting A must succeed although B's pages are unreadable, which works only if the
        // export reads A's rows and nothing else.
        QCOMPARE(errorOf([&] { exported = exportedCatalogue(fixture.catalogue(), QStringLiteral("A")); }),
                 QString());
        const CatalogueDocument one = readCatalogueDocument(exported);
        QCOMPARE(one.groups.size(), std::size_t(1));
        QCOMPARE(one.groups[0].name, QStringLiteral("A"));
        QCOMPARE(one.groups[0].shortcuts.size(), std::size_t(2));
        // A's own picture comes back exactly; the 64x64 BMP comes back at 32x32 with the same flat
        // colour.
        QCOMPARE(one.groups[0].shortcuts[0].icon, colourfulPicture());
        QCOMPARE(one.groups[0].shortcuts[1].icon.size(), QSize(32, 32));
        QCOMPARE(one.groups[0].shortcuts[1].icon.pixel(16, 16), large.pixel(0, 0));
        // The damage is real: everything cannot be exported.
        QVERIFY(errorOf([&] { exportedCatalogue(fixture.catalogue()); }).contains(QStringLiteral("已损坏")));
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // A full medium is a small tmpfs mount, which only Linux has.
    void exportToAFileIsWholeOrNothing()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        Catalogue& catalogue = fixture.catalogue();
        catalogue.addGroup(QStringLiteral("G"));
        // 200 shortcuts in one transaction, each picture made distinct at pixel 0,0 (red from 0 to
        // 199), so the export grows past 64 KiB.
        catalogue.transaction([&] {
            for (int i = 0; i < 200; ++i) {
                Shortcut s = make(QStringLiteral("G"), QStringLiteral("程序%1").arg(i), QStringLiteral("/p"));
                s.icon = colourfulPicture();
                s.icon.setPixel(0, 0, qRgb(i, 0, 0));
                addAsGiven(catalogue, s);
            }
        });
        const QString point = env.makeFolder(QStringLiteral("stick"));
        ScopedMount stick;
        // A 64 KiB tmpfs is the medium that runs full; where mounting is refused, the test is
        // skipped with the reason.
        ScopedMount::tmpfs(stick, point, QStringLiteral("64k"));
        if (!stick.ok())
            QSKIP(qPrintable(stick.why()));
        const QString file = point + QStringLiteral("/kestrune.json");
        // An existing file at the target, to show that a failed export leaves it untouched.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old export") > 0);
        old.close();
        // The folder as it stands now, compared after each failure below.
        const QStringList before = snapshotOf(point);

        // Larger than the medium: the old file stays as it was, and nothing is left beside it.
        QVERIFY(exportedCatalogue(catalogue).size() > 64 * 1024);
        // An empty group name exports the whole catalogue.
        const QString full = errorOf([&] { exportCatalogueFile(catalogue, QString(), file); });
        QVERIFY2(full.startsWith(QStringLiteral("无法保存 ") + file), qPrintable(full));
        QCOMPARE(snapshotOf(point), before);
        // A group that does not exist: no file at all.
        QCOMPARE(errorOf([&] { exportCatalogueFile(catalogue, QStringLiteral("无"), file); }),
                 QStringLiteral("没有名为“无”的类别"));
        QCOMPARE(snapshotOf(point), before);

        const QString elsewhere = env.root() + QStringLiteral("/all.json");
        // Written outside the small mount, the export succeeds, and the file holds exactly what
        // exportedCatalogue returns.
        const ExportSummary summary = exportCatalogueFile(catalogue, QString(), elsewhere);
        QCOMPARE(summary.groups, 1);
        QCOMPARE(summary.shortcuts, 200);
        QFile written(elsewhere);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), exportedCatalogue(catalogue));
    }
#endif

    void oversizedFileIsNotEvenRead()
    {
        TestEnvironment env;
        const QString big = env.makeFile(QStringLiteral("big.json"));
        QFile file(big);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(kMaxCatalogueFileBytes + 1)); // sparse: nothing to write
        file.close();
        // One byte over kMaxCatalogueFileBytes is refused on its size alone.
        QVERIFY(errorOf([&] { readCatalogueFile(big); }).contains(QStringLiteral("超过了256 MB的上限")));
        // A missing file gives a read error, not a parse error.
        QVERIFY(errorOf([&] {
                    readCatalogueFile(env.root() + QStringLiteral("/none.json"));
                }).startsWith(QStringLiteral("无法读取文件 ")));
    }

#ifdef KESTRUNE_LINUX_DESKTOP_TESTS
    // Checked with the host's Python and its jsonschema, which a Windows program under Wine cannot start.
    void exportsFollowTheSchema()
    {
        TestEnvironment env;
        CatalogueFixture fixture(env.stateDir());
        fillVaried(fixture.catalogue(), env);
        // A shortcut whose group has no row puts the gathering group into the export, so the
        // schema must allow that group too.
        addAsGiven(fixture.catalogue(),
                   make(QStringLiteral("gone"), QStringLiteral("orphan"), QStringLiteral("/o")));
        const QString exported = env.root() + QStringLiteral("/export.json");
        const QString emptyExport = env.root() + QStringLiteral("/empty.json");
        const QString hostile = env.root() + QStringLiteral("/hostile.json");
        QFile out(exported);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(exportedCatalogue(fixture.catalogue())) > 0);
        out.close();
        QFile empty(emptyExport);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // A document with no groups must pass the schema and also read back without error, as the
        // next check shows.
        QVERIFY(empty.write(writeCatalogueDocument({})) > 0);
        empty.close();
        QFile bad(hostile);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        QVERIFY(bad.write(oneShortcut("\"name\": \"" + QByteArray(513, 'n') + "\", \"path\": \"/p\"")) > 0);
        bad.close();
        QCOMPARE(refusalOf(writeCatalogueDocument({})), QString());

        // The schema is checked as a schema, then against each file: the exports pass, the hostile one not.
        const QString script = QStringLiteral(
            "import json, sys, jsonschema\n"
            "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
            "jsonschema.Draft7Validator.check_schema(schema)\n"
            "validator = jsonschema.Draft7Validator(schema)\n"
            "for name in sys.argv[2:]:\n"
            "    errors = list(validator.iter_errors(json.load(open(name, encoding='utf-8'))))\n"
            "    print(name, 'valid' if not errors else 'invalid: ' + errors[0].message[:80])\n");
        // python3 with jsonschema first checks the schema itself as draft 7, then checks each of
        // the three files, printing one line per file.
        QProcess python;
        python.start(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), script, QStringLiteral(KESTRUNE_SCHEMA), exported, emptyExport, hostile});
        QVERIFY(python.waitForFinished(60000));
        const QString output = QString::fromUtf8(python.readAllStandardOutput());
        // A non-zero exit, for example from a missing jsonschema module, fails the test with both
        // outputs shown.
        QVERIFY2(python.exitCode() == 0,
                 qPrintable(output + QString::fromUtf8(python.readAllStandardError())));
        const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], exported + QStringLiteral(" valid"));
        QCOMPARE(lines[1], emptyExport + QStringLiteral(" valid"));
        // The hostile file breaks only the 512-character name limit, so the schema must enforce
        // the same limit as the reader.
        QVERIFY2(lines[2].startsWith(hostile + QStringLiteral(" invalid")), qPrintable(lines[2]));
    }
#endif
};

KESTRUNE_TEST_MAIN(QGuiApplication, TestCatalogueFile)
#include "tst_cataloguefile.moc"
