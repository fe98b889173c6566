#include "ui/art/Artwork.h"

#include "ui/art/ArtworkDrawing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <functional>
#include <iterator>

namespace Artwork {

namespace {

// The pictures at the sizes the window shows them, rendered by the drawing code when the program was built:
// drawing some twenty antialiased pictures at every start cost a millisecond or more before the first paint.
#include "ui/art/ArtworkRendered.inc"

// The sizes an icon engine offers: those the build rendered, so that no size shown is drawn at run time.
template <std::size_t N> QList<int> sizesOf(const int (&sizes)[N])
{
    return QList<int>(std::begin(sizes), std::end(sizes));
}

// A rendering made at build time, shared without a copy.
QImage rendered(const quint32* pixels, int size)
{
    return QImage(reinterpret_cast<const uchar*>(pixels), size, size, size * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage toolbarImage(int index, int size)
{
    if (index < 0 || index >= ToolbarPictureCount || size < 1)
        return {};
    if (size == 16)
        return rendered(kToolbar16[index], 16);
    if (size == 32)
        return rendered(kToolbar32[index], 32);
    return drawToolbarImage(index, size);
}

namespace {

// Draws a picture only when a size of it is first asked for: a window of twenty actions and a tray would
// otherwise draw forty pictures at start that nobody sees.
class DrawnIconEngine : public QIconEngine
{
public:
    DrawnIconEngine(std::function<QImage(int)> draw, QList<int> sizes)
        : m_draw(std::move(draw)), m_sizes(std::move(sizes))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        // The drawings are made for their own sizes; the nearest one at least as large is scaled down.
        const int wanted = qMax(size.width(), size.height());
        int drawn = m_sizes.last();
        for (int s : m_sizes) {
            if (s >= wanted) {
                drawn = s;
                break;
            }
        }
        const quint64 key = quint64(drawn) << 8 | quint64(mode);
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
            return found->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(m_draw(drawn));
        if (mode != QIcon::Normal) {
            if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                pixmap = application->style()->generatedIconPixmap(mode, pixmap, &option);
            }
        }
        m_cache.insert(key, pixmap);
        return drawn == wanted ? pixmap : pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : m_sizes)
            sizes << QSize(s, s);
        return sizes;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(m_draw, m_sizes); }

private:
    std::function<QImage(int)> m_draw;
    QList<int> m_sizes;
    QHash<quint64, QPixmap> m_cache;
};

} // namespace

QIcon toolbarIcon(int index)
{
    if (index < 0 || index >= ToolbarPictureCount)
        return {};
    return QIcon(new DrawnIconEngine([index](int size) { return toolbarImage(index, size); },
                                     sizesOf(kRenderedToolbarSizes)));
}

namespace {

// A symbolic picture is one grey shape that the desktop's toolkit paints in the text colour of its theme; Qt
// shows it in the grey it was drawn in, which is pale on a light toolbar and lost on a dark one. It is
// painted here in the palette's button text colour, asked for at every paint, so it follows a change of
// theme as the toolbar's text does.
class SymbolicIconEngine : public QIconEngine
{
public:
    explicit SymbolicIconEngine(QIcon source) : m_source(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = scaledPixmap(rect.size(), mode, state, ratio);
        painter->drawPixmap(rect, shown);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QImage image = m_source.pixmap(size, scale, QIcon::Normal, state)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QPalette palette = QGuiApplication::palette();
        const QColor colour = mode == QIcon::Disabled
                                  ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                              : mode == QIcon::Selected ? palette.color(QPalette::HighlightedText)
                                                        : palette.color(QPalette::ButtonText);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_source.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_source.availableSizes(mode, state);
    }
    QString iconName() override { return m_source.name(); }
    QString key() const override { return QStringLiteral("KestruneSymbolic"); }
    QIconEngine* clone() const override { return new SymbolicIconEngine(m_source); }

private:
    QIcon m_source;
};

} // namespace

QIcon toolbarExtensionIcon(Qt::Orientation orientation)
{
    // A chevron is a sign like a text's, not a picture: it takes the toolbar's text colour.
    return QIcon(new SymbolicIconEngine(QIcon(
        new DrawnIconEngine([orientation](int size) { return drawToolbarExtensionImage(orientation, size); },
                            sizesOf(kRenderedToolbarSizes)))));
}

QIcon actionIcon(const QString& standardName, int index)
{
    if (standardName.isEmpty())
        return toolbarIcon(index);
    // The symbolic form first: GNOME's theme keeps its full-colour action pictures only as pale leftovers
    // from older versions, which look like disabled buttons beside the rest of the desktop.
    const QString symbolic = standardName + QStringLiteral("-symbolic");
    if (QIcon::hasThemeIcon(symbolic))
        return QIcon(new SymbolicIconEngine(QIcon::fromTheme(symbolic)));
    if (QIcon::hasThemeIcon(standardName))
        return QIcon::fromTheme(standardName);
    return toolbarIcon(index);
}

QImage applicationImage(int size)
{
    for (const RenderedEmblem& emblem : kApplication) {
        if (emblem.size == size)
            return rendered(emblem.pixels, size);
    }
    return drawApplicationImage(size);
}

QIcon applicationIcon()
{
    return QIcon(new DrawnIconEngine(applicationImage, sizesOf(kRenderedApplicationSizes)));
}

} // namespace Artwork
