/*
 * Turns catalogue failures into user messages. kindOf maps a QSqlError to a Kind through its
 * SQLite result code. sentence gives a translated line naming the file for each Kind, and the
 * constructor appends the engine's own text as a second line when there is any. The Kinds kindOf
 * never returns (CannotCreateFolder, Full, NewerVersion, NotWritten) arise only when a caller
 * constructs the error with them directly.
 */
#include "store/CatalogueError.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {

// This file's sentences, translated in the context "Catalogue".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Catalogue)
};

QString messageOf(CatalogueError::Kind kind, const QString& file, const QString& detail)
{
    const QString sentence = CatalogueError::sentence(kind, file);
    // With an empty detail the message is the sentence alone; otherwise the detail follows on its
    // own line.
    return detail.isEmpty() ? sentence : Text::tr("%1\n详细信息：%2").arg(sentence, detail);
}

// SQLite's primary result codes, as Qt's driver reports them.
enum SqliteCode
{
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kCantOpen = 14,
    kFull = 13,
    kConstraint = 19,
    kMismatch = 20,
    kNotADb = 26,
};

} // namespace

// Kind, file and detail are kept apart from the composed message so that callers can test the kind
// or show the parts separately.
CatalogueError::CatalogueError(Kind kind, const QString& file, const QString& detail)
    : Exception(messageOf(kind, file, detail)), m_kind(kind), m_file(file), m_detail(detail)
{}

CatalogueError::Kind CatalogueError::kindOf(const QSqlError& error)
{
    bool ok = false;
    // Keeping the low byte reduces an extended code to its primary code: 261 & 0xff is 5, which
    // maps to Busy. An empty or non-numeric code leaves ok false.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok) {
        // Without a code the driver itself failed: Qt says so in English only.
        if (error.driverText().contains(QLatin1String("Driver not loaded")) ||
            error.databaseText().contains(QLatin1String("Driver not loaded")))
            return Kind::DriverMissing;
        return Kind::Other;
    }
    switch (code) {
    // Busy and locked both mean another connection holds the file, so they share one sentence.
    case kBusy:
    case kLocked:
        return Kind::Busy;
    case kReadOnly:
        return Kind::ReadOnly;
    case kIoErr:
        return Kind::Io;
    case kCorrupt:
        return Kind::Damaged;
    case kCantOpen:
        return Kind::CannotOpen;
    case kFull:
        return Kind::DiskFull;
    // Constraint and type-mismatch failures both mean the tables rejected a value.
    case kConstraint:
    case kMismatch:
        return Kind::Refused;
    case kNotADb:
        return Kind::NotADatabase;
    default:
        return Kind::Other;
    }
}

QString CatalogueError::sentence(Kind kind, const QString& file)
{
    switch (kind) {
    case Kind::Damaged:
        return Text::tr("快捷方式库文件已损坏，有些快捷方式读不出来：%1").arg(file);
    case Kind::NotADatabase:
        return Text::tr("这个文件不是快捷方式库，Kestrune没有改动它：%1").arg(file);
    case Kind::CannotOpen:
        return Text::tr("无法打开快捷方式库文件：%1").arg(file);
    case Kind::CannotCreateFolder:
        return Text::tr("无法建立存放快捷方式库的文件夹：%1").arg(file);
    case Kind::ReadOnly:
        return Text::tr("快捷方式库是只读的，修改没有保存：%1").arg(file);
    case Kind::DiskFull:
        return Text::tr("磁盘已满，修改没有保存到快捷方式库：%1").arg(file);
    case Kind::Busy:
        return Text::tr("快捷方式库正被另一个程序使用，修改没有保存，请稍后再试：%1").arg(file);
    case Kind::Refused:
        return Text::tr("快捷方式库不接受这个值（超出范围或过长），修改没有保存：%1").arg(file);
    case Kind::Io:
        return Text::tr("读写快捷方式库文件时出错：%1").arg(file);
    case Kind::DriverMissing:
        return Text::tr("缺少SQLite数据库驱动，无法打开快捷方式库：%1").arg(file);
    case Kind::Full:
        return Text::tr("快捷方式库已满：快捷方式的编号已用到32767，不能再添加：%1").arg(file);
    case Kind::NewerVersion:
        return Text::tr("快捷方式库由较新版本的Kestrune建立，只能以只读方式打开：%1").arg(file);
    case Kind::NotWritten:
        return Text::tr("快捷方式库是只读的，这次没有做任何修改：%1").arg(file);
    case Kind::Other:
        break;
    }
    // Other, and any value outside the listed Kinds, falls through to this generic sentence.
    return Text::tr("快捷方式库操作失败：%1").arg(file);
}
