#include "store/CatalogueFile.h"

#include "base/Exception.h"
#include "common/PathNames.h"
#include "model/Limits.h"
#include "platform/Platform.h"
#include "store/Catalogue.h"
#include "store/Picture.h"
#include "store/StorableText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// This file's sentences, translated in the context "CatalogueFile".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CatalogueFile)
};

const QString kFormat = QStringLiteral("kestrune-catalogue");
constexpr int kVersion = 1;

// The catalogue's own limits, said again here so that a file is refused before anything is written.
constexpr qsizetype kMaxGroupName = Limits::kGroupName;
constexpr qsizetype kMaxText = Limits::kText;
constexpr int kMaxSmallInt = Limits::kSmallIntMax;
// Far beyond any document Kestrune writes (its pictures are 32x32), small enough to refuse a hostile one
// before it is parsed: a string longer than this, or values nested deeper.
constexpr qsizetype kMaxStringBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 16;
constexpr int kMaxPictureSide = 1024;

// Writing, by hand so that the fields keep their order ("format" and "version" first).
void appendText(QByteArray& out, const QString& text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // UTF-8 lead and continuation bytes are negative here and go as they are.
            if (c >= 0 && c < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(int(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The same pixels give the same bytes, whatever screen the picture was taken on: its resolution is
    // written as 96 dpi always.
    QImage image = picture;
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    if (!image.save(&buffer, "PNG"))
        throw Exception(Text::tr("无法把图片写成PNG"));
    return bytes;
}

// Reading: every refusal names what is wrong and says that nothing was written.
[[noreturn]] void refuse(const QString& what)
{
    throw Exception(Text::tr("无法导入这个文件：%1。没有写入任何内容。").arg(what));
}

// Walks the raw bytes once, before any parsing, for strings that are too long and values that are nested
// too deep; the parser would otherwise build them in memory first.
void checkBounds(const QByteArray& bytes)
{
    int depth = 0;
    bool inString = false;
    qsizetype stringStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            if (i - stringStart > kMaxStringBytes)
                refuse(Text::tr("第%1字节开始的字符串超过%2 MB")
                           .arg(stringStart + 1)
                           .arg(kMaxStringBytes / (1024 * 1024)));
            continue;
        }
        if (c == '"') {
            inString = true;
            stringStart = i;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                refuse(Text::tr("第%1字节处的值嵌套超过%2层").arg(i + 1).arg(kMaxDepth));
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

struct Where
{
    int group = -1;    // 0-based; -1: the document itself
    int shortcut = -1; // 0-based; -1: the group itself
    QString groupName;

    // Where a value is, as a whole phrase for each depth: a translation may order its parts differently.
    QString of(const QString& key) const
    {
        if (group < 0)
            return key.isEmpty() ? QString() : Text::tr("“%1”").arg(key);
        const QString g = QString::number(group + 1);
        const QString name = groupName.left(kMaxGroupName);
        const QString s = QString::number(shortcut + 1);
        if (shortcut < 0 && key.isEmpty())
            return name.isEmpty() ? Text::tr("第%1个类别").arg(g) : Text::tr("第%1个类别“%2”").arg(g, name);
        if (shortcut < 0)
            return name.isEmpty() ? Text::tr("第%1个类别的“%2”").arg(g, key)
                                  : Text::tr("第%1个类别“%2”的“%3”").arg(g, name, key);
        if (key.isEmpty())
            return name.isEmpty() ? Text::tr("第%1个类别的第%2个快捷方式").arg(g, s)
                                  : Text::tr("第%1个类别“%2”的第%3个快捷方式").arg(g, name, s);
        return name.isEmpty() ? Text::tr("第%1个类别的第%2个快捷方式的“%3”").arg(g, s, key)
                              : Text::tr("第%1个类别“%2”的第%3个快捷方式的“%4”").arg(g, name, s, key);
    }
};

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return Text::tr("真假值");
    case QJsonValue::Double:
        return Text::tr("数字");
    case QJsonValue::String:
        return Text::tr("文本");
    case QJsonValue::Array:
        return Text::tr("数组");
    case QJsonValue::Object:
        return Text::tr("对象");
    case QJsonValue::Undefined:
        break;
    }
    return Text::tr("缺失");
}

[[noreturn]] void wrongType(const Where& where, const QString& key, const QString& expected,
                            const QJsonValue& value)
{
    refuse(Text::tr("%1应为%2，却是%3").arg(where.of(key), expected, typeName(value)));
}

QString textField(const QJsonObject& object, const QString& key, const Where& where, qsizetype limit,
                  bool required)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() && !required)
        return QString();
    if (!value.isString())
        wrongType(where, key, Text::tr("文本"), value);
    const QString text = value.toString();
    if (characterCount(text) > limit)
        refuse(Text::tr("%1超过%2个字符").arg(where.of(key)).arg(limit));
    // JSON can write a NUL or half a surrogate pair as an escape; neither can be stored.
    if (const qsizetype at = unstorableAt(text); at >= 0)
        refuse(Text::tr("%1，快捷方式库不能保存").arg(unstorableCharacter(text, at, where.of(key))));
    return text;
}

