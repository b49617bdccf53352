/*
 * A proxy style that returns the two toolbar extension icons as LateIcon engines and every other
 * standard icon straight from QProxyStyle. A LateIcon holds only the base style and the icon's id.
 * It asks for the real icon the first time it is painted, measured or turned into a pixmap, then
 * keeps it. makeStyle hands a new style to its caller.
 */
#include "forms/Style.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>

namespace forms {

namespace {

// An icon that asks the style for its images the first time it is drawn or measured.
class LateIcon : public QIconEngine {
public:
    LateIcon(const QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // A copy carries style_ and which_, and the cached icon only if it was already loaded;
    // otherwise the copy loads its own later.
    QIconEngine *clone() const override { return new LateIcon(*this); }
    QString key() const override { return QStringLiteral("forms.LateIcon"); }

private:
    // Every engine method goes through here: the first call loads the icon, and later calls reuse
    // icon_.
    QIcon &icon() {
        if (icon_.isNull())
            icon_ = style_->standardIcon(which_);
        return icon_;
    }
    // Not owned; this is the proxy's base style and must outlive the icon.
    const QStyle *style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

class Style : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new LateIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle *makeStyle() {
    return new Style;
}

} // namespace forms
