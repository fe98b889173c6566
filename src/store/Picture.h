#pragma once

// The stored form of a shortcut's picture: a complete BMP file image.

#include <QByteArray>
#include <QImage>

// Empty for the empty picture.
QByteArray pictureToBmp(const QImage& picture);
// Any valid BMP image; bytes that are no picture give the empty picture.
QImage bmpToPicture(const QByteArray& bytes);

// The large picture's stored form: a PNG, which holds a 64x64 picture in a few kilobytes where a BMP of it
// takes sixteen, on a medium that may be small. Empty for the empty picture.
QByteArray largePictureToPng(const QImage& picture);
// The large picture from its stored bytes; bytes that are no picture give the empty picture.
QImage storedLargePicture(const QByteArray& bytes);

// The picture as the catalogue keeps it: 32x32 like a captured one. A picture of another size or with
// transparency is scaled to fit with its aspect kept and drawn centred on the white square a capture starts
// from; the empty picture stays empty.
QImage fittedPicture(const QImage& picture);
