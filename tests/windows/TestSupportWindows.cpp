// The parts of the test support that differ on Windows.
#include "TestSupport.h"

#include <windows.h>

void startAsAFreshUser(const QString&, const QString&)
{
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                         L"Kestrune");
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", L"removedrive");
}

// Windows has no read-only bind mount, and Wine lets every folder be written; the tests that need a
// write-protected medium say so and do without.
ReadOnlyMount::ReadOnlyMount(const QString& folder) : m_folder(folder)
{
    m_reason = QStringLiteral("no folder can be made read-only here");
}

ReadOnlyMount::~ReadOnlyMount() = default;
