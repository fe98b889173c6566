// The parts of the test support that differ on Windows.
#include "TestSupport.h"

void useDesktopFolders(const QString&, const QString&) {}

// Windows has no read-only bind mount, and Wine lets every folder be written; the tests that need a
// write-protected medium say so and do without.
ReadOnlyMount::ReadOnlyMount(const QString& folder) : m_folder(folder)
{
    m_reason = QStringLiteral("no folder can be made read-only here");
}

ReadOnlyMount::~ReadOnlyMount() = default;
