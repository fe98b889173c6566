/*
 * Appends images, each add returning its new index, and cuts the list's tail.
 */
#include "ui/common/IconList.h"

int IconList::add(const QImage& image)
{
    m_images.append(image);
    return int(m_images.size()) - 1;
}

void IconList::truncate(int keep)
{
    // A negative keep empties the list.
    if (keep < m_images.size())
        m_images.resize(qMax(keep, 0));
}
