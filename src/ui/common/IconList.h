#pragma once

// The shared 32x32 picture list of the main view; image 0 is the picture of a missing target.

#include <QColor>
#include <QImage>
#include <QList>

class IconList
{
public:
    int add(const QImage& image);
    // Removes every image from index keep onwards.
    void truncate(int keep);
    int count() const { return int(m_images.size()); }
    const QImage& image(int index) const { return m_images.at(index); }
    void setBackgroundColor(const QColor& color) { m_background = color; }
    QColor backgroundColor() const { return m_background; }

private:
    QList<QImage> m_images;
    QColor m_background = Qt::white;
};
