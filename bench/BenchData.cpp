/*
 * Builds the inputs the benchmarks run on: name pairs for the likeness measure, a vendor/product
 * tree of empty files, catalogues filled through Catalogue or through raw SQL, and an export file
 * with PNG pictures. Every random choice comes from a QRandomGenerator with a fixed seed, so each
 * run makes the same data. Words are strung together from the syllable table by randomWord. The
 * catalogue makers read their targets back from the tree with treeFiles and take them modulo their
 * count, so makeTree has to have put at least one file there first.
 */
#include "BenchData.h"

#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "store/RawSql.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

const char* const Syllables[] = {"ka", "ro",  "mi",  "te",  "lux",  "gra", "phi", "on",   "ed",  "it",
                                 "or", "net", "zen", "box", "tool", "x",   "pro", "soft", "win", "go"};
const char* const Companions[] = {"setup",  "uninst",         "readme", "license", "update",
                                  "helper", "crash-reporter", "lib%1",  "config",  "plugin%1"};

QString randomWord(QRandomGenerator& random, int minSyllables, int maxSyllables)
{
    QString word;
    // bounded(low, high) excludes high, so the + 1 makes maxSyllables reachable: 1 and 3 give
    // words of one to three syllables.
    const int n = int(random.bounded(minSyllables, maxSyllables + 1));
    for (int i = 0; i < n; ++i)
        word += QLatin1String(Syllables[random.bounded(int(std::size(Syllables)))]);
    return word;
}

QString capitalised(QString word)
{
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// Every file of the tree, vendor by vendor, until there are at least count.
QStringList treeFiles(const QString& treeRoot, int count)
{
    QStringList targets;
    // Walks two levels, vendor and product, collecting each product folder's files; count is
    // checked only after a whole vendor, so the list can exceed count but never splits a vendor,
    // and it is empty if the root has no folders.
    const QStringList vendors = QDir(treeRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& vendor : vendors) {
        for (const QString& product :
             QDir(treeRoot + QLatin1Char('/') + vendor).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file : QDir(treeRoot + QLatin1Char('/') + vendor + QLatin1Char('/') + product)
                                           .entryList(QDir::Files))
                targets << treeRoot + QLatin1Char('/') + vendor + QLatin1Char('/') + product +
                               QLatin1Char('/') + file;
        if (targets.size() >= count)
            break;
    }
    return targets;
}

// A 32-bit BMP of side x side pixels, bottom-up and uncompressed, as Windows programs write them; its
// pixels depend on seed, so that no two pictures are alike.
QByteArray bmp32(int side, int seed)
{
    // Four bytes per pixel after a 54-byte header, a 14-byte file header plus a 40-byte info
    // header: side 128 gives 65,536 pixel bytes and 65,590 in all.
    const qsizetype pixels = qsizetype(side) * side * 4;
    QByteArray bytes(54 + pixels, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    data[0] = 'B';
    data[1] = 'M';
    // BMP header fields: file size at 2, pixel offset at 10, info header size at 14, width and
    // height at 18 and 22, planes at 26, bits per pixel at 28, image size at 34. A positive height
    // means bottom-up rows; compression at 30 stays zero, uncompressed.
    qToLittleEndian<quint32>(quint32(bytes.size()), data + 2);
    qToLittleEndian<quint32>(54, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(side, data + 18);
    qToLittleEndian<qint32>(side, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(32, data + 28);
    qToLittleEndian<quint32>(quint32(pixels), data + 34);
    uchar* p = data + 54;
    // Pixels are written blue, green, red, then an opaque alpha; the uchar casts wrap the sums
    // modulo 256.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            *p++ = uchar(x * 2 + seed);
            *p++ = uchar(y * 2 + seed * 7);
            *p++ = uchar((x ^ y) + seed * 13);
            *p++ = 0xFF;
        }
    }
    return bytes;
}

} // namespace

std::vector<std::pair<QString, QString>> realisticPairs(int count)
{
    QRandomGenerator random(42);
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString vendor = capitalised(randomWord(random, 1, 3));
        const QString product = capitalised(randomWord(random, 1, 4));
        const QString tail = vendor + QLatin1Char('/') + product +
                             (random.bounded(4) == 0 ? QStringLiteral(" 2.1") : QString());
        QString name;
        // Four kinds of name, one in four each: the product, it in lower case with -bin, a
        // companion with %1 replaced by the last digit of i (i = 23 and lib%1 give lib3), or an
        // unrelated word.
        switch (random.bounded(4)) {
        case 0:
            name = product;
            break;
        case 1:
            name = product.toLower() + QStringLiteral("-bin");
            break;
        case 2:
            name = QString::fromLatin1(Companions[random.bounded(int(std::size(Companions)))])
                       .replace(QStringLiteral("%1"), QString::number(i % 10));
            break;
        default:
            name = randomWord(random, 1, 3);
            break;
        }
        pairs.emplace_back(tail, name);
    }
    return pairs;
}

