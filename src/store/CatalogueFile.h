#pragma once

// The catalogue as a file a person can read, keep and merge: JSON in UTF-8 with "format":
// "kestrune-catalogue" and "version": 1 first, the groups in their order, each with its shortcuts in order
// and every stored field, the picture as base64 PNG (data/kestrune-catalogue.schema.json describes it).
// Paths are kept as stored, so a %removedrive% path stays portable. Reading checks the whole document
// before anything is written and refuses a damaged or hostile one with a sentence naming what is
// wrong; sizes are bounded before the document is parsed at all.

#include "model/Shortcut.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Catalogue;

// The group that shortcuts without a group row go under, in a file and in a catalogue without groups.
QString unfiledGroupName();

struct CatalogueDocument
{
    struct Group
    {
        QString name;
        std::vector<Shortcut> shortcuts; // index 0: the file carries no indexes
    };
    std::vector<Group> groups;
};

struct ExportSummary
{
    int groups = 0;
    int shortcuts = 0;
};
using ExportSink = std::function<void(const QByteArray& piece)>;

// Writes everything, or the one group named (an empty name: everything), as a catalogue file to write, a
// piece at a time. The groups are read one by one and each a page at a time, so what is held at any moment
// is a page of shortcuts, never the catalogue; a picture goes out as the 32x32 one the catalogue shows and
// an import keeps. Raises Exception naming a group that does not exist, and whatever write raises.
ExportSummary writeCatalogue(Catalogue& catalogue, const QString& group, const ExportSink& write);
// The same into a file, saved whole or not at all; raises Exception with a sentence naming the file.
ExportSummary exportCatalogueFile(Catalogue& catalogue, const QString& group, const QString& fileName);
// The same as one array, for standard output.
QByteArray exportedCatalogue(Catalogue& catalogue, const QString& group = {});
// A document as a catalogue file.
QByteArray writeCatalogueDocument(const CatalogueDocument& document);

// The largest file read at all.
constexpr qint64 kMaxCatalogueFileBytes = 256 * 1024 * 1024;
// Raises Exception with a sentence naming what is wrong.
CatalogueDocument readCatalogueDocument(const QByteArray& bytes);
// Reads a file (bounded by kMaxCatalogueFileBytes); raises Exception naming the file when it cannot.
QByteArray readCatalogueFile(const QString& fileName);

struct ImportReport
{
    int groupsAdded = 0;
    int added = 0;
    int skipped = 0; // the same group, target and parameters as a shortcut already there
    QList<int> addedIndexes;
    QStringList addedGroups;
    // One sentence for the user.
    QString summary() const;
};

// Merges a document in one transaction: groups created when missing and appended in the document's order,
// shortcuts appended, exact duplicates of what the catalogue held before skipped. All or nothing.
ImportReport importCatalogueDocument(Catalogue& catalogue, const CatalogueDocument& document);
