#pragma once

// Kestrune speaks Simplified Chinese whatever the user's locale, so its texts take the font the desktop
// chooses for Chinese. With a Western or Japanese default font, every Chinese character would go to a
// fallback font found at start (a good share of the window's start-up time) and could come out in its
// Japanese form. The size the desktop chose stays.
void useChineseInterfaceFont();