int makeTree(const QString& root, int folders, int filesPerFolder)
{
    QRandomGenerator random(7);
    // About one vendor per 50 folders, at least one, the rest shared out as products: folders =
    // 5,000 gives 100 vendors with 49 products each, 4,900 product folders plus 100 vendor
    // folders.
    const int vendors = qMax(1, folders / 50);
    const int productsPerVendor = qMax(1, (folders - vendors) / vendors);
    int files = 0;
    for (int v = 0; v < vendors; ++v) {
        const QString vendor = root + QStringLiteral("/Vendor%1").arg(v);
        for (int p = 0; p < productsPerVendor; ++p) {
            const QString product = capitalised(randomWord(random, 1, 3)) + QString::number(p);
            const QString folder = vendor + QLatin1Char('/') + product;
            QDir().mkpath(folder);
            for (int f = 0; f < filesPerFolder; ++f) {
                QString name;
                // File 0 is named after the product; files 1 to 3 take the companions at those
                // indexes, none of which holds %1; the rest are data files, .txt when f is a
                // multiple of 3, else .dat.
                if (f == 0)
                    name = product + QStringLiteral(".exe");
                else if (f < 4)
                    name =
                        QString::fromLatin1(Companions[f]).replace(QStringLiteral("%1"), QString::number(f)) +
                        QStringLiteral(".exe");
                else
                    name = QStringLiteral("data") + QString::number(f) +
                           (f % 3 ? QStringLiteral(".dat") : QStringLiteral(".txt"));
                QFile file(folder + QLatin1Char('/') + name);
                file.open(QIODevice::WriteOnly);
                ++files;
            }
        }
    }
    return files;
}

void makeCatalogue(const QString& stateDir, const QString& treeRoot, int count)
{
    const QStringList targets = treeFiles(treeRoot, count);
    Settings settings(stateDir);
    Catalogue store(settings);
    store.open();
    store.addGroup(QStringLiteral("G"));
    RawSql::execute(store, QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i) {
        Shortcut shortcut;
        shortcut.groupName = QStringLiteral("G");
        shortcut.path = targets.at(i % targets.size());
        shortcut.name = QStringLiteral("程序 %1").arg(i);
        store.addShortcut(shortcut);
    }
    RawSql::execute(store, QStringLiteral("COMMIT"));
}

void makeWideCatalogue(const QString& stateDir, const QString& treeRoot, int groups, int count)
{
    const QStringList targets = treeFiles(treeRoot, count);
    Settings settings(stateDir);
    Catalogue store(settings);
    store.open();
    // Zero-padded to five digits, so g = 7 gives G00007 and the names sort in index order.
    auto groupName = [](int g) { return QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0')); };
    store.transaction([&] {
        // Rows go straight into the tables, bypassing addGroup and addShortcut; group indexes
        // start at 1.
        for (int g = 0; g < groups; ++g)
            RawSql::execute(store, QStringLiteral("INSERT INTO t_scg (groupindex, groupname) VALUES (?,?)"),
                            {g + 1, groupName(g)});
        for (int i = 0; i < count; ++i) {
            // Shortcut i goes to group i % groups, so with 3 groups shortcut 4 goes to G00001;
            // each carries bmp32(128, i), a picture unlike the others.
            const QString path = targets.at(i % targets.size());
            RawSql::execute(
                store,
                QStringLiteral("INSERT INTO t_sc (ShortCutIndex, GroupName, SCTEXT, Path, Parameters, IsDir, "
                               "FICON, ShowCmd, AutoRun, RunCount) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {i + 1, groupName(i % groups), QStringLiteral("程序 %1").arg(i), path, QString(), false,
                 bmp32(128, i), 5, false, 0});
        }
    });
}

qint64 makeImportFile(const QString& fileName, int count, int side)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write("{\n  \"format\": \"kestrune-catalogue\",\n  \"version\": 1,\n  \"groups\": [");
    for (int i = 0; i < count; ++i) {
        // A new group opens every 100 shortcuts, all but the first closing the previous shortcut
        // list and group first: count = 250 gives three groups, the last holding 50.
        if (i % 100 == 0)
            file.write(QByteArray(i ? "]},\n" : "\n") + "    {\"name\": \"导入 " +
                       QByteArray::number(i / 100) + "\", \"shortcuts\": [\n");
        QImage picture(side, side, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            // The painter lives in its own block so painting has ended before the image is
            // converted and saved; the hue steps 37 degrees per shortcut modulo 360, and the disc,
            // 0.45 of the side, is centred.
            QPainter painter(&picture);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
            painter.drawEllipse(QRectF(side * 0.275, side * 0.275, side * 0.45, side * 0.45));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // With a palette, as small as a file of such pictures is: about 4 KB at 1024x1024.
        picture.convertToFormat(QImage::Format_Indexed8).save(&buffer, "PNG");
        file.write(QByteArray(i % 100 ? ",\n" : "") + "      {\"name\": \"程序 " + QByteArray::number(i) +
                   "\", \"path\": \"/opt/import/app" + QByteArray::number(i) + "\", \"picture\": \"" +
                   png.toBase64() + "\"}");
    }
    // With any shortcuts, the last list and group are closed before the groups array; with none,
    // no group was opened and only the array and object close.
    file.write(count > 0 ? "]}\n  ]\n}\n" : "]\n}\n");
    return file.size();
}
