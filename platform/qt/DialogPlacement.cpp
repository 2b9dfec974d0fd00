#include "platform/qt/DialogPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace gmh::qt {

namespace {

QPointer<QWidget> placementFrame;

// Where the user left each window (by class and object name) for the rest of the run.
QHash<QString, QPoint>& rememberedPlaces()
{
    static QHash<QString, QPoint> places;
    return places;
}

QString placeKey(const QWidget& window)
{
    return QString::fromLatin1(window.metaObject()->className()) + QLatin1Char('/') + window.objectName();
}

QWidget* anchorOf(const QWidget& window)
{
    if (placementFrame && placementFrame != &window && placementFrame->isVisible())
        return placementFrame;
    if (QWidget* parent = window.parentWidget())
        if (QWidget* top = parent->window(); top && top != &window && top->isVisible())
            return top;
    return nullptr;
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas << s->availableGeometry();
    return areas;
}

// The window system's frame around a top-level window: the window's own once it is shown, else
// the anchor's (the same window manager draws both).
QMargins frameMargins(const QWidget& window, const QWidget* anchor)
{
    auto margins = [](const QWidget& w) {
        const QRect outer = w.frameGeometry(), inner = w.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    if (window.isVisible())
        if (const QMargins own = margins(window); !own.isNull())
            return own;
    return anchor ? margins(*anchor) : QMargins();
}

class Placer : public QObject {
public:
    static constexpr const char* kName = "gmh-dialog-placer";

    explicit Placer(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }

    void place()
    {
        QWidget* anchor = anchorOf(window_);
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QMargins margins = frameMargins(window_, anchor);
        const QRect frame = anchor ? anchor->frameGeometry() : screen->availableGeometry();
        std::optional<QPoint> remembered;
        if (const auto it = rememberedPlaces().constFind(placeKey(window_)); it != rememberedPlaces().constEnd())
            remembered = *it;
        const QRect outer = PlacedRect(window_.size().grownBy(margins), frame, screen->availableGeometry(),
                                       remembered, screenAreas());
        const QSize inner = outer.size().shrunkBy(margins);
        placing_ = true;
        if (inner != window_.size())
            window_.resize(inner);
        window_.move(outer.topLeft());
        placing_ = false;
        placed_ = window_.pos();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show && !window_.isMinimized()) {
            place();
            // A window sized by its command right after it shows (the silhouette takes its
            // chart's size) is placed again for that size, until the event loop runs.
            settling_ = true;
            // The window system's frame is known once the window is up; a window it pushed past
            // the screen's edge comes back inside.
            QTimer::singleShot(0, this, [this] {
                settling_ = false;
                if (window_.isVisible() && !screenContains(window_.frameGeometry()))
                    place();
            });
        } else if (event->type() == QEvent::Resize && settling_ && !placing_) {
            place();
        } else if (event->type() == QEvent::Hide && placed_ && window_.pos() != *placed_) {
            rememberedPlaces().insert(placeKey(window_), window_.pos());
        }
        return false;
    }

private:
    static bool screenContains(const QRect& r)
    {
        const QList<QRect> areas = screenAreas();
        return std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return a.contains(r); });
    }

    QWidget& window_;
    std::optional<QPoint> placed_;
    bool settling_ = false;
    bool placing_ = false;
};

} // namespace

void SetPlacementFrame(QWidget* frame) { placementFrame = frame; }

QRect PlacedRect(QSize size, const QRect& frame, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens)
{
    if (remembered) {
        const QRect there(*remembered, size);
        if (std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(there); }))
            return there;
    }
    size = size.boundedTo(available.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(frame.center());
    // Inside the free area: the right and bottom edges first, so that the top left wins.
    r.moveRight(std::min(r.right(), available.right()));
    r.moveBottom(std::min(r.bottom(), available.bottom()));
    r.moveLeft(std::max(r.left(), available.left()));
    r.moveTop(std::max(r.top(), available.top()));
    return r;
}

void PlaceDialog(QWidget& window)
{
    auto* placer = static_cast<Placer*>(
        window.findChild<QObject*>(QString::fromLatin1(Placer::kName), Qt::FindDirectChildrenOnly));
    if (!placer)
        placer = new Placer(window);
    placer->place();
}

void ForgetRememberedPlaces() { rememberedPlaces().clear(); }

} // namespace gmh::qt
