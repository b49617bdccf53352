/*
 * Renders tape lines as an image of a paper strip and saves it as a PNG. receiptImage sizes the
 * image from the font metrics, paints a grey ground, a white body and a zigzag torn edge at top
 * and bottom, then draws each line's text, converted from CP1252, in bold where the line asks.
 * saveReceipt renders with paperFont() and returns false for an empty list without writing
 * anything.
 */
#include "panel/Receipt.h"

#include "base/Cp1252.h"
#include "emulator/printout/Paper.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace panel {
namespace {

// kTeeth is both the spacing of the teeth along x and the depth of the band each torn edge fills
// at the top and bottom.
constexpr int kMargin = 12, kTeeth = 6;

// A zigzag edge along y, the teeth pointing away from the paper (dir -1 up, +1 down).
void tornEdge(QPainter &p, int width, int y, int dir) {
    QPolygon edge;
    // Even steps sit on y and odd steps are pushed half a tooth toward dir: with dir -1 the points
    // run (0,y), (6,y-3), (12,y) and so on, ending at the last multiple of 6 not past width.
    for (int x = 0; x <= width; x += kTeeth)
        edge << QPoint(x, y + ((x / kTeeth) % 2 ? dir * kTeeth / 2 : 0));
    // The closing corners lie a full tooth on the paper side of y, so the polygon fills the band
    // between the zigzag and the white body.
    edge << QPoint(width, y - dir * kTeeth) << QPoint(0, y - dir * kTeeth);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(edge);
}

} // namespace

QFont paperFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(10);
    return f;
}

QImage receiptImage(const std::vector<memory::TapeLine> &lines, const QFont &font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(font), fmBold(bold);
    // The column is the wider of a regular and a bold run of printout::kWidth letters, so bold
    // lines fit as well.
    const int column = std::max(fm.horizontalAdvance(QString(printout::kWidth, 'M')),
                                fmBold.horizontalAdvance(QString(printout::kWidth, 'M')));
    // Every line, bold or not, advances by the regular font's line spacing.
    const int width = column + 2 * kMargin, height = int(lines.size()) * fm.lineSpacing() + 2 * kMargin;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xe8, 0xe8)); // what lies behind the torn edges
    QPainter p(&img);
    // The body leaves a tooth-deep band at the top and bottom, which the two torn edges fill in
    // white.
    p.fillRect(0, kTeeth, width, height - 2 * kTeeth, Qt::white);
    tornEdge(p, width, kTeeth, -1);
    tornEdge(p, width, height - kTeeth, 1);
    p.setPen(Qt::black);
    int y = kMargin + fm.ascent();
    for (const auto &l : lines) {
        p.setFont(l.bold ? bold : font);
        p.drawText(kMargin, y, QString::fromStdString(base::cp1252ToUtf8(l.text)));
        y += fm.lineSpacing();
    }
    p.end();
    return img;
}

bool saveReceipt(const std::vector<memory::TapeLine> &lines, const QString &path) {
    return !lines.empty() && receiptImage(lines).save(path, "PNG");
}

} // namespace panel
