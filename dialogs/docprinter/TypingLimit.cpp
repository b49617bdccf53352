#include "dialogs/docprinter/TypingLimit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace dialogs {

namespace {

const char *const kLimit = "typingLimit";
constexpr int kNoLimit = 32767; // the edit's own default

// A plain maximum length would cut a longer text at once; this one never goes below the
// text's present length, so the text can only shrink towards the limit.
void apply(QLineEdit *edit) {
    const int limit = edit->property(kLimit).toInt();
    edit->setMaxLength(std::max(limit > 0 ? limit : kNoLimit, int(edit->text().size())));
}

} // namespace

int authenticationLimit(int lines) {
    return std::max(0, 50 - lines);
}

void limitTyping(QLineEdit *edit, int limit) {
    if (!edit->property(kLimit).isValid())
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { apply(edit); });
    edit->setProperty(kLimit, limit);
    apply(edit);
}

} // namespace dialogs
