#pragma once

// The stored form of a shortcut's picture: a complete BMP file image.

#include <QByteArray>
#include <QImage>

// Empty for the empty picture.
QByteArray pictureToBmp(const QImage& picture);
// Any valid BMP image; bytes that are no picture give the empty picture.
QImage bmpToPicture(const QByteArray& bytes);
