#include "platform/qt/DialogPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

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

// The frame's client area on the screen: a main window's central widget (below its menu bar and
// tool bars), else the whole inside of the frame; the screen's free area without a frame.
QRect clientArea(const QWidget* anchor, const QScreen& screen)
{
    if (!anchor)
        return screen.availableGeometry();
    if (const auto* main = qobject_cast<const QMainWindow*>(anchor))
        if (const QWidget* central = main->centralWidget(); central && central->isVisible())
            return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
    return anchor->geometry();
}

class Placer : public QObject {
public:
    static constexpr const char* kName = "gmh-dialog-placer";
    enum class Kind { Centred, Corner };

    Placer(QWidget& window, Kind kind) : QObject(&window), window_(window), kind_(kind)
    {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }

    void place()
    {
        std::optional<QPoint> remembered;
        if (const auto it = rememberedPlaces().constFind(placeKey(window_)); it != rememberedPlaces().constEnd())
            remembered = *it;
        placeAt(remembered);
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
        } else if (event->type() == QEvent::Resize && kind_ == Kind::Corner && !placing_ && !event->spontaneous()
                   && window_.isVisible()) {
            // Resized by the program: at the corner it stays there for its new size; moved by
            // the user, it stays where it was put while that place lies on a screen. (The window
            // system's own resize events may report a size long since changed: placing on them
            // would hand that size back to it.)
            const bool moved = placed_ && window_.pos() != *placed_;
            placeAt(atCorner_ && !moved ? std::nullopt : std::optional<QPoint>(window_.pos()));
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

    void placeAt(std::optional<QPoint> wanted)
    {
        QWidget* anchor = anchorOf(window_);
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QMargins margins = frameMargins(window_, anchor);
        const QSize size = window_.size().grownBy(margins);
        const QRect available = screen->availableGeometry();
        const QRect outer
            = kind_ == Kind::Corner
                  ? CornerRect(size, clientArea(anchor, *screen), available, wanted, screenAreas())
                  : PlacedRect(size, anchor ? anchor->frameGeometry() : available, available, wanted, screenAreas());
        const QSize inner = outer.size().shrunkBy(margins);
        placing_ = true;
        if (inner != window_.size())
            window_.resize(inner);
        // Qt moves a window that exists but that the window system has not framed yet by its
        // inside, counting the frame it does not know as none: its inside goes below the frame
        // to come (a window placed again for the size its command gave it right after showing).
        QPoint at = outer.topLeft();
        if (window_.testAttribute(Qt::WA_WState_Created) && window_.frameGeometry() == window_.geometry())
            at += QPoint(margins.left(), margins.top());
        window_.move(at);
        placing_ = false;
        placed_ = outer.topLeft();
        atCorner_ = !wanted || outer.topLeft() != *wanted;
    }

    QWidget& window_;
    const Kind kind_;
    std::optional<QPoint> placed_;
    bool atCorner_ = false;
    bool settling_ = false;
    bool placing_ = false;
};

// The window's placer, made on the first call.
Placer& placerOf(QWidget& window, Placer::Kind kind)
{
    auto* placer = static_cast<Placer*>(
        window.findChild<QObject*>(QString::fromLatin1(Placer::kName), Qt::FindDirectChildrenOnly));
    return placer ? *placer : *new Placer(window, kind);
}

// At `remembered` when the window there lies wholly on one of `screens`; otherwise a rectangle of
// `size` shrunk to `available` when larger, placed by `anchor`, then moved inside `available`:
// the right and bottom edges first, so that the top left wins.
QRect placedRect(QSize size, const QRect& available, std::optional<QPoint> remembered, const QList<QRect>& screens,
                 const std::function<void(QRect&)>& anchor)
{
    if (remembered) {
        const QRect there(*remembered, size);
        if (std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(there); }))
            return there;
    }
    QRect r(QPoint(0, 0), size.boundedTo(available.size()));
    anchor(r);
    r.moveRight(std::min(r.right(), available.right()));
    r.moveBottom(std::min(r.bottom(), available.bottom()));
    r.moveLeft(std::max(r.left(), available.left()));
    r.moveTop(std::max(r.top(), available.top()));
    return r;
}

} // namespace

void SetPlacementFrame(QWidget* frame) { placementFrame = frame; }

QRect PlacedRect(QSize size, const QRect& frame, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens)
{
    return placedRect(size, available, remembered, screens, [&](QRect& r) { r.moveCenter(frame.center()); });
}

QRect CornerRect(QSize size, const QRect& client, const QRect& available, std::optional<QPoint> remembered,
                 const QList<QRect>& screens)
{
    return placedRect(size, available, remembered, screens, [&](QRect& r) { r.moveTopRight(client.topRight()); });
}

void PlaceDialog(QWidget& window) { placerOf(window, Placer::Kind::Centred).place(); }

void PlaceAtFrameCorner(QWidget& window) { placerOf(window, Placer::Kind::Corner).place(); }

void ForgetRememberedPlaces() { rememberedPlaces().clear(); }

} // namespace gmh::qt
