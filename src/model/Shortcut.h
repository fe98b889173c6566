#pragma once

// One catalogue entry: a named reference to a program, document or folder, with what it takes to open it.
// It knows how its target looks and whether it exists, and how to open it; counting the run is the
// business of whoever runs it.

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class Settings;

class Shortcut
{
public:
    // The size of a captured picture, which is also the size of the main list's images.
    static constexpr int kIconSize = 32;
    // The size of the picture taken beside it for screens that show two pixels for one.
    static constexpr int kLargeIconSize = 2 * kIconSize;

    int index = 0; // the catalogue's key and display order; 0 until the catalogue gives one out
    QString groupName;
    QString name;
    QString path; // as stored: it may begin with a variable reference such as %removedrive%
    QString parameters;
    QImage icon; // a null image is the empty picture
    // The same icon at the large size, taken with icon and meaningful only beside it; null when none was.
    QImage largeIcon;
    int showCmd = 5;
    bool autoRun = false;
    int runCount = 0;
    bool isDir = false;

    // The stored path with a leading variable reference expanded: the target as it is today.
    QString target(const Settings& settings) const;

    // Takes a 32x32 picture of the target's icon on white, and a 64x64 one beside it; white squares when
    // there is none.
    void captureIcon(const Settings& settings);
    bool pathIsEmpty() const { return path.isEmpty(); }
    bool targetExists(const Settings& settings) const;

    // Opens the target with its parameters in the target's folder; false, with a sentence naming the
    // target in error, when it could not be started at all.
    bool open(const Settings& settings, QString* error) const;
    // Opens the folder that holds the target (the target itself for a folder shortcut); nothing happens
    // when that folder is missing. Raises Exception when the desktop cannot open it.
    void openFolder(const Settings& settings) const;
};

using ShortcutList = std::vector<std::unique_ptr<Shortcut>>;

// A shortcut to a file or folder as a drop of it makes one: a folder is named after itself, a launcher (a
// desktop entry) by the name it gives, any other file after its name without the extension. The picture is
// the catalogue's to capture when it stores it.
Shortcut shortcutToPath(const QString& groupName, const QString& path);

// The picture that stands for a target without an icon.
QImage whiteSquare();
