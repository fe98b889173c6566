/*
 * Hands the toolbar's overflow buttons the drawn chevrons, pointing along the toolbar, and leaves
 * every other standard picture to the wrapped platform style.
 */
#include "ui/common/ApplicationStyle.h"

#include "ui/art/Artwork.h"

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return Artwork::toolbarExtensionIcon(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return Artwork::toolbarExtensionIcon(Qt::Vertical);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
