#include "common/NameMatcher.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/main/GroupTabBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShortcutListView.h"
#include "ui/main/ShortcutModel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

// Find as you type, over every group: typing in the window opens the field, the list shows the matching
// shortcuts best first, Enter runs the selected one, Escape gives the tab back as it was.

bool MainWindow::startsFind(const QKeyEvent* event) const
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    return text == QLatin1String("/") || text.front().isLetterOrNumber() || text.front().isHighSurrogate();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (startsFind(event)) {
        openFind(event->text());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::openFind(const QString& text)
{
    if (!m_finding) {
        m_finding = true;
        m_savedView.selected.clear();
        for (int row : m_shortcutList->selectedRows())
            m_savedView.selected << m_shortcutList->shortcutAt(row)->index;
        m_savedView.scroll = m_shortcutList->verticalScrollBar()->value();
        // Results come from several groups: dropping one onto another would mix their orders.
        m_shortcutList->setExchangeEnabled(false);
        m_shortcutModel->setGroupInToolTips(true);
        // Made on first use: its picture is Qt's PNG file, and the first PNG read loads every image plug-in,
        // which the window's start is better without.
        m_findField->setClearButtonEnabled(true);
        m_findField->show();
    }
    m_findField->setFocus();
    if (!text.isEmpty() && text != QLatin1String("/"))
        m_findField->setText(m_findField->text() + text);
}

void MainWindow::closeFind()
{
    if (!m_finding)
        return;
    m_finding = false;
    {
        const QSignalBlocker blocker(m_findField);
        m_findField->clear();
    }
    m_findField->hide();
    m_shortcutList->setExchangeEnabled(true);
    m_shortcutModel->setGroupInToolTips(false);
    loadShortcutList(currentGroupName());
    QList<int> rows;
    for (int index : std::as_const(m_savedView.selected))
        rows << m_shortcutModel->rowOfShortcut(index);
    m_shortcutList->selectRows(rows);
    m_shortcutList->verticalScrollBar()->setValue(m_savedView.scroll);
    m_shortcutList->setFocus();
    setStatusText(QString());
}

bool MainWindow::findEntriesStale() const
{
    return !m_findLoaded || m_findLoadedAt != m_catalogue.changeCount();
}

bool MainWindow::makeFindKeys(std::size_t most)
{
    const std::size_t end = std::min(m_findUnkeyed.size(), m_findEntries.size() + most);
    for (std::size_t i = m_findEntries.size(); i < end; ++i) {
        NameKey key(m_findUnkeyed[i]->name, m_findUnkeyed[i]->path);
        m_findEntries.push_back({std::move(m_findUnkeyed[i]), std::move(key)});
    }
    if (m_findEntries.size() < m_findUnkeyed.size())
        return false;
    m_findUnkeyed.clear();
    return true;
}

void MainWindow::loadFindRows()
{
    m_findEntries.clear();
    m_findUnkeyed.clear();
    m_catalogue.loadShortcutsWithoutPictures(QString(), m_findUnkeyed);
    m_findEntries.reserve(m_findUnkeyed.size());
    m_findLoaded = true;
    m_findLoadedAt = m_catalogue.changeCount();
}

void MainWindow::ensureFindEntries()
{
    if (findEntriesStale())
        loadFindRows();
    makeFindKeys(m_findUnkeyed.size());
}

void MainWindow::prepareFindSlice()
{
    // A slice of keys takes well under a frame; a find already open makes the rest itself.
    constexpr std::size_t kKeysPerSlice = 250;
    // The keys cost about 800 bytes a shortcut: made ahead for a catalogue of ordinary size, they would hold
    // tens of megabytes for one of thirty thousand that may never be searched. Those wait for a keystroke.
    constexpr int kMadeAheadAtMost = 10000;
    if (m_finding)
        return;
    guarded([this] {
        if (findEntriesStale()) {
            if (m_catalogue.maxShortcutIndex() > kMadeAheadAtMost)
                return;
            loadFindRows();
        }
        if (!makeFindKeys(kKeysPerSlice))
            QTimer::singleShot(0, this, &MainWindow::prepareFindSlice);
    });
}

void MainWindow::showFindResults()
{
    const QString query = normalizedQuery(m_findField->text());
    ensureFindEntries();
    std::vector<FindCandidate> found;
    for (int i = 0; i < int(m_findEntries.size()); ++i) {
        const FindEntry& entry = m_findEntries[std::size_t(i)];
        const MatchRank rank = entry.key.match(query);
        if (rank != MatchRank::None)
            found.push_back({rank, entry.shortcut->runCount, int(entry.shortcut->name.size()), i});
    }
    std::stable_sort(found.begin(), found.end(), findsBefore);

    ShortcutList results;
    results.reserve(found.size());
    for (const FindCandidate& candidate : found)
        results.push_back(std::make_unique<Shortcut>(*m_findEntries[std::size_t(candidate.index)].shortcut));
    showShortcuts(std::move(results));
    if (m_shortcutList->rowCount() > 0)
        m_shortcutList->setCurrentRow(0);
    onFindResultSelected();
}

void MainWindow::onFindResultSelected()
{
    if (!m_finding)
        return;
    const std::optional<Shortcut> shortcut = selectedShortcut();
    setStatusText(shortcut ? QStringLiteral("类别：%1    %2").arg(shortcut->groupName, shortcut->path)
                           : QString());
}
