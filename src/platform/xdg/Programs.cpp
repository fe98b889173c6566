#include "platform/Platform.h"
#include "platform/xdg/Files.h"

#include <QFile>

#include <unistd.h>

// A program is what the kernel would start: an ELF executable or a script that names its interpreter.
// Media formatted FAT or exFAT give every file the execute bit, so the bit alone proves nothing.

namespace Platform {

namespace {

constexpr quint16 kElfTypeExecutable = 2;
constexpr quint16 kElfTypeShared = 3;
constexpr quint32 kProgramHeaderInterpreter = 3;

class ElfReader
{
public:
    ElfReader(const QByteArray& bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    quint16 u16(qsizetype at) const { return quint16(value(at, 2)); }
    quint32 u32(qsizetype at) const { return quint32(value(at, 4)); }
    quint64 u64(qsizetype at) const { return value(at, 8); }

private:
    quint64 value(qsizetype at, int width) const
    {
        quint64 result = 0;
        for (int i = 0; i < width; ++i) {
            const quint64 byte = quint8(m_bytes.at(at + (m_bigEndian ? i : width - 1 - i)));
            result = (result << 8) | byte;
        }
        return result;
    }

    const QByteArray& m_bytes;
    bool m_bigEndian;
};

// An executable, or a position-independent one: a shared object that names a program interpreter.
// Libraries are shared objects too, and have none.
bool isElfProgram(const Xdg::RegularFile& file, const QByteArray& header)
{
    if (!header.startsWith("\x7f"
                           "ELF") ||
        header.size() < 52)
        return false;
    const char elfClass = header.at(4);
    const char encoding = header.at(5);
    if ((elfClass != 1 && elfClass != 2) || (encoding != 1 && encoding != 2))
        return false;
    const bool is64 = elfClass == 2;
    if (is64 && header.size() < 64)
        return false;
    const ElfReader elf(header, encoding == 2);
    const quint16 type = elf.u16(16);
    if (type == kElfTypeExecutable)
        return true;
    if (type != kElfTypeShared)
        return false;
    const quint64 tableOffset = is64 ? elf.u64(32) : elf.u32(28);
    const quint16 entrySize = elf.u16(is64 ? 54 : 42);
    const quint16 entries = elf.u16(is64 ? 56 : 44);
    if (entrySize < 4 || entries == 0 || entries == 0xffff || tableOffset > quint64(file.size()))
        return false;
    const QByteArray table = file.read(qint64(tableOffset), qint64(entrySize) * entries);
    if (table.size() < qsizetype(entrySize) * entries)
        return false;
    const ElfReader headers(table, encoding == 2);
    for (int i = 0; i < entries; ++i)
        if (headers.u32(qsizetype(i) * entrySize) == kProgramHeaderInterpreter)
            return true;
    return false;
}

} // namespace

QString defaultSearchFolder()
{
    return QStringLiteral("/opt");
}

QString defaultSearchMask()
{
    return QStringLiteral("*");
}

bool isProgramFile(const QString& path)
{
    Xdg::RegularFile file;
    if (!file.open(path) || ::access(QFile::encodeName(path).constData(), X_OK) != 0)
        return false;
    const QByteArray header = file.read(0, 64);
    return header.startsWith("#!") || isElfProgram(file, header);
}

} // namespace Platform
