/*
 * Walks every two-byte code of the Han rows through one iconv descriptor, a code at a time, and
 * appends each UTF-16 result in code order; codes the converter refuses are left out.
 */
#include "helpers/Gb2312.h"

#include <iconv.h>

QString gb2312Han()
{
    iconv_t cd = iconv_open("UTF-16LE", "GB2312");
    if (cd == iconv_t(-1))
        return {};
    QString all;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            char in[2] = {char(row), char(cell)};
            char16_t out[4] = {};
            char* inPtr = in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 2;
            std::size_t outLeft = sizeof out;
            // Resets the converter's state, so a refused code leaves nothing behind for the next
            // one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1))
                continue; // the unassigned cells at the end of row 55
            all += QStringView(out, (sizeof out - outLeft) / sizeof(char16_t));
        }
    }
    iconv_close(cd);
    return all;
}