bool boolField(const QJsonObject& object, const QString& key, const Where& where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        wrongType(where, key, Text::tr("true或false"), value);
    return value.toBool();
}

int intField(const QJsonObject& object, const QString& key, const Where& where, int fallback, int low,
             int high)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        wrongType(where, key, Text::tr("整数"), value);
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < low || number > high)
        refuse(Text::tr("%1应为%2到%3之间的整数").arg(where.of(key)).arg(low).arg(high));
    return int(number);
}

QImage pictureField(const QJsonObject& object, const Where& where)
{
    const QString key = QStringLiteral("picture");
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        wrongType(where, key, Text::tr("base64编码的PNG图片或null"), value);
    const auto decoded =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(Text::tr("%1不是有效的base64编码").arg(where.of(key)));
    QByteArray bytes = *decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size from the header, before a hostile picture is unpacked.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        refuse(Text::tr("%1不是PNG图片").arg(where.of(key)));
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        refuse(Text::tr("%1太大（%2×%3像素，最大%4×%4）")
                   .arg(where.of(key))
                   .arg(size.width())
                   .arg(size.height())
                   .arg(kMaxPictureSide));
    const QImage picture = reader.read();
    if (picture.isNull())
        refuse(Text::tr("%1不是完整的PNG图片").arg(where.of(key)));
    // Only the 32x32 picture the catalogue will keep is held from here on, not the file's own size.
    return fittedPicture(picture);
}

Shortcut shortcutOf(const QJsonValue& value, const Where& where)
{
    if (!value.isObject())
        wrongType(where, QString(), Text::tr("对象"), value);
    const QJsonObject object = value.toObject();
    Shortcut shortcut;
    shortcut.groupName = where.groupName;
    shortcut.name = textField(object, QStringLiteral("name"), where, kMaxText, true);
    shortcut.path = textField(object, QStringLiteral("path"), where, kMaxText, true);
    if (shortcut.path.isEmpty())
        refuse(Text::tr("%1是空的").arg(where.of(QStringLiteral("path"))));
    shortcut.parameters = textField(object, QStringLiteral("parameters"), where, kMaxText, false);
    shortcut.isDir = boolField(object, QStringLiteral("isFolder"), where);
    shortcut.showCmd = intField(object, QStringLiteral("windowMode"), where, 5, 0, kMaxSmallInt);
    shortcut.autoRun = boolField(object, QStringLiteral("autorun"), where);
    shortcut.runCount = intField(object, QStringLiteral("runCount"), where, 0, 0, kMaxSmallInt);
    shortcut.icon = pictureField(object, where);
    return shortcut;
}

} // namespace

QString unfiledGroupName()
{
    // untranslated: a name the catalogue stores, the same whatever language made it
    return QStringLiteral("未分类");
}

