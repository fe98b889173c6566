#include "ui/main/ShortcutModel.h"

#include "base/Exception.h"
#include "settings/Settings.h"
#include "store/Catalogue.h"
#include "ui/common/MissingTargetIcon.h"

ShortcutModel::ShortcutModel(Catalogue& catalogue, Settings& settings, QObject* parent)
    : QAbstractListModel(parent), m_catalogue(catalogue), m_settings(settings), m_pictures(kPictureCacheSize),
      m_missingPicture(QPixmap::fromImage(missingTargetIcon()))
{}

ShortcutModel::~ShortcutModel() = default;

int ShortcutModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags ShortcutModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool ShortcutModel::targetExists(int row) const
{
    const Row& r = m_rows.at(std::size_t(row));
    if (r.exists < 0)
        r.exists = r.shortcut->targetExists(m_settings) ? 1 : 0;
    return r.exists == 1;
}

QPixmap ShortcutModel::pictureOf(const Row& row) const
{
    const Shortcut* shortcut = row.shortcut.get();
    if (const QPixmap* cached = m_pictures.object(shortcut))
        return *cached;
    const bool sharp = m_pictureRatio > 1.0;
    const QSize large(Shortcut::kLargeIconSize, Shortcut::kLargeIconSize);
    QImage picture = sharp && shortcut->largeIcon.size() == large ? shortcut->largeIcon : shortcut->icon;
    if (picture.isNull()) {
        try {
            // The large picture is read only where it is drawn, like the small one: a list at ratio 1
            // never reads it.
            if (sharp && shortcut->index > 0)
                picture = m_catalogue.loadLargePicture(shortcut->index);
            if (picture.isNull())
                picture = m_catalogue.loadPicture(shortcut->index);
        } catch (const Exception& e) {
            // No exception may leave a paint; the row shows the missing-target picture and the window is
            // told once, after the paint.
            if (!m_readFailureSaid) {
                m_readFailureSaid = true;
                const QString message = e.message();
                auto* self = const_cast<ShortcutModel*>(this);
                QMetaObject::invokeMethod(
                    self, [self, message] { Q_EMIT self->readFailed(message); }, Qt::QueuedConnection);
            }
            return m_missingPicture;
        }
    }
    if (picture.isNull()) {
        // Nothing stored: taken afresh for the screen, as every fill does; the catalogue keeps what it has.
        Shortcut copy = *shortcut;
        copy.captureIcon(m_settings);
        picture = sharp ? copy.largeIcon : copy.icon;
    }
    // Another writer may have stored a picture of any size; the list's cells are made for the captured one.
    const QSize cell(Shortcut::kIconSize, Shortcut::kIconSize);
    const bool isLarge = sharp && picture.size() == large;
    if (!isLarge && picture.size() != cell)
        picture = picture.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The large picture covers the same cell with two pixels for one.
    if (isLarge)
        picture.setDevicePixelRatio(2.0);
    auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(picture)));
    const QPixmap result = *pixmap;
    m_pictures.insert(shortcut, pixmap);
    return result;
}

void ShortcutModel::setPictureRatio(qreal ratio)
{
    if (qFuzzyCompare(ratio, m_pictureRatio))
        return;
    m_pictureRatio = ratio;
    m_pictures.clear();
}

QVariant ShortcutModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const Shortcut& shortcut = *row.shortcut;
    switch (role) {
    case Qt::DisplayRole:
        return shortcut.name;
    case Qt::DecorationRole:
        return targetExists(index.row()) ? pictureOf(row) : m_missingPicture;
    case Qt::ToolTipRole: {
        // A caption shows two lines of a long name at most; the tooltip has the whole name and where it
        // leads.
        //: A shortcut's name, target and group.
        if (m_groupInToolTips)
            return tr("%1\n%2\n类别：%3").arg(shortcut.name, shortcut.target(m_settings), shortcut.groupName);
        return QString(shortcut.name + QLatin1Char('\n') + shortcut.target(m_settings));
    }
    default:
        return {};
    }
}

