#pragma once
// Pieces the query dialogs share: the library's answer as widget text, read-only edits and
// the one-query captures into a memo or an edit.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace dialogs {

// The library's answer: the out-buffer up to its terminating zero.
QString answerText(const std::string &buffer);

// An edit that only shows what the printer answered.
QLineEdit *shownEdit(QWidget *parent, const char *name);

using TextQuery = int32_t (*)(std::string &out);

// Clears the memo, then asks with a buffer of length blanks; on success the answer becomes
// the memo's one line, as it came (no separator splits it).
void captureIntoMemo(QPlainTextEdit *memo, TextQuery query, size_t length);

// Asks with a buffer of length blanks (0: the operation prepares its own); on success the
// answer replaces the edit's text, on failure the edit keeps it.
void captureIntoEdit(QLineEdit *edit, TextQuery query, size_t length = 0);

// Adds a line below every line the memo holds, the empty one it starts with included.
void addLineBelow(QPlainTextEdit *memo, const QString &line);

// A key/value grid: two columns, nothing editable; title texts empty: no title row.
// A fixed key column is drawn like the grid's fixed cells and can never hold the current
// cell, so the focus mark stays in the value column.
enum class KeyColumn { Plain, Fixed };
QTableWidget *valueList(QWidget *parent, const char *name, const char *keyTitle = "",
                        const char *valueTitle = "", KeyColumn keys = KeyColumn::Plain);
// Adds a row at the end.
void appendRow(QTableWidget *grid, const QString &key, const QString &value);
void setValue(QTableWidget *grid, int row, const QString &value);

// The shape of the dialogs that ask one question and show the answer in one memo or one
// edit: the display, a capture button and a close button, named by the dialog, which wires
// them to its handlers.
struct OneQuery {
    const char *caption;
    const char *labelCaption; // nullptr: no label
    const char *displayName;
    const char *captureName, *captureCaption;
    const char *closeName, *closeCaption;
    TextQuery query;
    size_t length;  // blanks handed to the query
    bool onDesktop; // centred on the desktop, else over the main window
};

class OneQueryDialog : public QDialog {
protected:
    OneQueryDialog(QWidget *owner, const OneQuery &q, bool memo);
    // The capture: into the memo (cleared first) or into the edit.
    void capture();

    QLabel *label_ = nullptr;
    QPlainTextEdit *memo_ = nullptr;
    QLineEdit *edit_ = nullptr;
    QPushButton *capture_, *close_;

private:
    OneQuery q_;
};

} // namespace dialogs
