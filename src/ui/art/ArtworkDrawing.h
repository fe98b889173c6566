#pragma once

// The drawing code of Kestrune's pictures. The program takes the sizes its window shows from renderings
// this code made when the program was built (see Artwork.h); other sizes are drawn when asked for.

#include "ui/art/Artwork.h"

#include <QImage>

namespace Artwork {

// Premultiplied ARGB on a transparent background, size by size pixels; null for an index outside the
// table or a size below 1.
QImage drawToolbarImage(int index, int size);
QImage drawApplicationImage(int size);
// The double chevron of a toolbar's overflow button, pointing along the toolbar.
QImage drawToolbarExtensionImage(Qt::Orientation orientation, int size);

// The sizes rendered at build time.
inline constexpr int kRenderedToolbarSizes[] = {16, 32};
inline constexpr int kRenderedApplicationSizes[] = {16, 22, 32, 48, 64, 128};

} // namespace Artwork
