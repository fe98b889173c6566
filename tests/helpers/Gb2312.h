#pragma once

// The Han characters of GB2312, the set every Simplified Chinese system can write, decoded by the system's
// own converter (iconv on Linux, the code page 936 tables on Windows).

#include <QString>

// Every character of GB2312's two Han levels (rows 16 to 87), in code order; empty when the system has no
// converter for GB2312.
QString gb2312Han();