namespace {

// The pieces of a file, written by hand so that the fields keep their order.
QByteArray fileStart()
{
    QByteArray out = "{\n  \"format\": ";
    appendText(out, kFormat);
    out += ",\n  \"version\": " + QByteArray::number(kVersion) + ",\n  \"groups\": [";
    return out;
}

QByteArray fileEnd(bool anyGroup)
{
    return anyGroup ? "\n  ]\n}\n" : "]\n}\n";
}

void appendGroupStart(QByteArray& out, const QString& name, bool firstGroup)
{
    out += firstGroup ? "\n" : ",\n";
    out += "    {\n      \"name\": ";
    appendText(out, name);
    out += ",\n      \"shortcuts\": [";
}

void appendGroupEnd(QByteArray& out, bool anyShortcut)
{
    out += anyShortcut ? "\n      ]" : "]";
    out += "\n    }";
}

void appendShortcut(QByteArray& out, const Shortcut& shortcut, bool firstShortcut)
{
    out += firstShortcut ? "\n" : ",\n";
    out += "        {\n          \"name\": ";
    appendText(out, shortcut.name);
    out += ",\n          \"path\": ";
    appendText(out, shortcut.path);
    out += ",\n          \"parameters\": ";
    appendText(out, shortcut.parameters);
    out += ",\n          \"isFolder\": ";
    out += shortcut.isDir ? "true" : "false";
    out += ",\n          \"windowMode\": " + QByteArray::number(shortcut.showCmd);
    out += ",\n          \"autorun\": ";
    out += shortcut.autoRun ? "true" : "false";
    out += ",\n          \"runCount\": " + QByteArray::number(shortcut.runCount);
    out += ",\n          \"picture\": ";
    if (shortcut.icon.isNull())
        out += "null";
    else
        out += '"' + pngOf(fittedPicture(shortcut.icon)).toBase64() + '"';
    out += "\n        }";
}

// The shortcuts of one group in index order, read a page at a time.
class GroupPages
{
public:
    enum class Rows
    {
        OfGroup,
        OutsideGroups // those whose group has no row
    };
    GroupPages(Catalogue& catalogue, const QString& group, Rows rows)
        : m_catalogue(catalogue), m_group(group), m_rows(rows)
    {}

    // The next shortcut, or null at the end.
    Shortcut* peek()
    {
        if (m_at == m_page.size() && !m_lastPage) {
            m_page.clear();
            m_at = 0;
            if (m_rows == Rows::OfGroup)
                m_page = m_catalogue.loadShortcutPage(m_group, m_after, kPage);
            else
                m_page = m_catalogue.loadShortcutPageOutsideGroups(m_after, kPage);
            m_lastPage = int(m_page.size()) < kPage;
            if (!m_page.empty())
                m_after = m_page.back()->index;
        }
        return m_at < m_page.size() ? m_page[m_at].get() : nullptr;
    }
    void pop() { m_page[m_at++].reset(); }

private:
    // Small enough that a page of pictures as large as another program may have stored stays a few
    // megabytes, large enough that a group of thousands takes few statements.
    static constexpr int kPage = 100;
    Catalogue& m_catalogue;
    QString m_group;
    Rows m_rows;
    ShortcutList m_page;
    std::size_t m_at = 0;
    int m_after = std::numeric_limits<int>::min();
    bool m_lastPage = false;
};

// What is gathered before it goes to the sink: large enough that a file gets few writes.
constexpr qsizetype kPieceBytes = 1024 * 1024;

} // namespace

