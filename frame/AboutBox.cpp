/*
 * Builds the about box in its constructor: a picture drawn in code on the left, and the title,
 * release and contact lines stacked on the right. The OK button is created hidden, and the caller
 * shows it through okButton() when the box has to be closed by hand. Once filled, the box is sized
 * and centred on the primary screen.
 */
#include "frame/AboutBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/AppTitle.h"

namespace gmh::frame {

namespace {

// A few cross stitches on a grid.
QPixmap stitchPicture()
{
    constexpr int kCell = 12;
    constexpr int kCells = 6;
    // The extra pixel holds the closing grid line: 6 cells of 12 put the last line at pixel 72, so
    // the picture is 73 wide.
    QPixmap picture(kCell * kCells + 1, kCell * kCells + 1);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i <= kCells; ++i) {
        p.drawLine(i * kCell, 0, i * kCell, kCells * kCell);
        p.drawLine(0, i * kCell, kCells * kCell, i * kCell);
    }
    static const int kHeart[kCells][kCells] = {{0, 1, 0, 0, 1, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1},
                                                {0, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}};
    p.setPen(QPen(QColor(0xB0, 0x20, 0x30), 2));
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col)
            if (kHeart[row][col]) {
                // The inset of 2 keeps a cross off the grid lines: in column 1, between the lines
                // at 12 and 24, it runs from 14 to 21.
                const QRect cell(col * kCell + 2, row * kCell + 2, kCell - 4, kCell - 4);
                p.drawLine(cell.topLeft(), cell.bottomRight());
                p.drawLine(cell.topRight(), cell.bottomLeft());
            }
    return picture;
}

} // namespace

GMXAbout::GMXAbout(const std::vector<std::string>& contactLines, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GMXAbout"));
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(kAppTitle));
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(stitchPicture());
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QString::fromUtf8(kAppTitle), this);
    title->setObjectName(QStringLiteral("Title"));
    QFont titleFont(QStringLiteral("serif"), 24);
    titleFont.setItalic(true);
    titleFont.setBold(true);
    title->setFont(titleFont);
    texts->addWidget(title);
    auto* release = new QLabel(QStringLiteral("Release 5.0"), this);
    release->setObjectName(QStringLiteral("Release"));
    texts->addWidget(release);
    for (size_t i = 0; i < contactLines.size(); ++i) {
        // Empty lines are skipped but still use up their index, so with the second of three lines
        // empty the labels are named Contact0 and Contact2.
        if (contactLines[i].empty())
            continue;
        auto* line = new QLabel(QString::fromStdString(contactLines[i]), this);
        line->setObjectName(QStringLiteral("Contact%1").arg(i));
        texts->addWidget(line);
    }
    texts->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    // A hidden widget takes no room in the layout, so the size computed below does not include the
    // button.
    ok_->setVisible(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    texts->addWidget(ok_, 0, Qt::AlignRight);
    layout->addLayout(texts);
    // Sizing must come before centring, which uses width() and height(). A box 400 wide on a
    // screen 1920 wide goes 760 from its left edge.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

} // namespace gmh::frame
