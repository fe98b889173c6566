#pragma once

// Shortcuts whose target is missing, told apart: a target that is gone (its folder or medium is there, the
// file is not) may be cleaned away; one that is unreachable (it lies on a removable medium or a mount point
// that is not mounted now, or on %removedrive% while no drive is found) comes back with its medium.

#include "model/Shortcut.h"

#include <QString>
#include <QStringList>

#include <vector>

class Catalogue;

// Where media are mounted, as the system says now; tests hand in their own.
struct MediaLayout
{
    QStringList removableRoots;      // a medium is mounted at a folder right under one of these
    QStringList declaredMountPoints; // /etc/fstab's
    QStringList mountedPoints;       // where something is mounted now

    static MediaLayout current();
};

enum class DeadReason
{
    Gone,
    Unreachable
};

// Why a missing target is missing. storedPath is the path as stored, target the same expanded;
// removeDrive the value %removedrive% stands for, or empty when it stands for nothing.
DeadReason deadReason(const QString& storedPath, const QString& target, const QString& removeDrive,
                      const MediaLayout& media);
// In a sentence for the user.
QString deadReasonText(DeadReason reason);

struct DeadShortcut
{
    Shortcut shortcut; // without its picture
    DeadReason reason;
};

// Every shortcut of the catalogue whose target is missing, in index order.
std::vector<DeadShortcut> findDeadShortcuts(Catalogue& catalogue, const MediaLayout& media);