ExportSummary writeCatalogue(Catalogue& catalogue, const QString& group, const ExportSink& write)
{
    QStringList names = catalogue.loadGroupNames();
    // Shortcuts whose group has no row go under the unfiled group, which is added when there is none.
    // Finding them walks the whole index, which one group of its own does not need.
    const bool ownGroup = !group.isEmpty() && group != unfiledGroupName() && names.contains(group);
    const bool outside = !ownGroup && catalogue.hasShortcutsOutsideGroups();
    if (outside && !names.contains(unfiledGroupName()))
        names << unfiledGroupName();
    if (!group.isEmpty()) {
        if (!names.contains(group))
            throw Exception(Text::tr("没有名为“%1”的类别").arg(group));
        names = QStringList{group};
    }

    ExportSummary summary;
    QByteArray out = fileStart();
    for (const QString& name : std::as_const(names)) {
        appendGroupStart(out, name, summary.groups == 0);
        ++summary.groups;
        GroupPages own(catalogue, name, GroupPages::Rows::OfGroup);
        std::optional<GroupPages> others;
        if (outside && name == unfiledGroupName())
            others.emplace(catalogue, name, GroupPages::Rows::OutsideGroups);
        bool firstShortcut = true;
        for (;;) {
            // The two kinds merged in index order, as the unfiled group shows them.
            Shortcut* mine = own.peek();
            Shortcut* other = others ? others->peek() : nullptr;
            if (!mine && !other)
                break;
            if (other && (!mine || other->index < mine->index)) {
                appendShortcut(out, *other, firstShortcut);
                others->pop();
            } else {
                appendShortcut(out, *mine, firstShortcut);
                own.pop();
            }
            firstShortcut = false;
            ++summary.shortcuts;
            if (out.size() >= kPieceBytes) {
                write(out);
                out.clear();
            }
        }
        appendGroupEnd(out, !firstShortcut);
    }
    out += fileEnd(summary.groups > 0);
    write(out);
    return summary;
}

ExportSummary exportCatalogueFile(Catalogue& catalogue, const QString& group, const QString& fileName)
{
    Platform::FileSave file(fileName);
    const ExportSummary summary = writeCatalogue(catalogue, group, [&](const QByteArray& piece) {
        // A write that failed is said by the commit; what comes after it is not written at all.
        file.write(piece);
    });
    QString error;
    if (!file.commit(&error))
        throw Exception(error);
    return summary;
}

QByteArray exportedCatalogue(Catalogue& catalogue, const QString& group)
{
    QByteArray bytes;
    writeCatalogue(catalogue, group, [&](const QByteArray& piece) { bytes += piece; });
    return bytes;
}

QByteArray writeCatalogueDocument(const CatalogueDocument& document)
{
    QByteArray out = fileStart();
    bool firstGroup = true;
    for (const auto& group : document.groups) {
        appendGroupStart(out, group.name, firstGroup);
        firstGroup = false;
        bool firstShortcut = true;
        for (const Shortcut& shortcut : group.shortcuts) {
            appendShortcut(out, shortcut, firstShortcut);
            firstShortcut = false;
        }
        appendGroupEnd(out, !firstShortcut);
    }
    out += fileEnd(!firstGroup);
    return out;
}

QByteArray readCatalogueFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Text::tr("无法读取文件 %1：%2").arg(fileName, file.errorString()));
    if (file.size() > kMaxCatalogueFileBytes)
        throw Exception(Text::tr("无法导入文件 %1：它有%2 MB，超过了%3 MB的上限。")
                            .arg(fileName)
                            .arg(file.size() / (1024 * 1024))
                            .arg(kMaxCatalogueFileBytes / (1024 * 1024)));
    QByteArray bytes = file.read(kMaxCatalogueFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Exception(Text::tr("无法读取文件 %1：%2").arg(fileName, file.errorString()));
    if (bytes.size() > kMaxCatalogueFileBytes)
        throw Exception(Text::tr("无法导入文件 %1：它超过了%2 MB的上限。")
                            .arg(fileName)
                            .arg(kMaxCatalogueFileBytes / (1024 * 1024)));
    return bytes;
}