void ShortcutModel::setRestOfGroup(const QString& groupName, int afterIndex, bool leaveOutMissing)
{
    m_rest = Rest{groupName, afterIndex, leaveOutMissing};
}

void ShortcutModel::fetchRest()
{
    if (!m_rest)
        return;
    const Rest rest = *std::exchange(m_rest, std::nullopt);
    ShortcutList shortcuts = m_catalogue.loadShortcutsWithoutPictures(rest.group, rest.afterIndex, -1);
    if (rest.leaveOutMissing) {
        const int total = int(shortcuts.size());
        // The bar repaints at every new value, so it moves in steps of a hundredth.
        const int step = qMax(1, total / 100);
        ShortcutList found;
        for (int done = 0; done < total; ++done) {
            if (shortcuts[std::size_t(done)]->targetExists(m_settings))
                found.push_back(std::move(shortcuts[std::size_t(done)]));
            if ((done + 1) % step == 0)
                Q_EMIT testingTargets(done + 1, total);
        }
        Q_EMIT testingTargets(0, total);
        shortcuts = std::move(found);
    }
    appendShortcuts(std::move(shortcuts), rest.leaveOutMissing);
    Q_EMIT restFetched();
}

void ShortcutModel::setShortcuts(ShortcutList shortcuts, bool testedAndFound)
{
    m_rest.reset(); // what a fill had left to read belongs to rows that are gone now
    m_rowsByIndexValid = false;
    beginResetModel();
    m_readFailureSaid = false;
    m_pictures.clear();
    m_rows.clear();
    m_rows.reserve(shortcuts.size());
    for (auto& shortcut : shortcuts)
        m_rows.push_back({std::move(shortcut), qint8(testedAndFound ? 1 : -1)});
    endResetModel();
}

void ShortcutModel::appendShortcut(std::unique_ptr<Shortcut> shortcut, bool exists)
{
    m_rowsByIndexValid = false;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back({std::move(shortcut), qint8(exists ? 1 : 0)});
    endInsertRows();
}

void ShortcutModel::appendShortcuts(ShortcutList shortcuts, bool testedAndFound)
{
    if (shortcuts.empty())
        return;
    m_rowsByIndexValid = false;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(shortcuts.size()) - 1);
    for (auto& shortcut : shortcuts)
        m_rows.push_back({std::move(shortcut), qint8(testedAndFound ? 1 : -1)});
    endInsertRows();
}

void ShortcutModel::removeShortcutAt(int row)
{
    m_rowsByIndexValid = false;
    beginRemoveRows(QModelIndex(), row, row);
    m_pictures.remove(m_rows[std::size_t(row)].shortcut.get());
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ShortcutModel::swapRows(int first, int second)
{
    m_rowsByIndexValid = false;
    if (first == second)
        return;
    std::swap(m_rows[std::size_t(first)], m_rows[std::size_t(second)]);
    Q_EMIT dataChanged(index(first), index(first));
    Q_EMIT dataChanged(index(second), index(second));
}

void ShortcutModel::clear()
{
    setShortcuts({});
}

Shortcut* ShortcutModel::shortcutAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].shortcut.get() : nullptr;
}

int ShortcutModel::rowOfShortcut(int shortcutIndex) const
{
    // Restoring a selection of thousands after a refill asks this thousands of times.
    if (!m_rowsByIndexValid) {
        m_rowsByIndex.clear();
        m_rowsByIndex.reserve(qsizetype(m_rows.size()));
        for (int row = 0; row < int(m_rows.size()); ++row)
            m_rowsByIndex.insert(m_rows[std::size_t(row)].shortcut->index, row);
        m_rowsByIndexValid = true;
    }
    return m_rowsByIndex.value(shortcutIndex, -1);
}
