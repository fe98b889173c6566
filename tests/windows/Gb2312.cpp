#include "helpers/Gb2312.h"

// windows.h comes first: the headers after it build on it.
#include <windows.h>

QString gb2312Han()
{
    QString all;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            // Row 55 of GB2312 ends at D7F9; code page 936 is GBK, which gives its last five cells characters
            // of its own.
            if (row == 0xD7 && cell > 0xF9)
                continue;
            const char in[2] = {char(row), char(cell)};
            wchar_t out[4] = {};
            const int length = ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, in, 2, out, 4);
            if (length <= 0)
                continue; // the unassigned cells at the end of row 55
            all += QString::fromWCharArray(out, length);
        }
    }
    return all;
}