CatalogueDocument readCatalogueDocument(const QByteArray& bytes)
{
    if (bytes.size() > kMaxCatalogueFileBytes)
        refuse(Text::tr("文件超过%1 MB").arg(kMaxCatalogueFileBytes / (1024 * 1024)));
    checkBounds(bytes);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(Text::tr("它不是有效的JSON（第%1字节处：%2）").arg(error.offset + 1).arg(error.errorString()));
    if (!json.isObject())
        refuse(Text::tr("它不是Kestrune导出的快捷方式库（最外层应为对象）"));
    const QJsonObject root = json.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        refuse(Text::tr("它不是Kestrune导出的快捷方式库（“format”应为“%1”）").arg(kFormat));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kVersion)
        refuse(Text::tr("不支持这个版本（“version”为%1，这个Kestrune只读得懂%2）")
                   .arg(version.isDouble() ? QString::number(version.toDouble()) : typeName(version))
                   .arg(kVersion));
    const QJsonValue groups = root.value(QStringLiteral("groups"));
    if (!groups.isArray())
        wrongType(Where{}, QStringLiteral("groups"), Text::tr("数组"), groups);

    CatalogueDocument document;
    int total = 0;
    const QJsonArray groupArray = groups.toArray();
    if (groupArray.size() > kMaxSmallInt)
        refuse(Text::tr("类别超过%1个").arg(kMaxSmallInt));
    for (int g = 0; g < groupArray.size(); ++g) {
        Where where;
        where.group = g;
        const QJsonValue groupValue = groupArray.at(g);
        if (!groupValue.isObject())
            wrongType(where, QString(), Text::tr("对象"), groupValue);
        const QJsonObject group = groupValue.toObject();
        CatalogueDocument::Group entry;
        entry.name = textField(group, QStringLiteral("name"), where, kMaxGroupName, true);
        if (entry.name.trimmed().isEmpty())
            refuse(Text::tr("%1是空的").arg(where.of(QStringLiteral("name"))));
        where.groupName = entry.name;
        const QJsonValue shortcuts = group.value(QStringLiteral("shortcuts"));
        if (!shortcuts.isArray())
            wrongType(where, QStringLiteral("shortcuts"), Text::tr("数组"), shortcuts);
        const QJsonArray shortcutArray = shortcuts.toArray();
        total += int(qMin<qsizetype>(shortcutArray.size(), kMaxSmallInt + 1));
        if (total > kMaxSmallInt)
            refuse(Text::tr("快捷方式超过%1个，快捷方式库放不下").arg(kMaxSmallInt));
        for (int s = 0; s < shortcutArray.size(); ++s) {
            where.shortcut = s;
            entry.shortcuts.push_back(shortcutOf(shortcutArray.at(s), where));
        }
        document.groups.push_back(std::move(entry));
    }
    return document;
}

QString ImportReport::summary() const
{
    if (groupsAdded > 0 && skipped > 0)
        return Text::tr("导入了%n个快捷方式，新建了%1个类别，跳过了%2个已有的快捷方式。", nullptr, added)
            .arg(groupsAdded)
            .arg(skipped);
    if (groupsAdded > 0)
        return Text::tr("导入了%n个快捷方式，新建了%1个类别。", nullptr, added).arg(groupsAdded);
    if (skipped > 0)
        return Text::tr("导入了%n个快捷方式，跳过了%1个已有的快捷方式。", nullptr, added).arg(skipped);
    return Text::tr("导入了%n个快捷方式。", nullptr, added);
}

ImportReport importCatalogueDocument(Catalogue& catalogue, const CatalogueDocument& document)
{
    if (catalogue.isReadOnly())
        throw Exception(catalogue.readOnlySentence());
    // What makes two shortcuts the same; no stored text holds a NUL. Built here, as a QString: a
    // concatenation handed out lazily would refer to the separators after they are gone.
    const auto key = [](const QString& group, const QString& path, const QString& parameters) -> QString {
        return group + QChar(0) + path + QChar(0) + parameters;
    };
    QSet<QString> existing;
    {
        const ShortcutList all = catalogue.loadShortcutsWithoutPictures(QString());
        for (const auto& shortcut : all)
            existing.insert(key(shortcut->groupName, shortcut->path, shortcut->parameters));
    }
    ImportReport report;
    catalogue.transaction([&] {
        for (const auto& group : document.groups) {
            if (catalogue.ensureGroup(group.name)) {
                ++report.groupsAdded;
                report.addedGroups << group.name;
            }
            for (const Shortcut& shortcut : group.shortcuts) {
                if (existing.contains(key(group.name, shortcut.path, shortcut.parameters))) {
                    ++report.skipped;
                    continue;
                }
                Shortcut copy = shortcut;
                copy.groupName = group.name;
                copy.index = 0;
                catalogue.addShortcut(copy, Catalogue::Picture::AsGiven);
                ++report.added;
                report.addedIndexes << copy.index;
            }
        }
    });
    return report;
}
