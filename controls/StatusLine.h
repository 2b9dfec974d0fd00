#pragma once
// A segmented status line: seven segments side by side, each with a caption, a width, a height,
// a left edge, an alignment and a sunken bevel. As with the status-line control the chart window
// was designed around, a segment is addressed by first selecting it (`setSegment`) and then
// reading or writing its properties; the direct accessors (`caption(n)` ...) are for callers
// that do not need the selection.
#include <QString>
#include <QWidget>
#include <array>

namespace gmh::controls {

class StatusLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSegments = 7;
    // Alignment codes: 0 left, 1 right, 2 centred.
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit StatusLine(QWidget* parent = nullptr);

    void setSegment(int segment);
    int segment() const { return current_; }

    // Properties of the selected segment.
    void setSegCaption(const QString& text);
    QString segCaption() const { return seg().caption; }
    void setSegWidth(int w);
    int segWidth() const { return seg().width; }
    void setSegHeight(int h);
    int segHeight() const { return seg().height; }
    void setSegLeft(int x);
    int segLeft() const { return seg().left; }
    void setSegAlignment(int a);
    int segAlignment() const { return seg().alignment; }
    int segBevelSize() const { return seg().bevel; }

    QString caption(int segment) const;
    int width(int segment) const;
    int left(int segment) const;
    // Where the segment's caption is drawn: inside its bevel, 2 pixels in from each side; a
    // caption wider than that is cut.
    QRect textRect(int segment) const;

    void refresh() { update(); }

signals:
    // A click on the status line, with the segment under the mouse (-1 for none).
    void clicked(int segment);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Segment {
        QString caption;
        int width = 0;
        int height = 21;
        int left = 0;
        int alignment = AlignLeft;
        int bevel = 1;
    };
    const Segment& seg() const { return segments_[static_cast<size_t>(current_)]; }
    Segment& seg() { return segments_[static_cast<size_t>(current_)]; }
    const Segment* at(int segment) const;
    QRect bevelRect(const Segment& s) const;
    QRect textRectOf(const Segment& s) const;

    std::array<Segment, kSegments> segments_{};
    int current_ = 0;
};

} // namespace gmh::controls
