#pragma once

// Kestrune's own pictures, drawn in code so the program ships no image files and has a picture for every
// action whatever icon theme the desktop has (or lacks). Toolbar pictures are laid out on a 16-pixel grid and
// scale cleanly to double size for high-density screens; the application emblem has its own simpler drawing
// for the smallest sizes.

#include <QIcon>
#include <QImage>

namespace Artwork {

// Toolbar and menu pictures, numbered the way the toolbar's image list has always been numbered.
enum ToolbarPicture
{
    NewGroup = 0,
    DeleteGroup = 1,
    RenameGroup = 2,
    ReorderGroups = 3,
    Settings = 4,
    StartupList = 5,
    About = 6,
    NewShortcut = 7,
    BlankPage = 8,
    EditShortcut = 9,
    DeleteShortcut = 10,
    PhysicalDelete = 11,
    TrashCan = 12,
    Search = 13,
    ReplaceText = 14,
    CleanUp = 15,
    Refresh = 16,
    ArrowUp = 17,
    ArrowDown = 18,
    OpenFolder = 19,
    ClosedFolder = 20,
    StarOutline = 21,
    RefreshIconCache = 22,
    PlusSign = 23,
    MinusSign = 24,
    CheckMark = 25,
    Favourites = 26,
    Exit = 27,
    ImportApplications = 28,
    ToolbarPictureCount = 29
};

// A toolbar picture with 16 and 32 pixel renderings; a null icon for an index outside the table.
QIcon toolbarIcon(int index);
// One rendering of a toolbar picture: premultiplied ARGB on a transparent background, size by size pixels.
// A null image for an index outside the table or a size below 1.
QImage toolbarImage(int index, int size = 16);

// The double chevron on a toolbar's button for the actions that do not fit, pointing along the toolbar.
QIcon toolbarExtensionIcon(Qt::Orientation orientation);

// An action's picture: the user's icon theme's picture of that freedesktop standard name (or of its symbolic
// form) when the theme has one, so that the toolbar looks like the rest of the desktop; else the drawn one.
QIcon actionIcon(const QString& standardName, int index);

// The program's own emblem for the title bar, tray and about box, rendered at 16, 22, 32, 48, 64 and 128.
QIcon applicationIcon();
QImage applicationImage(int size);

} // namespace Artwork
