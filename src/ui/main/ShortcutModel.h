#pragma once

// The shortcuts a list shows, one row each. The names and paths are all in memory; whether a target exists
// and what its picture looks like are found out only for the rows that are painted, and the pictures kept in
// a bounded cache, so that a group of thirty thousand costs what the screen shows, not what the group holds.

#include "model/Shortcut.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHash>
#include <QIcon>
#include <QPixmap>

#include <memory>
#include <optional>
#include <vector>

class Catalogue;
class Settings;

class ShortcutModel : public QAbstractListModel
{
    Q_OBJECT

public:
    ShortcutModel(Catalogue& catalogue, Settings& settings, QObject* parent = nullptr);
    ~ShortcutModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The rows shown from now on. Unknown existence is tested when a row is painted; known tells the model
    // that every one of them was tested and found.
    void setShortcuts(ShortcutList shortcuts, bool testedAndFound = false);
    void appendShortcut(std::unique_ptr<Shortcut> shortcut, bool exists);
    void appendShortcuts(ShortcutList shortcuts, bool testedAndFound);
    void removeShortcutAt(int row);
    // Exchanges what two rows show; the rows themselves (and the selection) stay.
    void swapRows(int first, int second);
    void clear();

    Shortcut* shortcutAt(int row) const;
    // The row of the shortcut with this catalogue index; -1 when none shows it.
    int rowOfShortcut(int shortcutIndex) const;
    // Whether the row's target exists (tested once, when first asked).
    bool targetExists(int row) const;
    // The rest of a group whose first page the rows are: those above afterIndex, read by fetchRest() and
    // shown by the same rule for missing targets as the first page. A group of thousands paints its first
    // screen before it has read them all. Any other change of the rows forgets it.
    void setRestOfGroup(const QString& groupName, int afterIndex, bool leaveOutMissing);
    bool hasRest() const { return m_rest.has_value(); }
    void fetchRest();

    // Find results come from several groups: their tooltips say which.
    void setGroupInToolTips(bool shown) { m_groupInToolTips = shown; }
    // How many pictures are decoded and kept now; bounded whatever the number of rows.
    int cachedPictureCount() const { return m_pictures.count(); }

    static constexpr int kPictureCacheSize = 2048;

    // The device pixel ratio of the screen the list is on: above 1 the pictures are the large ones where
    // the catalogue has them. A change drops the pictures decoded for the old ratio.
    void setPictureRatio(qreal ratio);
    qreal pictureRatio() const { return m_pictureRatio; }

Q_SIGNALS:
    // A picture could not be read (a damaged catalogue); said once the painting is over, since the view
    // asks for pictures in the middle of painting.
    void readFailed(const QString& message);
    // The rest of the group was read.
    void restFetched();
    // Targets are being tested to leave out the missing ones: done of total so far.
    void testingTargets(int done, int total);

private:
    struct Row
    {
        std::unique_ptr<Shortcut> shortcut;
        mutable qint8 exists = -1; // -1 not tested yet
    };

    QPixmap pictureOf(const Row& row) const;

    struct Rest
    {
        QString group;
        int afterIndex = 0;
        bool leaveOutMissing = false;
    };

    Catalogue& m_catalogue;
    Settings& m_settings;
    std::vector<Row> m_rows;
    mutable QCache<const Shortcut*, QPixmap> m_pictures;
    QPixmap m_missingPicture;
    bool m_groupInToolTips = false;
    qreal m_pictureRatio = 1.0;
    mutable bool m_readFailureSaid = false;
    mutable QHash<int, int> m_rowsByIndex;
    mutable bool m_rowsByIndexValid = false;
    std::optional<Rest> m_rest;
};
