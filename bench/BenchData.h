#pragma once

// The data the benchmarks make for themselves in a temporary folder.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Folder tails against program names, as a search of an applications folder produces them.
std::vector<std::pair<QString, QString>> realisticPairs(int count);

// A tree of about files files in folders folders: vendor/product folders holding programs and their
// companions. Returns the number of files made.
int makeTree(const QString& root, int folders, int filesPerFolder);

// A catalogue of count shortcuts in the group G of the state folder, each to an existing file of the tree,
// with its picture stored.
void makeCatalogue(const QString& stateDir, const QString& treeRoot, int count);

// A catalogue as another program may leave it: groups groups, in the order G00000, G00001 ..., and count
// shortcuts dealt out to them in turn (shortcut i to group i % groups), each to an existing file of the
// tree and each with a picture of its own stored as a 128x128 32-bit BMP, 64 KB.
void makeWideCatalogue(const QString& stateDir, const QString& treeRoot, int groups, int count);

// An export file of count shortcuts in groups of 100, each with a side x side PNG picture of its own (a disc
// on white, with a palette, about 4 KB at 1024x1024). Returns the file's size in bytes.
qint64 makeImportFile(const QString& fileName, int count, int side);
