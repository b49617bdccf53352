#pragma once
// The program's widget style: the platform's own, except that the icon of a menu bar's or a
// tool bar's overflow button ("more entries") is read from its images only when the button is
// first drawn. Every menu bar makes that button at once and almost never shows it; reading the
// icon's images was a good part of the main window's start-up.
class QStyle;

namespace forms {

// A new style over the application's default one, for QApplication::setStyle.
QStyle *makeStyle();

} // namespace forms
