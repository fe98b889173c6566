#include "ui/main/FindAsYouType.h"

#include "store/Catalogue.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// How long the window waits after a fill, idle, before it makes the keys ahead of the first keystroke.
constexpr int kPrepareDelayMs = 500;
// A slice of keys takes well under a frame; a find already open makes the rest itself.
constexpr std::size_t kKeysPerSlice = 250;
// The keys cost about 800 bytes a shortcut: made ahead for a catalogue of ordinary size, they would hold tens
// of megabytes for one of thirty thousand that may never be searched. Those wait for a keystroke.
constexpr int kMadeAheadAtMost = 10000;

} // namespace

FindAsYouType::FindAsYouType(Catalogue& catalogue, QLineEdit* field, Runner runner, QObject* parent)
    : QObject(parent), m_catalogue(catalogue), m_field(field), m_runner(std::move(runner)),
      m_prepareTimer(new QTimer(this))
{
    m_prepareTimer->setSingleShot(true);
    m_prepareTimer->setInterval(kPrepareDelayMs);
    connect(m_prepareTimer, &QTimer::timeout, this, &FindAsYouType::prepareSlice);
    connect(m_field, &QLineEdit::textChanged, this, [this] { Q_EMIT queryChanged(); });
}

FindAsYouType::~FindAsYouType() = default;

bool FindAsYouType::startsFind(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    return text == QLatin1String("/") || text.front().isLetterOrNumber() || text.front().isHighSurrogate();
}

void FindAsYouType::open(const QString& text)
{
    if (!m_open) {
        Q_EMIT aboutToOpen();
        m_open = true;
        // Made on first use: its picture is Qt's PNG file, and the first PNG read loads every image plug-in,
        // which the window's start is better without.
        m_field->setClearButtonEnabled(true);
        // Its button is spoken by the action's text, which Qt leaves empty.
        if (auto* clear = m_field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
            clear->setText(tr("清除"));
        m_field->show();
    }
    m_field->setFocus();
    if (!text.isEmpty() && text != QLatin1String("/"))
        m_field->setText(m_field->text() + text);
}

void FindAsYouType::close()
{
    if (!m_open)
        return;
    m_open = false;
    {
        const QSignalBlocker blocker(m_field);
        m_field->clear();
    }
    m_field->hide();
    Q_EMIT closed();
}

bool FindAsYouType::hasQuery() const
{
    return m_open && !m_field->text().trimmed().isEmpty();
}

bool FindAsYouType::isStale() const
{
    return !m_loaded || m_loadedAt != m_catalogue.changeCount();
}

void FindAsYouType::loadRows()
{
    m_entries.clear();
    m_unkeyed = m_catalogue.loadShortcutsWithoutPictures(QString());
    m_entries.reserve(m_unkeyed.size());
    m_loaded = true;
    m_loadedAt = m_catalogue.changeCount();
}

bool FindAsYouType::makeKeys(std::size_t most)
{
    const std::size_t end = std::min(m_unkeyed.size(), m_entries.size() + most);
    for (std::size_t i = m_entries.size(); i < end; ++i) {
        NameKey key(m_unkeyed[i]->name, m_unkeyed[i]->path);
        m_entries.push_back({std::move(m_unkeyed[i]), std::move(key)});
    }
    if (m_entries.size() < m_unkeyed.size())
        return false;
    m_unkeyed.clear();
    return true;
}

void FindAsYouType::prepareWhenIdle()
{
    m_prepareTimer->start();
}

void FindAsYouType::prepareSlice()
{
    if (m_open)
        return;
    m_runner([this] {
        if (isStale()) {
            if (m_catalogue.maxShortcutIndex() > kMadeAheadAtMost)
                return;
            loadRows();
        }
        if (!makeKeys(kKeysPerSlice))
            QTimer::singleShot(0, this, &FindAsYouType::prepareSlice);
    });
}

ShortcutList FindAsYouType::results()
{
    const QString query = normalizedQuery(m_field->text());
    if (isStale())
        loadRows();
    makeKeys(m_unkeyed.size());
    std::vector<FindCandidate> found;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry& entry = m_entries[std::size_t(i)];
        const MatchRank rank = entry.key.match(query);
        if (rank != MatchRank::None)
            found.push_back({rank, entry.shortcut->runCount, int(entry.shortcut->name.size()), i});
    }
    std::stable_sort(found.begin(), found.end(), findsBefore);
    ShortcutList shortcuts;
    shortcuts.reserve(found.size());
    for (const FindCandidate& candidate : found)
        shortcuts.push_back(std::make_unique<Shortcut>(*m_entries[std::size_t(candidate.index)].shortcut));
    return shortcuts;
}
