// Writes bytes to its standard output or standard error through the platform layer, for the tests of what
// reaches a reader:
//
//   kestrune_outputwriter out|err HEX [COUNT]
//
// writes the bytes HEX stands for, repeated COUNT times (once by default), in one call, and exits with 0 when
// they were written, 3 when the reader had gone, and 1, with the error on standard error, when writing
// failed.
#include "platform/Platform.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool toOutput = std::strcmp(argv[1], "out") == 0;
    const long count = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
    const QByteArray bytes = QByteArray::fromHex(argv[2]).repeated(qsizetype(count));
    QString error;
    const Platform::OutputResult result =
        toOutput ? Platform::writeStandardOutput(bytes, &error) : Platform::writeStandardError(bytes);
    if (result == Platform::OutputResult::ReaderGone)
        return 3;
    if (result == Platform::OutputResult::Failed) {
        if (toOutput)
            Platform::writeStandardError(error.toUtf8());
        return 1;
    }
    return 0;
}
