#pragma once

// Kestrune's texts take the font the desktop chooses for their language. In Chinese, with a Western or
// Japanese default font, every Chinese character would go to a fallback font found at start (a good share of
// the window's start-up time) and could come out in its Japanese form. In English the desktop's font for
// English comes first, so that quotation marks and dashes keep their Latin shapes, and the Chinese one
// follows it for the Chinese names a catalogue holds. The size the desktop chose stays.

#include "settings/InterfaceLanguage.h"

void useInterfaceFont(InterfaceLanguage language);
